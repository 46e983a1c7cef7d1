// Orvel.exe's command line as Windows users meet it: started from a shortcut (no console and no
// standard handles) a wrong option shows its error and the usage in a message box, which this
// test reads and closes; started with its output redirected it prints there and shows nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32Api.h"

namespace {

std::wstring ProgramBesideThisOne(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

// Starts Orvel.exe with arguments and the given standard handles (null: none at all, as
// Explorer starts a program of the window subsystem), without a console.
Started StartOrvel(const std::wstring& arguments, HANDLE output) {
    const std::wstring program = ProgramBesideThisOne(L"Orvel.exe");
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
    Started started;
    started.ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                output != nullptr, DETACHED_PROCESS, nullptr, nullptr, &startup,
                                &started.process) != 0;
    return started;
}

struct Box {
    HWND window = nullptr;
    std::string title;
    std::string text;  // its static texts, one a line
};

std::string TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return ui::win32::FromUtf16(text.c_str());
}

// The visible dialog-class window of process pid, once there is one (within timeoutMs).
Box FindBox(DWORD pid, int timeoutMs) {
    struct Search {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    for (int waited = 0; waited < timeoutMs && search.found == nullptr; waited += 50) {
        EnumWindows(
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(hwnd, &owner);
                wchar_t name[16] = {};
                GetClassNameW(hwnd, name, 16);
                if (owner == s.pid && IsWindowVisible(hwnd) && lstrcmpW(name, L"#32770") == 0) {
                    s.found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(50);
    }
    Box box;
    box.window = search.found;
    if (box.window == nullptr) return box;
    Sleep(300);  // its texts set
    box.title = TextOf(box.window);
    EnumChildWindows(
        box.window,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (lstrcmpiW(name, L"Static") == 0) {
                const std::string text = TextOf(child);
                if (!text.empty()) reinterpret_cast<Box*>(param)->text += text + "\n";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}

DWORD ExitCodeAfter(const PROCESS_INFORMATION& process, DWORD timeoutMs) {
    DWORD code = 1000;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(CommandLineBox, FromAShortcut_AWrongOptionShowsItsErrorAndTheUsageInABox) {
    FreeConsole();  // as Explorer, which has no console for Orvel to print to
    Started orvel = StartOrvel(L"--bogus", nullptr);
    ASSERT_TRUE(orvel.ok) << GetLastError();
    const Box box = FindBox(orvel.process.dwProcessId, 20000);
    ASSERT_NE(box.window, nullptr) << "no box came";
    EXPECT_EQ(box.title, "Orvel");
    EXPECT_NE(box.text.find("Orvel: unknown option --bogus"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("usage: Orvel [--port COMn]"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("--list-ports"), std::string::npos) << box.text;
    // OK, as the user presses it: then the program ends as with a console, a usage error.
    PostMessageW(box.window, WM_COMMAND, 1, 0);  // IDOK
    EXPECT_EQ(ExitCodeAfter(orvel.process, 20000), 2u);
}

TEST(CommandLineBox, WithItsOutputRedirected_AWrongOptionIsPrintedThere_AndNoBoxComes) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &inherit, 0));
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    Started orvel = StartOrvel(L"--bogus", write);
    CloseHandle(write);
    ASSERT_TRUE(orvel.ok) << GetLastError();
    std::string printed;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) printed.append(buffer, got);
    CloseHandle(read);
    EXPECT_EQ(printed.rfind("Orvel: unknown option --bogus", 0), 0u) << printed;
    EXPECT_NE(printed.find("usage: Orvel [--port COMn]"), std::string::npos) << printed;
    EXPECT_EQ(FindBox(orvel.process.dwProcessId, 0).window, nullptr);
    EXPECT_EQ(ExitCodeAfter(orvel.process, 20000), 2u);
}

}  // namespace
