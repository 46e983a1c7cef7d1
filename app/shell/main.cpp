// The program: the main window, or one of the command line's actions (CommandLine.h).

#include <cstdio>
#include <memory>
#include <string>

#include "AssistantApp.h"
#include "CommandLine.h"
#include "LinkLogEvents.h"

int main(int argc, char** argv) {
    CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run)
        return RunCommandLineAction(commandLine, SystemPortLister(), stdout, stderr);
    if (!HasWindowPlatform(commandLine)) {
        std::fputs("Orvel: no display to open the window on ($DISPLAY and $WAYLAND_DISPLAY are "
                   "empty); start it from a desktop session, or with -display\n",
                   stderr);
        return 1;
    }
    std::string logError;
    const std::unique_ptr<CLinkLogFile> log = OpenCommandLineLog(commandLine, logError);
    if (!logError.empty()) {
        std::fprintf(stderr, "%s\n", logError.c_str());
        return 1;
    }
    // Before the first window: its texts and images are taken in this language.
    texts::SetLanguage(LanguageOfRun(commandLine));
    int qtArgc = static_cast<int>(commandLine.qtArguments.size()) - 1;
    CAssistantApp theApp(log != nullptr ? LoggedPortLister(SystemPortLister(), *log) : SystemPortLister(),
                         commandLine.port, log.get());
    return ui::RunApplication(qtArgc, commandLine.qtArguments.data(), theApp);
}
