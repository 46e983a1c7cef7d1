// orvel-demo.exe: Orvel against a simulated flight controller, for trying it on Windows without
// the hardware. A COM port pair would need a driver the user does not have, so the controller
// runs in this process on a named pipe, and Orvel.exe of this program's folder is started with
// --port naming it: the real program, which opens the pipe through the same serial library as a
// COM port. The demo ends when Orvel does (with Orvel's exit code), and Orvel ends with the demo:
// it runs in a job that the system closes, and so ends, when this process goes, however it goes.
// A program of the window subsystem with no window of its own; a failure is told in a box.

#include <windows.h>

#include <string>

#include "DemoController.h"
#include "WideText.h"

namespace {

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
