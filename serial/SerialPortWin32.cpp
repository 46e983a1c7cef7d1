// The Windows communications-API backend of CSerialEx2: the port is opened overlapped in the
// device namespace (\\.\COM10 and above open only that way), waited on with WaitCommEvent and
// read with ClearCommError + ReadFile of what is queued; where the driver gives up event waits,
// a read that completes when bytes arrive is the wait. The reader is woken by an event object,
// in the same wait as the port's request.
//
// A local named pipe (\\.\pipe\name) opens too, as the serial line of a simulated controller or
// a virtual machine: it has no line settings and no comm events, and is waited on by reading.
//
// Every Windows call on the device goes through a Win32PortApi table (the system's own, unless
// a program brings its own device).
//
// Every call is checked in one shape, `if (!Call(...)) return Fail(::GetLastError());`, through
// the one error map below. Errors ignored on purpose say why.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <string>

#include "SerialPortBackend.h"
#include "SerialPortWin32Api.h"
#include "WideText.h"

namespace serial_backend {
namespace {

// The driver's queues, 4096 bytes each way: a third of a second at 115200 baud, and the reader's
// largest read.
constexpr DWORD kInputQueueBytes = 4096;
constexpr DWORD kOutputQueueBytes = 4096;
// The read time-out between two bytes. A read that finds the queue empty waits for the first
// byte without limit, then ends at the first pause in the bytes this long; a read of what is
// queued ends at once. (The time-outs meant to end a read at its first byte, interval and total
// multiplier MAXDWORD, do not under Wine 8: there a read waits until it has all it asked for.)
constexpr DWORD kReadIntervalMs = 1;

// The record behind a PortHandle. The reader thread (or, without one, the owner's reads) uses
// waitEvent; the owner's writes use writeEvent, so that a write never touches a pending wait.
struct Port {
    const Win32PortApi* api = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE claim = nullptr;  // the device's named mutex, held while the port is open
    HANDLE waitEvent = nullptr;
    HANDLE writeEvent = nullptr;
    // How input is waited for. A COM port starts with WaitCommEvent for received characters, then
    // a read of what is queued. A pipe has no comm events, and some drivers cancel every event
    // wait of their own accord while the device still answers (Wine's on a pseudo-terminal):
    // there the wait is a read that the driver completes as soon as bytes arrive (the time-outs
    // of Configure), and its bytes are kept in ahead until ReadSome hands them on.
    bool readWaits = false;
    bool pipe = false;  // a named pipe: no line, no comm events, PeekNamedPipe for the queue
    DWORD aheadBegin = 0;
    DWORD aheadEnd = 0;
    char ahead[kInputQueueBytes];
};

Port* PortOf(PortHandle handle) { return reinterpret_cast<Port*>(handle); }
HANDLE EventOf(PortHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Errors of an open port's waits, reads and writes. Windows' USB serial driver fails the
// requests on a handle whose device was pulled with access denied (the device is being
// deleted), its pending ones with operation aborted; other drivers answer bad command, device
// removed, not connected or a general failure. Wine reports a hung-up terminal as not ready or
// a broken pipe.
SerialError Fail(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_OPERATION_ABORTED:
    case ERROR_GEN_FAILURE:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_DEV_NOT_EXIST:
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
SerialError ConfigureLine(const Win32PortApi& api, HANDLE file, const SerialLineSettings& line) {
    BYTE parity;
    if (line.baud <= 0 || line.dataBits < 5 || line.dataBits > 8 ||
        (line.stopBits != 1 && line.stopBits != 2) || !ParityFor(line.parity, parity)) {
        return SerialError::UnsupportedSetting;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!api.GetCommState(file, &dcb)) return Fail(::GetLastError());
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
    if (!api.SetCommState(file, &dcb)) return Fail(::GetLastError());

    DCB applied{};
    applied.DCBlength = sizeof applied;
    if (!api.GetCommState(file, &applied)) return Fail(::GetLastError());
    if (applied.BaudRate != dcb.BaudRate || applied.ByteSize != dcb.ByteSize ||
        applied.Parity != dcb.Parity || applied.StopBits != dcb.StopBits) {
        return SerialError::UnsupportedSetting;
    }
    return SerialError::None;
}

// Everything after CreateFile: queues, line, time-outs, the event mask, empty queues, DTR.
// The time-outs (kReadIntervalMs alone) make a read of what is queued complete at once, as
// ReadSome's do, and a read of an empty queue wait for bytes, which is how input is waited for
// where event waits do not serve.
SerialError Configure(const Win32PortApi& api, HANDLE file, const SerialLineSettings& line) {
    if (!api.SetupComm(file, kInputQueueBytes, kOutputQueueBytes)) return Fail(::GetLastError());
    const SerialError lineError = ConfigureLine(api, file, line);
    if (lineError != SerialError::None) return lineError;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = kReadIntervalMs;
    if (!api.SetCommTimeouts(file, &timeouts)) return Fail(::GetLastError());
    if (!api.SetCommMask(file, EV_RXCHAR)) return Fail(::GetLastError());
    if (!api.PurgeComm(file, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR))
        return Fail(::GetLastError());
    // DTR_CONTROL_ENABLE has raised it already; some drivers only act on the explicit call, and
    // a driver without modem lines refuses it, which the link does not need.
    (void)api.EscapeCommFunction(file, SETDTR);
    return SerialError::None;
}

void FreePort(Port* port) {
    if (port->claim != nullptr) (void)::CloseHandle(port->claim);
    if (port->waitEvent != nullptr) (void)::CloseHandle(port->waitEvent);
    if (port->writeEvent != nullptr) (void)::CloseHandle(port->writeEvent);
    if (port->file != INVALID_HANDLE_VALUE) (void)port->api->CloseHandle(port->file);
    delete port;
}

using Clock = std::chrono::steady_clock;

DWORD MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

// The bytes a waiting read got and ReadSome has not handed on, else the bytes in the driver's
// input queue; -1 (with error) when the device has failed.
int Queued(const Port& port, SerialError& error) {
    if (port.aheadEnd > port.aheadBegin) return static_cast<int>(port.aheadEnd - port.aheadBegin);
    if (port.pipe) {
        DWORD available = 0;
        if (!port.api->PeekNamedPipe(port.file, nullptr, 0, nullptr, &available, nullptr)) {
            error = Fail(::GetLastError());
            return -1;
        }
        return static_cast<int>(available > 0x7fffffff ? 0x7fffffff : available);
    }
    DWORD errors = 0;
    COMSTAT status{};
    if (!port.api->ClearCommError(port.file, &errors, &status)) {
        error = Fail(::GetLastError());
        return -1;
    }
    return static_cast<int>(status.cbInQue);
}

enum class InputWait { Input, Woken, TimedOut, Failed };
// The end of one wait of a request on the port: Again when the queue is to be looked at anew.
enum class RequestWait { Again, Woken, TimedOut, Failed };
enum class Woke { Done, Wake, TimedOut, Failed };

// Waits up to ms for the request whose event is done, or for wake (may be null). A wake-up wins
// over a completion: it stands first.
Woke WaitForRequest(HANDLE done, HANDLE wake, DWORD ms) {
    const HANDLE handles[2] = {wake, done};
    const DWORD count = wake != nullptr ? 2 : 1;
    const DWORD woke = ::WaitForMultipleObjects(count, handles + 2 - count, FALSE, ms);
    if (woke == WAIT_TIMEOUT) return Woke::TimedOut;
    if (woke == WAIT_OBJECT_0 + count - 1) return Woke::Done;
    return woke == WAIT_OBJECT_0 ? Woke::Wake : Woke::Failed;
}

// A wait for received characters with WaitCommEvent.
RequestWait WaitForCommEvent(Port& port, HANDLE wake, DWORD ms, SerialError& error) {
    const Win32PortApi& api = *port.api;
    OVERLAPPED overlapped{};
    overlapped.hEvent = port.waitEvent;
    (void)::ResetEvent(port.waitEvent);  // fails only on a closed handle
    DWORD mask = 0;
    if (api.WaitCommEvent(port.file, &mask, &overlapped)) return RequestWait::Again;  // at once
    DWORD failure = ::GetLastError();
    if (failure != ERROR_IO_PENDING) {
        error = Fail(failure);
        return RequestWait::Failed;
    }
    const Woke woke = WaitForRequest(port.waitEvent, wake, ms);
    DWORD transferred = 0;
    if (woke == Woke::Done) {
        if (api.GetOverlappedResult(port.file, &overlapped, &transferred, FALSE))
            return RequestWait::Again;
        failure = ::GetLastError();
        if (failure != ERROR_OPERATION_ABORTED) {
            error = Fail(failure);
            return RequestWait::Failed;
        }
        // Aborted: a pulled device, or a driver that gives up event waits. The queue tells which;
        // a driver that still answers has its input waited for by reads from now on.
        if (Queued(port, error) < 0) return RequestWait::Failed;
        port.readWaits = true;
        return RequestWait::Again;
    }
    // Woken or timed out: the wait is cancelled, and the record is not reused before the driver
    // has let go of it.
    const DWORD waitFailure = ::GetLastError();
    (void)api.CancelIoEx(port.file, &overlapped);
    (void)api.GetOverlappedResult(port.file, &overlapped, &transferred, TRUE);
    if (woke == Woke::Wake) return RequestWait::Woken;
    if (woke == Woke::TimedOut) return RequestWait::TimedOut;
    error = Fail(waitFailure);
    return RequestWait::Failed;
}

// A wait for received characters by a read that the driver completes when they arrive. What it
// got, also when it was cancelled, is kept in ahead: no byte is lost to a wake-up or a deadline.
RequestWait WaitByReading(Port& port, HANDLE wake, DWORD ms, SerialError& error) {
    const Win32PortApi& api = *port.api;
    OVERLAPPED overlapped{};
    overlapped.hEvent = port.waitEvent;  // ReadFile resets it as the read begins
    port.aheadBegin = port.aheadEnd = 0;
    const bool atOnce = api.ReadFile(port.file, port.ahead, sizeof port.ahead, nullptr, &overlapped);
    if (!atOnce && ::GetLastError() != ERROR_IO_PENDING) {
        error = Fail(::GetLastError());
        return RequestWait::Failed;
    }
    Woke woke = Woke::Done;
    DWORD waitFailure = ERROR_SUCCESS;
    if (!atOnce) {
        woke = WaitForRequest(port.waitEvent, wake, ms);
        if (woke == Woke::Failed) waitFailure = ::GetLastError();
        if (woke != Woke::Done) (void)api.CancelIoEx(port.file, &overlapped);
    }
    // Once cancelled, the record is not reused before the driver has let go of it.
    DWORD got = 0;
    const bool finished = api.GetOverlappedResult(port.file, &overlapped, &got, TRUE);
    const DWORD result = finished ? ERROR_SUCCESS : ::GetLastError();
    if (finished) port.aheadEnd = got < sizeof port.ahead ? got : sizeof port.ahead;
    switch (woke) {
    case Woke::Wake: return RequestWait::Woken;
    case Woke::TimedOut:
        if (finished ? got == 0 : result == ERROR_OPERATION_ABORTED) return RequestWait::TimedOut;
        break;
    case Woke::Done: break;
    case Woke::Failed: error = Fail(waitFailure); return RequestWait::Failed;
    }
    // Done (with bytes, or empty, as a pipe's read of a write of nothing): the queue is looked
    // at again.
    if (finished) return RequestWait::Again;
    error = Fail(result);
    return RequestWait::Failed;
}

// Waits until input is there to read, wake (may be null) is set, or timeoutMs (INFINITE for
// none) have passed. Bytes already queued end the wait at once: the driver signals new bytes only.
// A read that waits takes what is queued itself, so the driver's queue is asked only after one
// came back empty (a hung-up device answers the question with an error); under Wine each
// question is a round trip to its server.
InputWait WaitForInput(Port& port, HANDLE wake, DWORD timeoutMs, SerialError& error) {
    const Clock::time_point deadline =
        timeoutMs == INFINITE ? Clock::time_point::max()
                              : Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool askDriver = !port.readWaits;
    for (;;) {
        if (port.aheadEnd > port.aheadBegin) return InputWait::Input;
        if (askDriver || !port.readWaits) {
            const int queued = Queued(port, error);
            if (queued < 0) return InputWait::Failed;
            if (queued > 0) return InputWait::Input;
        }
        askDriver = false;
        const DWORD left = timeoutMs == INFINITE ? INFINITE : MsUntil(deadline);
        if (left == 0) return InputWait::TimedOut;
        const RequestWait waited = port.readWaits ? WaitByReading(port, wake, left, error)
                                                  : WaitForCommEvent(port, wake, left, error);
        switch (waited) {
        case RequestWait::Again:
            askDriver = port.aheadEnd == port.aheadBegin;
            continue;
        case RequestWait::Woken: return InputWait::Woken;
        case RequestWait::TimedOut: return InputWait::TimedOut;
        case RequestWait::Failed: return InputWait::Failed;
        }
    }
}

}  // namespace

SerialError OpenWith(const Win32PortApi& api, const std::string& device,
                     const SerialLineSettings& line, PortHandle& handle) {
    handle = kNoPort;
    auto* port = new Port;
    port->api = &api;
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
    port->file = api.CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port->file == INVALID_HANDLE_VALUE) {
        const SerialError error = FailOpen(::GetLastError());
        FreePort(port);
        return error;
    }
    const DWORD type = api.GetFileType(port->file);
    if (type == FILE_TYPE_PIPE) {
        DWORD flags = 0;
        // A byte pipe only: a message pipe's reads would cut the stream at its writes' ends.
        if (!api.GetNamedPipeInfo(port->file, &flags, nullptr, nullptr, nullptr) ||
            (flags & PIPE_TYPE_MESSAGE) != 0) {
            FreePort(port);
            return SerialError::NotSerial;
        }
        port->pipe = true;
        port->readWaits = true;
        handle = reinterpret_cast<PortHandle>(port);
        return SerialError::None;
    }
    if (type != FILE_TYPE_CHAR) {
        FreePort(port);
        return SerialError::NotSerial;
    }
    DCB probe{};
    probe.DCBlength = sizeof probe;
    if (!api.GetCommState(port->file, &probe)) {  // a character device that is no COM port
        FreePort(port);
        return SerialError::NotSerial;
    }
    const SerialError error = Configure(api, port->file, line);
    if (error != SerialError::None) {
        Close(reinterpret_cast<PortHandle>(port));
        return error;
    }
    handle = reinterpret_cast<PortHandle>(port);
    return SerialError::None;
}

SerialError Open(const std::string& device, const SerialLineSettings& line, PortHandle& handle) {
    return OpenWith(SystemPortApi(), device, line, handle);
}

void Close(PortHandle handle) {
    Port* port = PortOf(handle);
    // Each fails on a device that has gone, whose lines and queues are gone with it.
    if (!port->pipe) {
        (void)port->api->EscapeCommFunction(port->file, CLRDTR);
        (void)port->api->PurgeComm(port->file,
                                   PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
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
    if (length <= 0) return ReadStatus::Retry;
    if (port.aheadEnd > port.aheadBegin) {  // what a waiting read got comes first
        const DWORD take = std::min<DWORD>(static_cast<DWORD>(length), port.aheadEnd - port.aheadBegin);
        std::memcpy(buffer, port.ahead + port.aheadBegin, take);
        port.aheadBegin += take;
        count = static_cast<int>(take);
        return ReadStatus::Done;
    }
    const Win32PortApi& api = *port.api;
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
    // With the time-outs of Configure a read of what is queued completes at once; it is
    // overlapped only because the handle is.
    if (!api.ReadFile(port.file, buffer, static_cast<DWORD>(length), nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        error = Fail(::GetLastError());
        return ReadStatus::Failed;
    }
    if (!api.GetOverlappedResult(port.file, &overlapped, &got, TRUE)) {
        error = Fail(::GetLastError());
        return ReadStatus::Failed;
    }
    count = static_cast<int>(got);
    return got == 0 ? ReadStatus::Retry : ReadStatus::Done;
}

ReadStatus ReadQueued(PortHandle handle, void* buffer, int length, int& count, SerialError& error) {
    count = 0;
    error = SerialError::None;
    // A read longer than the queue would wait for the pause after it.
    const int queued = Queued(*PortOf(handle), error);
    if (queued < 0) return ReadStatus::Failed;
    if (queued == 0) return ReadStatus::Retry;
    return ReadSome(handle, buffer, std::min(queued, length), count, error);
}

SerialError WriteAll(PortHandle handle, const char* data, int length, int timeoutMs,
                     int& written) {
    Port& port = *PortOf(handle);
    const Win32PortApi& api = *port.api;
    written = 0;
    if (length == 0) return SerialError::None;
    OVERLAPPED overlapped{};
    overlapped.hEvent = port.writeEvent;
    (void)::ResetEvent(port.writeEvent);  // fails only on a closed handle
    DWORD wrote = 0;
    if (api.WriteFile(port.file, data, static_cast<DWORD>(length), nullptr, &overlapped)) {
        if (!api.GetOverlappedResult(port.file, &overlapped, &wrote, FALSE))
            return Fail(::GetLastError());
        written = static_cast<int>(wrote);
        return written == length ? SerialError::None : SerialError::Timeout;
    }
    const DWORD failure = ::GetLastError();
    if (failure != ERROR_IO_PENDING) return Fail(failure);
    // One deadline for the whole call: a device that takes a byte now and then cannot stretch
    // it. What the driver took before the cancel still counts as written.
    const DWORD waited = ::WaitForSingleObject(port.writeEvent, static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0) (void)api.CancelIoEx(port.file, &overlapped);
    const BOOL done = api.GetOverlappedResult(port.file, &overlapped, &wrote, TRUE);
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
    Port& port = *PortOf(handle);
    switch (WaitForInput(port, nullptr, static_cast<DWORD>(timeoutMs), error)) {
    case InputWait::TimedOut: return ReadStatus::Done;
    case InputWait::Failed: return ReadStatus::Failed;
    case InputWait::Input:
    case InputWait::Woken: break;
    }
    // What is queued and no more: a longer read would wait for the pause after it.
    const int queued = Queued(port, error);
    if (queued < 0) return ReadStatus::Failed;
    if (length > queued) length = queued;
    const ReadStatus status = ReadSome(handle, buffer, length, count, error);
    return status == ReadStatus::Retry ? ReadStatus::Done : status;
}

}  // namespace serial_backend
