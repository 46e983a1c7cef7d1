// win32_peer_window: the like-for-like Win32 program Orvel.exe is measured against. One 850 x 600
// window of eight trackbars and six edits of the common controls (version 6, the same manifest),
// a reader thread on the COM port that waits in an overlapped ReadFile until bytes arrive
// (together with its stop event) and then takes the rest of the driver's queue, the stream requests of Orvel's connection, and the controls
// set from every RC_CHANNELS_RAW by a message the reader sends the window and waits for, as
// Orvel's reader does. A control is set only when its value changes and painted when the loop
// gets round to it. Prints "connected" once the requests are written.
// Usage: win32_peer_window COMn   (bench/wine_peers.sh runs it)

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "PeerStream.h"

namespace {

constexpr UINT kChannelsMessage = WM_APP + 1;  // lParam: the RcChannels
constexpr int kTrackbars = 8;
constexpr int kEdits = 6;

struct Window {
    HWND hwnd = nullptr;
    HWND trackbars[kTrackbars] = {};
    HWND edits[kEdits] = {};
};
Window window;

void Show(const RcChannels& channels) {
    for (int i = 0; i < kTrackbars; ++i) {
        if (SendMessageW(window.trackbars[i], TBM_GETPOS, 0, 0) != channels[i])
            SendMessageW(window.trackbars[i], TBM_SETPOS, TRUE, channels[i]);
    }
    for (int i = 0; i < kEdits; ++i) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%u", static_cast<unsigned>(channels[i]));
        wchar_t shown[16] = {};
        GetWindowTextW(window.edits[i], shown, 16);
        if (std::wcscmp(shown, text) != 0) SetWindowTextW(window.edits[i], text);
    }
}

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kChannelsMessage:
            Show(*reinterpret_cast<const RcChannels*>(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void MakeWindow(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    windowClass.lpszClassName = L"PeerWindow";
    RegisterClassW(&windowClass);
    window.hwnd = CreateWindowExW(WS_EX_APPWINDOW, L"PeerWindow", L"Peer",
                                  WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 850, 600, nullptr,
                                  nullptr, instance, nullptr);
    for (int i = 0; i < kTrackbars; ++i) {
        window.trackbars[i] = CreateWindowExW(
            0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS,
            40, 40 + 60 * i, 400, 30, window.hwnd, nullptr, instance, nullptr);
        SendMessageW(window.trackbars[i], TBM_SETRANGEMIN, FALSE, 1000);
        SendMessageW(window.trackbars[i], TBM_SETRANGEMAX, TRUE, 2000);
        SendMessageW(window.trackbars[i], TBM_SETTICFREQ, 100, 0);
    }
    for (int i = 0; i < kEdits; ++i) {
        window.edits[i] = CreateWindowExW(0, L"EDIT", L"N/A",
                                          WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, 470,
                                          42 + 60 * i, 60, 24, window.hwnd, nullptr, instance,
                                          nullptr);
    }
    ShowWindow(window.hwnd, SW_SHOW);
    UpdateWindow(window.hwnd);
}

// The port at 115200 baud, 8N1, overlapped; reads return as soon as a byte is there, or after a
// second without one.
HANDLE OpenPort(const std::wstring& name) {
    const std::wstring path = L"\\\\.\\" + name;
    HANDLE port = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) return port;
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    GetCommState(port, &dcb);
    dcb.BaudRate = CBR_115200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 1000, 0, 1000};
    if (!SetCommState(port, &dcb) || !SetCommTimeouts(port, &timeouts)) {
        CloseHandle(port);
        return INVALID_HANDLE_VALUE;
    }
    return port;
}

bool Write(HANDLE port, const std::vector<std::uint8_t>& frame) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL ok = WriteFile(port, frame.data(), static_cast<DWORD>(frame.size()), &written, &overlapped);
    if (!ok && GetLastError() == ERROR_IO_PENDING)
        ok = GetOverlappedResult(port, &overlapped, &written, TRUE);
    CloseHandle(overlapped.hEvent);
    return ok && written == frame.size();
}

struct Reader {
    HANDLE port;
    HANDLE stop;
};

// One overlapped read of length bytes, waited for together with the stop event: the bytes read,
// or -1 once the port fails or the reader is stopped.
long ReadWaiting(const Reader& reader, OVERLAPPED& overlapped, std::uint8_t* buffer, DWORD length) {
    ResetEvent(overlapped.hEvent);
    DWORD got = 0;
    if (ReadFile(reader.port, buffer, length, &got, &overlapped)) return static_cast<long>(got);
    if (GetLastError() != ERROR_IO_PENDING) return -1;
    const HANDLE waits[] = {overlapped.hEvent, reader.stop};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
        CancelIo(reader.port);
        GetOverlappedResult(reader.port, &overlapped, &got, TRUE);
        return -1;
    }
    return GetOverlappedResult(reader.port, &overlapped, &got, FALSE) ? static_cast<long>(got) : -1;
}

// The reader waits for the first byte of a chunk, then takes what the driver holds besides it.
// (Wine 8's serial driver reads a buffer of any size with these time-outs until it is full:
// the total time-out's multiplier overflows, so one wide read would wait for 4096 bytes.)
DWORD WINAPI Read(void* context) {
    const Reader& reader = *static_cast<Reader*>(context);
    RcStreamReader stream;
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::uint8_t buffer[4096];
    for (;;) {
        long got = ReadWaiting(reader, overlapped, buffer, 1);
        if (got < 0) break;
        DWORD errors = 0;
        COMSTAT status{};
        if (got == 1 && ClearCommError(reader.port, &errors, &status) && status.cbInQue > 0) {
            const DWORD more = std::min<DWORD>(status.cbInQue, sizeof buffer - 1);
            const long rest = ReadWaiting(reader, overlapped, buffer + 1, more);
            if (rest < 0) break;
            got += rest;
        }
        stream.Feed(buffer, static_cast<std::size_t>(got), [](const RcChannels& channels) {
            SendMessageW(window.hwnd, kChannelsMessage, 0, reinterpret_cast<LPARAM>(&channels));
        });
    }
    CloseHandle(overlapped.hEvent);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring portName = commandLine != nullptr && *commandLine != 0 ? commandLine : L"COM7";
    HANDLE port = OpenPort(portName);
    if (port == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "win32_peer_window: cannot open the port (error %lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    MakeWindow(instance);
    Reader reader{port, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE thread = CreateThread(nullptr, 0, Read, &reader, 0, nullptr);
    for (const auto& frame : ConnectionStreamRequests()) {
        Write(port, frame);
        Sleep(kPauseAfterFrameMs);
    }
    std::printf("connected\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    SetEvent(reader.stop);
    // The reader may wait inside a message to the window, which no loop handles any more.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
        MSG pending;
        PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    }
    CloseHandle(thread);
    CloseHandle(port);
    return 0;
}
