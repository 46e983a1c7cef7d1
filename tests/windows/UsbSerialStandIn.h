#pragma once
// A stand-in for a COM port of Windows' USB serial driver (usbser.sys, the driver of a CDC-ACM
// device such as the controller), reached through the serial backend's table of Windows calls:
// the cases Wine's serial driver never shows, served as the documentation of the calls and the
// driver's observed behaviour describe them, not a copy of the driver.
//
// - Open: one handle at a time. A port that another program holds refuses CreateFile with
//   ERROR_ACCESS_DENIED (CreateFile: "communications resources ... must be opened with
//   exclusive access"); a port that is not there, ERROR_FILE_NOT_FOUND.
// - WaitCommEvent (overlapped) stays pending until a byte arrives, then completes with
//   EV_RXCHAR; an event since the last wait completes the next one at once. ClearCommError
//   reports the input queue in cbInQue.
// - ReadFile of what is queued completes at once, or, with ReadsCompleteLater, only when the
//   test says so (ERROR_IO_PENDING first, as a driver that passes every read down to the USB
//   stack may answer). With a read interval time-out and no total time-out a read of an empty
//   queue stays pending until a byte arrives (COMMTIMEOUTS' documentation: the interval timer
//   starts with the first byte).
// - CancelIoEx completes the request it names with ERROR_OPERATION_ABORTED.
// - Surprise removal: the pending requests complete with ERROR_OPERATION_ABORTED (the driver
//   cancels what it holds when the device goes), and every later request on the handle fails
//   with the error of a device being deleted: ERROR_ACCESS_DENIED, Win32's code for
//   STATUS_DELETE_PENDING in Microsoft's table of NTSTATUS to Win32 codes (KB 113996), as reads
//   and ClearCommError of an unplugged USB virtual COM port answer in public reports (ziglang/zig
//   issue 23648, pyserial issue 446, dotnet/corefx issue 17396). Other drivers answer
//   ERROR_BAD_COMMAND (STATUS_INVALID_DEVICE_STATE), ERROR_DEVICE_REMOVED or ERROR_GEN_FAILURE;
//   Remove takes the error as its argument.
//
// The requests' OVERLAPPED records carry the stand-in's own state (Internal: STATUS_PENDING
// while pending, else the Win32 error; InternalHigh: bytes), read back by its
// GetOverlappedResult; their events are the caller's real events, set on completion, so the
// backend's waits are the system's own. One device, one instance at a time (the table's plain
// function pointers reach it through a static).

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "SerialPortWin32Api.h"

class UsbSerialStandIn {
public:
    explicit UsbSerialStandIn(std::wstring path = L"\\\\.\\COM7");
    ~UsbSerialStandIn();
    UsbSerialStandIn(const UsbSerialStandIn&) = delete;
    UsbSerialStandIn& operator=(const UsbSerialStandIn&) = delete;

    /// The table to give serial_backend::OpenWith.
    const serial_backend::Win32PortApi& Api() const;

    // What the test sets before the open.
    bool heldElsewhere = false;       ///< another program has the port open
    bool present = true;              ///< the device is plugged in
    bool readsCompleteLater = false;  ///< a read with bytes queued pends until CompleteRead
    bool abortsEventWaits = false;    ///< WaitCommEvent always ends aborted (as Wine's driver)

    /// The device sends bytes: queued, and a pending WaitCommEvent or waiting read completes.
    void Receive(const std::string& bytes);
    /// Completes the pending read (readsCompleteLater) with what is queued, up to its length.
    void CompleteRead();
    /// The device is pulled: pending requests abort, later ones fail with error.
    void Remove(DWORD error);

    enum class Pending { None, EventWait, Read };
    /// Blocks until a request of that kind is pending (or, for None, none is), up to 5 s.
    bool WaitUntil(Pending what);

    // What the backend did, for the test to check.
    struct Seen {
        int opens = 0;
        int closes = 0;
        int eventWaits = 0;
        int waitingReads = 0;  ///< reads that found the queue empty and waited
        int cancels = 0;
        DCB dcb{};
        COMMTIMEOUTS timeouts{};
        DWORD mask = 0;
        bool dtr = false;
        std::string written;
    };
    Seen Snapshot();

private:
    struct Request {
        OVERLAPPED* overlapped = nullptr;
        char* buffer = nullptr;  // a read's
        DWORD length = 0;
        DWORD* mask = nullptr;   // an event wait's
    };

    static UsbSerialStandIn* Current();
    bool Refuse(DWORD& error);  // the handle's device is gone: error is the driver's answer
    void Complete(Request& request, DWORD error, DWORD bytes);  // under m_lock
    DWORD TakeInput(char* buffer, DWORD length);                // under m_lock

    // The calls of the table.
    static HANDLE WINAPI CreateFileW(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                     HANDLE);
    static BOOL WINAPI CloseHandle(HANDLE);
    static DWORD WINAPI GetFileType(HANDLE);
    static BOOL WINAPI GetNamedPipeInfo(HANDLE, LPDWORD, LPDWORD, LPDWORD, LPDWORD);
    static BOOL WINAPI PeekNamedPipe(HANDLE, LPVOID, DWORD, LPDWORD, LPDWORD, LPDWORD);
    static BOOL WINAPI GetCommState(HANDLE, LPDCB);
    static BOOL WINAPI SetCommState(HANDLE, LPDCB);
    static BOOL WINAPI SetupComm(HANDLE, DWORD, DWORD);
    static BOOL WINAPI SetCommTimeouts(HANDLE, LPCOMMTIMEOUTS);
    static BOOL WINAPI SetCommMask(HANDLE, DWORD);
    static BOOL WINAPI PurgeComm(HANDLE, DWORD);
    static BOOL WINAPI EscapeCommFunction(HANDLE, DWORD);
    static BOOL WINAPI ClearCommError(HANDLE, LPDWORD, LPCOMSTAT);
    static BOOL WINAPI WaitCommEvent(HANDLE, LPDWORD, LPOVERLAPPED);
    static BOOL WINAPI ReadFile(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    static BOOL WINAPI WriteFile(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    static BOOL WINAPI GetOverlappedResult(HANDLE, LPOVERLAPPED, LPDWORD, BOOL);
    static BOOL WINAPI CancelIoEx(HANDLE, LPOVERLAPPED);

    const std::wstring m_path;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    DWORD m_goneError = ERROR_SUCCESS;  // set by Remove
    bool m_eventSinceWait = false;
    std::deque<char> m_input;
    Request m_wait;  // the pending WaitCommEvent
    Request m_read;  // the pending ReadFile
    Seen m_seen;
};
