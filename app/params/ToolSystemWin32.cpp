#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "ToolSystem.h"
#include "WideText.h"

namespace {

std::atomic<bool>* g_stop = nullptr;
HANDLE g_reported = nullptr;  // set by StopHandled

// The longest a closed console window waits for the report; Windows ends the process 5 s
// after the close in any case.
constexpr DWORD kCloseReportWaitMs = 4500;

BOOL WINAPI OnConsoleEvent(DWORD event) {
    g_stop->store(true);
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return TRUE;  // the tool stops on its own, with its report
    default:
        // The console is closing (or the user logs off): the process ends as this handler
        // returns, so it returns once the report is out.
        ::WaitForSingleObject(g_reported, kCloseReportWaitMs);
        return TRUE;
    }
}

}  // namespace

std::vector<std::string> ToolArguments(int argc, char** argv) {
    // argv is in the ANSI code page, which cannot hold every name of a user's files.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(wide_text::ToUtf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void PrepareConsole() {
    // The tool writes UTF-8; a console shows it as such with its output code page set so.
    (void)::SetConsoleOutputCP(CP_UTF8);  // fails without a console, where nothing is shown
    // Lines end in "\n" alone, as on Linux: the same bytes whether they go to a console, a file
    // or a pipe (save - writes the parameter file itself to standard output).
    (void)_setmode(_fileno(stdout), _O_BINARY);
    (void)_setmode(_fileno(stderr), _O_BINARY);
    // The progress bar redraws its line with "\r" and an erase-line sequence.
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (::GetConsoleMode(err, &mode))
        (void)::SetConsoleMode(err, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

bool IsTerminal(std::FILE* stream) {
    // _isatty is true of every character device, the NUL device too; a console has a mode.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

void InstallStopHandler(std::atomic<bool>* stop) {
    g_stop = stop;
    g_reported = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    (void)::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);  // fails only without a console
}

void StopHandled() {
    if (g_reported != nullptr) (void)::SetEvent(g_reported);
}

const char* PortPermissionAdvice() {
    return "Windows does not let this user open it. Close any program that holds the port, or "
           "ask the computer's administrator for access, then plug the controller in again.";
}
