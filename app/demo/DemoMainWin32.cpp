// orvel-demo.exe: Orvel against a simulated flight controller, for trying it on Windows without
// the hardware. A COM port pair would need a driver the user does not have, so the controller
// runs in this process on a named pipe, and Orvel.exe of this program's folder is started with
// --port naming it: the real program, which opens the pipe through the same serial library as a
// COM port. The demo ends when Orvel does (with Orvel's exit code), and Orvel ends with the demo:
// it runs in a job that the system closes, and so ends, when this process goes, however it goes.
// A program of the window subsystem with no window of its own; a failure is told in a box. Its
// options (DemoCommandLine.h): --lang goes on to Orvel.exe, which without it speaks the user's
// display language as the demo would; --help and --version print to the console of the command
// prompt that started it, or show in a box when there is none.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DemoCommandLine.h"
#include "DemoController.h"
#include "WideText.h"

namespace {

const char kDemoUsage[] =
    "usage: orvel-demo [--lang zh|en]\n"
    "       orvel-demo --help | --version\n"
    "\n"
    "Orvel against a simulated flight controller, for trying it without the hardware; its\n"
    "sticks move slowly. Closing Orvel's window ends the demo.\n"
    "\n"
    "  --lang zh|en    the window in Chinese (zh) or English (en); without it, the language\n"
    "                  of the user's Windows display decides: Chinese for zh-*\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n";

// The arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(wide_text::ToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

// Help, version or a usage error where the user sees it: the streams when they lead somewhere,
// the console of the prompt that started the demo, or else a box.
int Tell(const DemoActionText& text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const bool hasOutput = out != nullptr && out != INVALID_HANDLE_VALUE;
    if (hasOutput || AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!hasOutput) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
        }
        std::fputs(text.out.c_str(), stdout);
        std::fputs(text.err.c_str(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
    } else {
        MessageBoxW(nullptr, wide_text::FromUtf8(text.err + text.out).c_str(), L"orvel-demo",
                    MB_OK | (text.exitCode != 0 ? MB_ICONERROR : MB_ICONINFORMATION));
    }
    return text.exitCode;
}

int Fail(const std::wstring& what) {
    MessageBoxW(nullptr, what.c_str(), L"orvel-demo", MB_OK | MB_ICONERROR);
    return 1;
}

std::wstring SystemError(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text != nullptr ? text : L"Windows error " + std::to_wstring(code);
    if (text != nullptr) LocalFree(text);
    return message;
}

// Orvel.exe beside this program.
std::wstring OrvelPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Orvel.exe";
}

}  // namespace

int main() {
    std::vector<std::string> arguments = Arguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    const DemoCommandLine commandLine =
        ParseDemoCommandLine(static_cast<int>(argv.size()), argv.data(), false);
    if (commandLine.action != DemoCommandLine::Action::Run)
        return Tell(DemoCommandLineText(commandLine, kDemoUsage));

    DemoController controller;
    std::string error;
    if (!controller.Start(&error))
        return Fail(L"The simulated flight controller did not start: " + wide_text::FromUtf8(error));

    // Orvel's life is bound to this process's: the job kills it when its last handle closes.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                                   sizeof limits))
        return Fail(L"No job for Orvel: " + SystemError(GetLastError()));

    const std::wstring program = OrvelPath();
    std::wstring command = L"\"" + program + L"\" --port " + wide_text::FromUtf8(controller.Controller().SlavePath());
    if (commandLine.language)
        command += *commandLine.language == texts::Language::Chinese ? L" --lang zh" : L" --lang en";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION orvel{};
    // Suspended until it is in the job, so that not even its first instant runs outside it.
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &orvel))
        return Fail(L"Orvel.exe did not start (" + program + L"): " + SystemError(GetLastError()));
    if (!AssignProcessToJobObject(job, orvel.hProcess)) {
        const DWORD code = GetLastError();
        TerminateProcess(orvel.hProcess, 1);
        return Fail(L"Orvel.exe could not be bound to the demo: " + SystemError(code));
    }
    ResumeThread(orvel.hThread);
    CloseHandle(orvel.hThread);
    WaitForSingleObject(orvel.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(orvel.hProcess, &exitCode);
    CloseHandle(orvel.hProcess);
    controller.Stop();
    CloseHandle(job);
    return static_cast<int>(exitCode);
}
