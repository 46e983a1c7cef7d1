// The Windows communications-API backend of CSerialEx2: the port is opened overlapped in the
// device namespace (\\.\COM10 and above open only that way), waited on with WaitCommEvent and
// read with ClearCommError + ReadFile of what is queued; the reader is woken by an event object.
//
// A local named pipe (\\.\pipe\name) opens too, as the serial line of a simulated controller or
// a virtual machine: it has no line settings, and its queue is looked at every kQueuePollMs.
//
// Every call is checked in one shape, `if (!Call(...)) return Fail(::GetLastError());`, through
// the one error map below. Errors ignored on purpose say why.

#include <windows.h>

#include <chrono>
#include <cwctype>
#include <string>

#include "SerialPortBackend.h"
#include "WideText.h"

namespace serial_backend {
namespace {

// The record behind a PortHandle. The reader thread (or, without one, the owner's reads) uses
// waitEvent; the owner's writes use writeEvent, so that a write never touches a pending wait.
struct Port {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE claim = nullptr;  // the device's named mutex, held while the port is open
    HANDLE waitEvent = nullptr;
    HANDLE writeEvent = nullptr;
    // Set once the driver has cancelled an event wait of its own accord while the device still
    // answers: from then on the waits look at the input queue every kQueuePollMs instead. Wine's
    // serial driver does that on a pseudo-terminal; Windows' own drivers complete the wait.
    bool pollQueue = false;
    bool pipe = false;  // a named pipe: no line, no comm events, PeekNamedPipe for the queue
};

// The driver's queues, 4096 bytes each way: a third of a second at 115200 baud, and the reader's
// largest read.
constexpr DWORD kInputQueueBytes = 4096;
constexpr DWORD kOutputQueueBytes = 4096;
// A byte waits at most this much longer where the queue is polled: 58 bytes at 115200 baud, well
// within the input queue. Each look costs a round trip to Wine's server (about 0.1 ms of CPU), so
// a shorter period costs CPU the link does not need (docs/PERFORMANCE.md, "Windows under Wine").
constexpr DWORD kQueuePollMs = 5;

Port* PortOf(PortHandle handle) { return reinterpret_cast<Port*>(handle); }
HANDLE EventOf(PortHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Errors of an open port's waits, reads and writes. A USB virtual COM port that is pulled fails
// them with one of the first group; Wine reports a hung-up terminal as not ready or a broken pipe.
SerialError Fail(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_OPERATION_ABORTED:
    case ERROR_GEN_FAILURE:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_NOT_READY:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_NO_DATA:  // a write to a pipe whose server is closing
    case ERROR_INVALID_HANDLE:
        return SerialError::DeviceGone;
    case ERROR_INVALID_PARAMETER:
        return SerialError::UnsupportedSetting;
    case ERROR_SEM_TIMEOUT:
        return SerialError::Timeout;
    default:
        return SerialError::Other;
    }
}

// Errors of CreateFile. A COM port that another program holds answers access denied (the
// driver admits one handle at a time); a sharing violation says the same of a file system name,
// and a pipe whose every instance has its client says pipe busy.
SerialError FailOpen(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_DEVICE_NOT_CONNECTED:
        return SerialError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
    case ERROR_PIPE_BUSY:
        return SerialError::Busy;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return SerialError::NotSerial;
    default:
        return Fail(error);
    }
}

// "COM7" -> "\\.\COM7"; any other name (already in the device namespace, or a path) as given.
std::wstring DevicePath(const std::string& device) {
    const std::wstring name = wide_text::FromUtf8(device);
    const bool bareComName = name.size() > 3 && (name[0] == L'C' || name[0] == L'c') &&
                             (name[1] == L'O' || name[1] == L'o') &&
                             (name[2] == L'M' || name[2] == L'm');
    return bareComName ? L"\\\\.\\" + name : name;
}

// The name of the mutex that every port object of this session holds while it has path open,
// as flock's lock keeps cooperating programs out on Linux: Windows refuses a second open of a
// COM port itself, a Wine prefix does not. One name per device, whatever its spelling.
std::wstring ClaimName(const std::wstring& path) {
    std::wstring name = L"Local\\Dastrel.Serial.";
    for (wchar_t c : path) name += (c == L'\\') ? L'_' : static_cast<wchar_t>(std::towupper(c));
    return name;
}

bool ParityFor(char parity, BYTE& out) {
    switch (parity) {
    case 'N': out = NOPARITY; return true;
    case 'E': out = EVENPARITY; return true;
    case 'O': out = ODDPARITY; return true;
    default: return false;
    }
}

// Raw binary line, no flow control, DTR raised. SetCommState may keep part of a request, so what
// the driver holds is read back and compared.
SerialError ConfigureLine(HANDLE file, const SerialLineSettings& line) {
    BYTE parity;
    if (line.baud <= 0 || line.dataBits < 5 || line.dataBits > 8 ||
        (line.stopBits != 1 && line.stopBits != 2) || !ParityFor(line.parity, parity)) {
        return SerialError::UnsupportedSetting;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(file, &dcb)) return Fail(::GetLastError());
    dcb.BaudRate = static_cast<DWORD>(line.baud);
    dcb.ByteSize = static_cast<BYTE>(line.dataBits);
    dcb.Parity = parity;
    dcb.StopBits = line.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = parity != NOPARITY;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(file, &dcb)) return Fail(::GetLastError());

    DCB applied{};
    applied.DCBlength = sizeof applied;
    if (!::GetCommState(file, &applied)) return Fail(::GetLastError());
    if (applied.BaudRate != dcb.BaudRate || applied.ByteSize != dcb.ByteSize ||
        applied.Parity != dcb.Parity || applied.StopBits != dcb.StopBits) {
        return SerialError::UnsupportedSetting;
    }
    return SerialError::None;
}

// Everything after CreateFile: queues, line, time-outs (a read returns what is queued at once; the
// waits are ours, with deadlines), the event mask, empty queues, DTR.
SerialError Configure(HANDLE file, const SerialLineSettings& line) {
    if (!::SetupComm(file, kInputQueueBytes, kOutputQueueBytes)) return Fail(::GetLastError());
    const SerialError lineError = ConfigureLine(file, line);
    if (lineError != SerialError::None) return lineError;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (!::SetCommTimeouts(file, &timeouts)) return Fail(::GetLastError());
    if (!::SetCommMask(file, EV_RXCHAR)) return Fail(::GetLastError());
    if (!::PurgeComm(file, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR))
        return Fail(::GetLastError());
    // DTR_CONTROL_ENABLE has raised it already; some drivers only act on the explicit call, and
    // a driver without modem lines refuses it, which the link does not need.
    (void)::EscapeCommFunction(file, SETDTR);
    return SerialError::None;
}

void FreePort(Port* port) {
    if (port->claim != nullptr) (void)::CloseHandle(port->claim);
    if (port->waitEvent != nullptr) (void)::CloseHandle(port->waitEvent);
    if (port->writeEvent != nullptr) (void)::CloseHandle(port->writeEvent);
    if (port->file != INVALID_HANDLE_VALUE) (void)::CloseHandle(port->file);
    delete port;
}

using Clock = std::chrono::steady_clock;

DWORD MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

// The bytes in the driver's input queue, or -1 (with error) when the device has failed.
int Queued(const Port& port, SerialError& error) {
    if (port.pipe) {
        DWORD available = 0;
        if (!::PeekNamedPipe(port.file, nullptr, 0, nullptr, &available, nullptr)) {
            error = Fail(::GetLastError());
            return -1;
        }
        return static_cast<int>(available > 0x7fffffff ? 0x7fffffff : available);
    }
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(port.file, &errors, &status)) {
        error = Fail(::GetLastError());
        return -1;
    }
    return static_cast<int>(status.cbInQue);
}

enum class InputWait { Input, Woken, TimedOut, Failed };

// Waits until the input queue holds bytes, wake (may be null) is set, or timeoutMs (INFINITE for
// none) have passed. Bytes already queued end the wait at once: the driver signals new bytes only.
InputWait WaitForInput(Port& port, HANDLE wake, DWORD timeoutMs, SerialError& error) {
    const Clock::time_point deadline =
        timeoutMs == INFINITE ? Clock::time_point::max()
                              : Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int queued = Queued(port, error);
        if (queued < 0) return InputWait::Failed;
        if (queued > 0) return InputWait::Input;
        const DWORD left = timeoutMs == INFINITE ? INFINITE : MsUntil(deadline);
        if (left == 0) return InputWait::TimedOut;

        if (port.pollQueue) {
            const DWORD slice = left < kQueuePollMs ? left : kQueuePollMs;
            if (wake != nullptr && ::WaitForSingleObject(wake, slice) == WAIT_OBJECT_0)
                return InputWait::Woken;
            if (wake == nullptr) ::Sleep(slice);
            continue;
        }

        OVERLAPPED overlapped{};
        overlapped.hEvent = port.waitEvent;
        (void)::ResetEvent(port.waitEvent);  // fails only on a closed handle
        DWORD mask = 0;
        if (::WaitCommEvent(port.file, &mask, &overlapped)) continue;  // an event already
        DWORD failure = ::GetLastError();
        if (failure != ERROR_IO_PENDING) {
            error = Fail(failure);
            return InputWait::Failed;
        }
        // A wake-up wins over input: it stands first.
        const HANDLE handles[2] = {wake, port.waitEvent};
        const DWORD count = wake != nullptr ? 2 : 1;
        const DWORD woke = ::WaitForMultipleObjects(count, wake != nullptr ? handles : handles + 1,
                                                    FALSE, left);
        DWORD transferred = 0;
        if (woke == WAIT_OBJECT_0 + 1 || (wake == nullptr && woke == WAIT_OBJECT_0)) {
            if (::GetOverlappedResult(port.file, &overlapped, &transferred, FALSE)) continue;
            failure = ::GetLastError();
            if (failure != ERROR_OPERATION_ABORTED) {
                error = Fail(failure);
                return InputWait::Failed;
            }
            // Aborted: a pulled device, or a driver that gives up event waits. The queue's state
            // on the next round tells which.
            if (Queued(port, error) < 0) return InputWait::Failed;
            port.pollQueue = true;
            continue;
        }
        // Woken or timed out: the wait is cancelled, and the record is not reused before the
        // driver has let go of it.
        (void)::CancelIoEx(port.file, &overlapped);
        (void)::GetOverlappedResult(port.file, &overlapped, &transferred, TRUE);
        if (wake != nullptr && woke == WAIT_OBJECT_0) return InputWait::Woken;
        if (woke == WAIT_TIMEOUT) return InputWait::TimedOut;
        error = Fail(::GetLastError());
        return InputWait::Failed;
    }
}

}  // namespace

SerialError Open(const std::string& device, const SerialLineSettings& line, PortHandle& handle) {
    handle = kNoPort;
    auto* port = new Port;
    port->waitEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    port->writeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (port->waitEvent == nullptr || port->writeEvent == nullptr) {
        const SerialError error = Fail(::GetLastError());
        FreePort(port);
        return error;
    }
    const std::wstring path = DevicePath(device);
    port->claim = ::CreateMutexW(nullptr, FALSE, ClaimName(path).c_str());
    if (port->claim != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        FreePort(port);  // held by another port object: nothing of the device was touched
        return SerialError::Busy;
    }
    // Exclusive (no sharing), overlapped, so that reads, writes and waits each have a deadline.
    port->file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port->file == INVALID_HANDLE_VALUE) {
        const SerialError error = FailOpen(::GetLastError());
        FreePort(port);
        return error;
    }
    if (::GetFileType(port->file) == FILE_TYPE_PIPE) {
        DWORD flags = 0;
        // A byte pipe only: a message pipe's reads would cut the stream at its writes' ends.
        if (!::GetNamedPipeInfo(port->file, &flags, nullptr, nullptr, nullptr) ||
            (flags & PIPE_TYPE_MESSAGE) != 0) {
            FreePort(port);
            return SerialError::NotSerial;
        }
        port->pipe = true;
        port->pollQueue = true;
        handle = reinterpret_cast<PortHandle>(port);
        return SerialError::None;
    }
    if (::GetFileType(port->file) != FILE_TYPE_CHAR) {
        FreePort(port);
        return SerialError::NotSerial;
    }
    DCB probe{};
    probe.DCBlength = sizeof probe;
    if (!::GetCommState(port->file, &probe)) {  // a character device that is no COM port
        FreePort(port);
        return SerialError::NotSerial;
    }
    const SerialError error = Configure(port->file, line);
    if (error != SerialError::None) {
        Close(reinterpret_cast<PortHandle>(port));
        return error;
    }
    handle = reinterpret_cast<PortHandle>(port);
    return SerialError::None;
}

void Close(PortHandle handle) {
    Port* port = PortOf(handle);
    // Each fails on a device that has gone, whose lines and queues are gone with it.
    if (!port->pipe) {
        (void)::EscapeCommFunction(port->file, CLRDTR);
        (void)::PurgeComm(port->file, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    }
    FreePort(port);
}

SerialError CreateWake(PortHandle& wake) {
    // Auto-reset: the wait that sees it consumes it.
    const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (event == nullptr) return Fail(::GetLastError());
    wake = reinterpret_cast<PortHandle>(event);
    return SerialError::None;
}

void Wake(PortHandle wake) {
    // Fails only on a closed handle, which no reader waits on.
    (void)::SetEvent(EventOf(wake));
}

void CloseWake(PortHandle wake) { (void)::CloseHandle(EventOf(wake)); }

PortEvent WaitForEvent(PortHandle handle, PortHandle wake) {
    SerialError error;
    switch (WaitForInput(*PortOf(handle), EventOf(wake), INFINITE, error)) {
    case InputWait::Input: return PortEvent::Input;
    case InputWait::Woken: return PortEvent::Woken;
    case InputWait::TimedOut: return PortEvent::Retry;
    case InputWait::Failed: break;
    }
    return PortEvent::HungUp;
}

int QueuedBytes(PortHandle handle) {
    SerialError error;
    return Queued(*PortOf(handle), error);
}

ReadStatus ReadSome(PortHandle handle, void* buffer, int length, int& count, SerialError& error) {
    Port& port = *PortOf(handle);
    count = 0;
    error = SerialError::None;
    if (port.pipe) {
        // A pipe's read waits for bytes: only what is queued is asked for.
        const int queued = Queued(port, error);
        if (queued < 0) return ReadStatus::Failed;
        if (queued == 0) return ReadStatus::Retry;
        if (length > queued) length = queued;
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = port.waitEvent;
    (void)::ResetEvent(port.waitEvent);  // fails only on a closed handle
    DWORD got = 0;
    // With the time-outs of Open the read completes at once with what is queued; it is overlapped
    // only because the handle is.
    if (!::ReadFile(port.file, buffer, static_cast<DWORD>(length), &got, &overlapped)) {
        DWORD failure = ::GetLastError();
        if (failure == ERROR_IO_PENDING &&
            !::GetOverlappedResult(port.file, &overlapped, &got, TRUE)) {
            failure = ::GetLastError();
        } else if (failure == ERROR_IO_PENDING) {
            failure = ERROR_SUCCESS;
        }
        if (failure != ERROR_SUCCESS) {
            error = Fail(failure);
            return ReadStatus::Failed;
        }
    }
    count = static_cast<int>(got);
    return got == 0 ? ReadStatus::Retry : ReadStatus::Done;
}

SerialError WriteAll(PortHandle handle, const char* data, int length, int timeoutMs,
                     int& written) {
    Port& port = *PortOf(handle);
    written = 0;
    if (length == 0) return SerialError::None;
    OVERLAPPED overlapped{};
    overlapped.hEvent = port.writeEvent;
    (void)::ResetEvent(port.writeEvent);  // fails only on a closed handle
    DWORD wrote = 0;
    if (::WriteFile(port.file, data, static_cast<DWORD>(length), &wrote, &overlapped)) {
        written = static_cast<int>(wrote);
        return written == length ? SerialError::None : SerialError::Timeout;
    }
    const DWORD failure = ::GetLastError();
    if (failure != ERROR_IO_PENDING) return Fail(failure);
    // One deadline for the whole call: a device that takes a byte now and then cannot stretch
    // it. What the driver took before the cancel still counts as written.
    const DWORD waited = ::WaitForSingleObject(port.writeEvent, static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0) (void)::CancelIoEx(port.file, &overlapped);
    const BOOL done = ::GetOverlappedResult(port.file, &overlapped, &wrote, TRUE);
    written = static_cast<int>(wrote);
    if (done) return written == length ? SerialError::None : SerialError::Timeout;
    const DWORD result = ::GetLastError();
    if (result == ERROR_OPERATION_ABORTED && waited != WAIT_OBJECT_0) return SerialError::Timeout;
    return Fail(result);
}

ReadStatus ReadForUpTo(PortHandle handle, void* buffer, int length, int timeoutMs, int& count,
                       SerialError& error) {
    count = 0;
    error = SerialError::None;
    switch (WaitForInput(*PortOf(handle), nullptr, static_cast<DWORD>(timeoutMs), error)) {
    case InputWait::TimedOut: return ReadStatus::Done;
    case InputWait::Failed: return ReadStatus::Failed;
    case InputWait::Input:
    case InputWait::Woken: break;
    }
    const ReadStatus status = ReadSome(handle, buffer, length, count, error);
    return status == ReadStatus::Retry ? ReadStatus::Done : status;
}

}  // namespace serial_backend
