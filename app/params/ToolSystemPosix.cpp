#include <signal.h>
#include <unistd.h>

#include "ToolSystem.h"

namespace {

std::atomic<bool>* g_stop = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnStopSignal(int) { g_stop->store(true); }

}  // namespace

std::vector<std::string> ToolArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsole() {}  // a terminal takes UTF-8 as it is

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

void InstallStopHandler(std::atomic<bool>* stop) {
    g_stop = stop;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Ctrl-C, a polite kill, and the terminal or SSH session going away.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // Output to a pipe or terminal that is gone fails (EPIPE, EIO) rather than ending the
    // process: the tool goes on to its end and its exit status.
    signal(SIGPIPE, SIG_IGN);
}

void StopHandled() {}  // the signal handler has returned long ago

const char* PortPermissionAdvice() {
    return "Install the udev rule of dist/ (docs/LINUX_SETUP.md) or join the dialout group, then "
           "plug the controller in again.";
}
