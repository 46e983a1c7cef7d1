// The program on Windows: the main window, or one of the command line's actions (CommandLine.h).
// A program of the window subsystem has no console of its own: the actions print to the console
// of the command prompt that started it, when there is one.

#include <cstdio>
#include <string>
#include <vector>

#include "AssistantApp.h"
#include "CommandLine.h"
#include "Win32Api.h"

#include <shellapi.h>

namespace {

// The arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(ui::win32::FromUtf16(wide[i]));
    LocalFree(wide);
    return arguments;
}

// Standard output and error go to the parent's console when the program has none of its own
// (started from a command prompt); started with redirected handles, they stay as they are.
void UseParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int main() {
    std::vector<std::string> arguments = Arguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    CommandLine commandLine = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // Options with one dash are a toolkit's elsewhere; here there is none to take them.
    if (commandLine.action == CommandLine::Action::Run && commandLine.qtArguments.size() > 2) {
        commandLine.action = CommandLine::Action::UsageError;
        commandLine.error = std::string("unknown option ") + commandLine.qtArguments[1];
    }
    if (commandLine.action != CommandLine::Action::Run) {
        UseParentConsole();
        const int code = RunCommandLineAction(commandLine, SystemPortLister(), stdout, stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        return code;
    }
    CAssistantApp theApp(SystemPortLister(), commandLine.port);
    return ui::RunApplication(0, nullptr, theApp);
}
