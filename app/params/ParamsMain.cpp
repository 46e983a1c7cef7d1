// orvel-params: backs up, restores and compares a flight controller's parameters from the
// command line, over the same serial port, parser and frames as the assistant.

#include <atomic>
#include <cstdio>

#include "CommandLine.h"
#include "ParamsTool.h"
#include "ToolSystem.h"

#ifndef ORVEL_VERSION
#error "the build gives the version"
#endif

namespace {

std::atomic<bool> g_interrupted{false};

int Main(int argc, char** argv) {
    PrepareConsole();
    const std::vector<std::string> arguments = ToolArguments(argc, argv);
    std::vector<const char*> words;
    for (const std::string& a : arguments) words.push_back(a.c_str());
    const ParamsCommandLine line =
        ParamsCommandLine::Parse(static_cast<int>(words.size()), words.data());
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
    InstallStopHandler(&g_interrupted);
    CParamsTool tool(line, SystemPortLister(), &g_interrupted, stdout, stderr,
                     CProgress::ModeFor(line.quiet, stderr));
    return tool.Run();
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Main(argc, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    StopHandled();
    return status;
}
