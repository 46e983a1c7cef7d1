#include "UsbSerialStandIn.h"

#include <chrono>
#include <cstring>
#include <cwctype>

namespace {

UsbSerialStandIn* g_current = nullptr;
const HANDLE kHandle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x5E51));
constexpr ULONG_PTR kStatusPending = 0x103;  // STATUS_PENDING

bool SamePath(const std::wstring& a, const wchar_t* b) {
    if (a.size() != std::wcslen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

BOOL FailWith(DWORD error) {
    ::SetLastError(error);
    return FALSE;
}

}  // namespace

UsbSerialStandIn::UsbSerialStandIn(std::wstring path) : m_path(std::move(path)) {
    g_current = this;
    m_seen.dcb.DCBlength = sizeof m_seen.dcb;
    m_seen.dcb.BaudRate = CBR_9600;
    m_seen.dcb.ByteSize = 8;
}

UsbSerialStandIn::~UsbSerialStandIn() { g_current = nullptr; }

UsbSerialStandIn* UsbSerialStandIn::Current() { return g_current; }

const serial_backend::Win32PortApi& UsbSerialStandIn::Api() const {
    static const serial_backend::Win32PortApi api = {
        CreateFileW,     CloseHandle,     GetFileType,        GetNamedPipeInfo,
        PeekNamedPipe,   GetCommState,    SetCommState,       SetupComm,
        SetCommTimeouts, SetCommMask,     PurgeComm,          EscapeCommFunction,
        ClearCommError,  WaitCommEvent,   ReadFile,           WriteFile,
        GetOverlappedResult, CancelIoEx,
    };
    return api;
}

void UsbSerialStandIn::Complete(Request& request, DWORD error, DWORD bytes) {
    OVERLAPPED* overlapped = request.overlapped;
    request = Request{};
    overlapped->Internal = error;
    overlapped->InternalHigh = bytes;
    ::SetEvent(overlapped->hEvent);
    m_changed.notify_all();
}

DWORD UsbSerialStandIn::TakeInput(char* buffer, DWORD length) {
    DWORD taken = 0;
    while (taken < length && !m_input.empty()) {
        buffer[taken++] = m_input.front();
        m_input.pop_front();
    }
    return taken;
}

void UsbSerialStandIn::Receive(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_input.insert(m_input.end(), bytes.begin(), bytes.end());
    if (m_wait.overlapped != nullptr && (m_seen.mask & EV_RXCHAR) != 0) {
        *m_wait.mask = EV_RXCHAR;
        Complete(m_wait, ERROR_SUCCESS, 0);
    } else {
        m_eventSinceWait = (m_seen.mask & EV_RXCHAR) != 0;
    }
    if (m_read.overlapped != nullptr && !readsCompleteLater) {
        const DWORD got = TakeInput(m_read.buffer, m_read.length);
        Complete(m_read, ERROR_SUCCESS, got);
    }
}

void UsbSerialStandIn::CompleteRead() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_read.overlapped == nullptr) return;
    const DWORD got = TakeInput(m_read.buffer, m_read.length);
    Complete(m_read, ERROR_SUCCESS, got);
}

void UsbSerialStandIn::Remove(DWORD error) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_goneError = error;
    present = false;
    m_input.clear();
    if (m_wait.overlapped != nullptr) Complete(m_wait, ERROR_OPERATION_ABORTED, 0);
    if (m_read.overlapped != nullptr) Complete(m_read, ERROR_OPERATION_ABORTED, 0);
}

bool UsbSerialStandIn::WaitUntil(Pending what) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
        switch (what) {
        case Pending::None: return m_wait.overlapped == nullptr && m_read.overlapped == nullptr;
        case Pending::EventWait: return m_wait.overlapped != nullptr;
        case Pending::Read: return m_read.overlapped != nullptr;
        }
        return false;
    });
}

UsbSerialStandIn::Seen UsbSerialStandIn::Snapshot() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
}

bool UsbSerialStandIn::Refuse(DWORD& error) {
    error = m_goneError;
    return m_goneError != ERROR_SUCCESS;
}

HANDLE WINAPI UsbSerialStandIn::CreateFileW(LPCWSTR name, DWORD, DWORD share,
                                            LPSECURITY_ATTRIBUTES, DWORD, DWORD flags, HANDLE) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    if (!SamePath(self.m_path, name) || !self.present) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (self.heldElsewhere || self.m_open || share != 0 || (flags & FILE_FLAG_OVERLAPPED) == 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    self.m_open = true;
    ++self.m_seen.opens;
    return kHandle;
}

BOOL WINAPI UsbSerialStandIn::CloseHandle(HANDLE handle) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    if (handle != kHandle || !self.m_open) return FailWith(ERROR_INVALID_HANDLE);
    // Closing a handle cancels what is pending on it; the backend has waited for its requests.
    if (self.m_wait.overlapped != nullptr) self.Complete(self.m_wait, ERROR_OPERATION_ABORTED, 0);
    if (self.m_read.overlapped != nullptr) self.Complete(self.m_read, ERROR_OPERATION_ABORTED, 0);
    self.m_open = false;
    ++self.m_seen.closes;
    return TRUE;
}

DWORD WINAPI UsbSerialStandIn::GetFileType(HANDLE) { return FILE_TYPE_CHAR; }

BOOL WINAPI UsbSerialStandIn::GetNamedPipeInfo(HANDLE, LPDWORD, LPDWORD, LPDWORD, LPDWORD) {
    return FailWith(ERROR_INVALID_FUNCTION);
}

BOOL WINAPI UsbSerialStandIn::PeekNamedPipe(HANDLE, LPVOID, DWORD, LPDWORD, LPDWORD, LPDWORD) {
    return FailWith(ERROR_INVALID_FUNCTION);
}

BOOL WINAPI UsbSerialStandIn::GetCommState(HANDLE, LPDCB dcb) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    *dcb = self.m_seen.dcb;
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::SetCommState(HANDLE, LPDCB dcb) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    self.m_seen.dcb = *dcb;
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::SetupComm(HANDLE, DWORD, DWORD) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    return self.Refuse(error) ? FailWith(error) : TRUE;
}

BOOL WINAPI UsbSerialStandIn::SetCommTimeouts(HANDLE, LPCOMMTIMEOUTS timeouts) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    self.m_seen.timeouts = *timeouts;
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::SetCommMask(HANDLE, DWORD mask) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    self.m_seen.mask = mask;
    // A new mask ends the pending wait at once, with no event (SetCommMask's documentation).
    if (self.m_wait.overlapped != nullptr) {
        *self.m_wait.mask = 0;
        self.Complete(self.m_wait, ERROR_SUCCESS, 0);
    }
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::PurgeComm(HANDLE, DWORD flags) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    if ((flags & PURGE_RXCLEAR) != 0) self.m_input.clear();
    if ((flags & PURGE_RXABORT) != 0 && self.m_read.overlapped != nullptr)
        self.Complete(self.m_read, ERROR_OPERATION_ABORTED, 0);
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::EscapeCommFunction(HANDLE, DWORD function) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    if (function == SETDTR) self.m_seen.dtr = true;
    if (function == CLRDTR) self.m_seen.dtr = false;
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::ClearCommError(HANDLE, LPDWORD errors, LPCOMSTAT status) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    if (errors != nullptr) *errors = 0;
    if (status != nullptr) {
        *status = COMSTAT{};
        status->cbInQue = static_cast<DWORD>(self.m_input.size());
    }
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::WaitCommEvent(HANDLE, LPDWORD mask, LPOVERLAPPED overlapped) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    if (self.m_wait.overlapped != nullptr) return FailWith(ERROR_INVALID_PARAMETER);
    ++self.m_seen.eventWaits;
    ::ResetEvent(overlapped->hEvent);
    if (self.m_eventSinceWait && !self.abortsEventWaits) {
        self.m_eventSinceWait = false;
        *mask = EV_RXCHAR;
        overlapped->Internal = ERROR_SUCCESS;
        overlapped->InternalHigh = 0;
        ::SetEvent(overlapped->hEvent);
        return TRUE;
    }
    overlapped->Internal = kStatusPending;
    self.m_wait = Request{overlapped, nullptr, 0, mask};
    if (self.abortsEventWaits) self.Complete(self.m_wait, ERROR_OPERATION_ABORTED, 0);
    self.m_changed.notify_all();
    return FailWith(ERROR_IO_PENDING);
}

BOOL WINAPI UsbSerialStandIn::ReadFile(HANDLE, LPVOID buffer, DWORD length, LPDWORD read,
                                       LPOVERLAPPED overlapped) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    if (self.m_read.overlapped != nullptr) return FailWith(ERROR_INVALID_PARAMETER);
    ::ResetEvent(overlapped->hEvent);
    const COMMTIMEOUTS& t = self.m_seen.timeouts;
    // An interval alone: the read waits for the first byte, then ends at a pause (here: at once
    // with what is queued). MAXDWORD alone: it returns what is queued, maybe nothing, at once.
    const bool noTotal = t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0;
    const bool waitsForFirstByte = noTotal && t.ReadIntervalTimeout > 0 && t.ReadIntervalTimeout < MAXDWORD;
    const bool returnsAtOnce = noTotal && t.ReadIntervalTimeout == MAXDWORD;
    if (!waitsForFirstByte && !returnsAtOnce) return FailWith(ERROR_INVALID_PARAMETER);  // not served
    if (self.m_input.empty() && waitsForFirstByte) ++self.m_seen.waitingReads;
    if (self.readsCompleteLater || (self.m_input.empty() && waitsForFirstByte)) {
        overlapped->Internal = kStatusPending;
        self.m_read = Request{overlapped, static_cast<char*>(buffer), length, nullptr};
        self.m_changed.notify_all();
        return FailWith(ERROR_IO_PENDING);
    }
    const DWORD got = self.TakeInput(static_cast<char*>(buffer), length);
    overlapped->Internal = ERROR_SUCCESS;
    overlapped->InternalHigh = got;
    if (read != nullptr) *read = got;
    ::SetEvent(overlapped->hEvent);
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::WriteFile(HANDLE, LPCVOID data, DWORD length, LPDWORD written,
                                        LPOVERLAPPED overlapped) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    DWORD error;
    if (self.Refuse(error)) return FailWith(error);
    self.m_seen.written.append(static_cast<const char*>(data), length);
    overlapped->Internal = ERROR_SUCCESS;
    overlapped->InternalHigh = length;
    if (written != nullptr) *written = length;
    ::SetEvent(overlapped->hEvent);
    return TRUE;
}

BOOL WINAPI UsbSerialStandIn::GetOverlappedResult(HANDLE, LPOVERLAPPED overlapped,
                                                  LPDWORD transferred, BOOL wait) {
    UsbSerialStandIn& self = *Current();
    std::unique_lock<std::mutex> lock(self.m_lock);
    if (overlapped->Internal == kStatusPending) {
        if (!wait) return FailWith(ERROR_IO_INCOMPLETE);
        self.m_changed.wait(lock, [&] { return overlapped->Internal != kStatusPending; });
    }
    *transferred = static_cast<DWORD>(overlapped->InternalHigh);
    const DWORD error = static_cast<DWORD>(overlapped->Internal);
    return error == ERROR_SUCCESS ? TRUE : FailWith(error);
}

BOOL WINAPI UsbSerialStandIn::CancelIoEx(HANDLE, LPOVERLAPPED overlapped) {
    UsbSerialStandIn& self = *Current();
    std::lock_guard<std::mutex> lock(self.m_lock);
    ++self.m_seen.cancels;
    if (self.m_wait.overlapped == overlapped) {
        self.Complete(self.m_wait, ERROR_OPERATION_ABORTED, 0);
        return TRUE;
    }
    if (self.m_read.overlapped == overlapped) {
        self.Complete(self.m_read, ERROR_OPERATION_ABORTED, 0);
        return TRUE;
    }
    return FailWith(ERROR_NOT_FOUND);
}
