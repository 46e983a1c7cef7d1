// orvel-demo: Orvel against a simulated flight controller, for trying it without the hardware.
// The controller runs in this process on a new pseudo-terminal; the application is the Orvel
// program's own, which finds the controller's port by its name and opens it through the same
// serial library as the real one. The controller stops when the window closes. Its options are
// the window's language, --help and --version (DemoCommandLine.h); those with one dash are Qt's
// (-platform). Windows has its own (DemoMainWin32.cpp).

#include <cstdio>
#include <string>

#include "AssistantApp.h"
#include "DemoCommandLine.h"
#include "DemoController.h"

namespace {

const char kDemoUsage[] =
    "usage: orvel-demo [--lang zh|en] [Qt options]\n"
    "       orvel-demo --help | --version\n"
    "\n"
    "Orvel against a simulated flight controller on a new pseudo-terminal, for trying it\n"
    "without the hardware; its sticks move slowly. Closing the window ends both.\n"
    "\n"
    "  --lang zh|en    the window in Chinese (zh) or English (en); without it, the session's\n"
    "                  language decides (LC_ALL, LC_MESSAGES, LANG): Chinese for zh_*\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Options with one dash go to Qt, such as -platform offscreen or -display :1.\n";

}  // namespace

int main(int argc, char** argv) {
    DemoCommandLine commandLine = ParseDemoCommandLine(argc, argv, true);
    if (commandLine.action != DemoCommandLine::Action::Run) {
        const DemoActionText text = DemoCommandLineText(commandLine, kDemoUsage);
        std::fputs(text.out.c_str(), stdout);
        std::fputs(text.err.c_str(), stderr);
        return text.exitCode;
    }
    // Before the first window, as Orvel does: its texts and images are taken in this language.
    texts::SetLanguage(commandLine.language ? *commandLine.language : texts::SystemLanguage());

    DemoController controller;
    std::string error;
    if (!controller.Start(&error)) {
        std::fprintf(stderr, "orvel-demo: cannot start the simulated flight controller: %s\n",
                     error.c_str());
        return 1;
    }
    std::printf("orvel-demo: simulated flight controller on %s\n",
                controller.Controller().SlavePath().c_str());
    std::fflush(stdout);

    CAssistantApp theApp(controller.Ports());
    int toolkitArgc = static_cast<int>(commandLine.toolkitArguments.size()) - 1;
    const int exitCode =
        ui::RunApplication(toolkitArgc, commandLine.toolkitArguments.data(), theApp);
    controller.Stop();
    return exitCode;
}
