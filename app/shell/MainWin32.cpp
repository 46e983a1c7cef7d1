// The program on Windows: the main window, or one of the command line's actions (CommandLine.h).
// A program of the window subsystem has no console of its own: the actions print to the console
// of the command prompt that started it, when there is one, and show a message box otherwise
// (ActionConsole.h).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ActionConsole.h"
#include "AssistantApp.h"
#include "CommandLine.h"
#include "LinkLogEvents.h"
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

// The streams of this process on Windows.
class Win32ActionConsole : public ActionConsole {
public:
    bool HasStandardOutput() override {
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        return out != nullptr && out != INVALID_HANDLE_VALUE;
    }
    bool AttachParentConsole() override {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        return true;
    }
    void Write(const std::string& text, bool toError) override {
        std::FILE* stream = toError ? stderr : stdout;
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
    }
    void ShowBox(const std::string& text, bool isError) override {
        MessageBoxW(nullptr, ui::win32::ToWide(text).c_str(), L"Orvel",
                    MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
    }
};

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
        Win32ActionConsole console;
        return DeliverActionText(CommandLineActionText(commandLine, SystemPortLister()), console);
    }
    std::string logError;
    const std::unique_ptr<CLinkLogFile> log = OpenCommandLineLog(commandLine, logError);
    if (!logError.empty()) {
        Win32ActionConsole console;
        ActionText text;
        text.exitCode = 1;
        text.err = logError + "\n";
        text.boxText = text.err;
        return DeliverActionText(text, console);
    }
    // Before the first window: its texts and images are taken in this language.
    texts::SetLanguage(LanguageOfRun(commandLine));
    CAssistantApp theApp(log != nullptr ? LoggedPortLister(SystemPortLister(), *log) : SystemPortLister(),
                         commandLine.port, log.get());
    return ui::RunApplication(0, nullptr, theApp);
}
