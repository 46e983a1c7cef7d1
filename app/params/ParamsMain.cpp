// orvel-params: backs up, restores and compares a flight controller's parameters from the
// command line, over the same serial port, parser and frames as the assistant.

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "CommandLine.h"
#include "ParamsTool.h"

#ifndef ORVEL_VERSION
#error "the build gives the version"
#endif

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnStopSignal(int) { g_interrupted.store(true); }

}  // namespace

int main(int argc, char** argv) {
    const ParamsCommandLine line = ParamsCommandLine::Parse(argc, argv);
    switch (line.action) {
    case ParamsCommandLine::Action::Help:
        std::fputs(ParamsUsage(), stdout);
        return kExitOk;
    case ParamsCommandLine::Action::Version:
        std::printf("orvel-params %s\n", ORVEL_VERSION);
        return kExitOk;
    case ParamsCommandLine::Action::UsageError:
        std::fprintf(stderr, "orvel-params: %s\n%s", line.error.c_str(), ParamsUsage());
        return kExitUsage;
    case ParamsCommandLine::Action::Run:
        break;
    }

    // Ctrl-C ends the waits, so that a load still says what it wrote; installed before the
    // reader thread starts.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    CParamsTool tool(line, SystemPortLister(), &g_interrupted, stdout, stderr,
                     CProgress::ModeFor(line.quiet, STDERR_FILENO));
    return tool.Run();
}
