// The Windows device of the simulated controller's link: the server end of a named pipe of this
// process, which the assistant opens by its name as it opens a COM port. Reads, writes and the
// wait for a client are overlapped, so the controller's loop never blocks on the pipe; its events
// are made once and kept while the link closes and opens again, because the loop may be waiting
// on them (without the lock) while another thread unplugs.
//
// A client that closes its end leaves the pipe broken; the next look for a peer disconnects the
// server end and waits for a client again, as a pseudo-terminal's slave can be opened again.

#include "SimLink.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

constexpr DWORD kPipeBufferBytes = 4096;

bool Fail(std::string* error, const char* what, DWORD code) {
    if (error != nullptr) *error = std::string(what) + ": Windows error " + std::to_string(code);
    return false;
}

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// One overlapped operation and whether it is in the system's hands.
struct Operation {
    HANDLE event = nullptr;  // manual-reset
    OVERLAPPED overlapped{};
    bool pending = false;

    OVERLAPPED* Begin() {
        (void)::ResetEvent(event);  // fails only on a closed handle
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event;
        pending = true;
        return &overlapped;
    }
};

}  // namespace

struct SimLink::Device {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    Operation connect;
    Operation read;
    Operation write;
    std::uint8_t readBuffer[kPipeBufferBytes] = {};
    std::vector<std::uint8_t> writeBuffer;

    bool MakeEvents(std::string* error) {
        for (Operation* op : {&connect, &read, &write}) {
            if (op->event != nullptr) continue;
            op->event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            if (op->event == nullptr) return Fail(error, "CreateEvent", ::GetLastError());
        }
        return true;
    }

    // Waits for an operation the system still holds to let go of its buffer.
    void Finish(Operation& op) {
        if (!op.pending) return;
        DWORD ignored = 0;
        (void)::CancelIoEx(pipe, &op.overlapped);  // fails when it has completed already
        (void)::GetOverlappedResult(pipe, &op.overlapped, &ignored, TRUE);
        op.pending = false;
    }

    // Whether a pending operation has completed; false while it runs, and with failure set (to
    // the error, or ERROR_SUCCESS) once it has ended.
    bool Completed(Operation& op, DWORD& transferred, DWORD& failure) {
        failure = ERROR_SUCCESS;
        if (::GetOverlappedResult(pipe, &op.overlapped, &transferred, FALSE)) {
            op.pending = false;
            return true;
        }
        failure = ::GetLastError();
        if (failure == ERROR_IO_INCOMPLETE) return false;
        op.pending = false;
        return true;
    }
};

SimWake::~SimWake() {
    if (m_handle != kNone) (void)::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

bool SimWake::Create(std::string* error) {
    if (m_handle != kNone) return true;
    // Auto-reset: the wait that sees it consumes it.
    const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (event == nullptr) return Fail(error, "CreateEvent", ::GetLastError());
    m_handle = reinterpret_cast<std::intptr_t>(event);
    return true;
}

void SimWake::Set() const {
    // Fails only on a closed handle, which no loop waits on.
    if (m_handle != kNone) (void)::SetEvent(reinterpret_cast<HANDLE>(m_handle));
}

SimLink::SimLink(Options options) : m_options(std::move(options)), m_device(new Device) {}

SimLink::~SimLink() {
    Close();
    for (Operation* op : {&m_device->connect, &m_device->read, &m_device->write})
        if (op->event != nullptr) (void)::CloseHandle(op->event);
}

bool SimLink::IsOpen() const { return m_device->pipe != INVALID_HANDLE_VALUE; }

namespace {

// Waits for a client. A client that came between the pipe's making and this call is there
// already (ERROR_PIPE_CONNECTED); one that came and went leaves the pipe to be disconnected
// first (ERROR_NO_DATA), which the next look for a peer does.
bool BeginConnect(HANDLE pipe, Operation& connect) {
    OVERLAPPED* overlapped = connect.Begin();
    if (::ConnectNamedPipe(pipe, overlapped)) {
        connect.pending = false;
        return true;
    }
    const DWORD failure = ::GetLastError();
    if (failure == ERROR_IO_PENDING) return false;
    connect.pending = false;
    return failure == ERROR_PIPE_CONNECTED;
}

}  // namespace

bool SimLink::OpenDevice(std::string* error) {
    Close();
    if (!m_device->MakeEvents(error)) return false;
    static std::atomic<unsigned> opened{0};
    const std::string name = "\\\\.\\pipe\\orvel-sim-" + std::to_string(::GetCurrentProcessId()) +
                             "-" + std::to_string(++opened);
    // One instance, made first by this process (nobody else's pipe of the name is taken over),
    // for local clients only; bytes as they come, like a serial line.
    const HANDLE pipe = ::CreateNamedPipeW(
        Widen(name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
        kPipeBufferBytes, kPipeBufferBytes, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return Fail(error, "CreateNamedPipe", ::GetLastError());
    m_device->pipe = pipe;
    m_slavePath = name;
    m_peerPresent = BeginConnect(pipe, m_device->connect);
    return true;
}

void SimLink::Close() {
    CloseDevice();
    m_slavePath.clear();
    m_peerPresent = false;
    Discard();
}

void SimLink::CloseDevice() {
    Device& device = *m_device;
    if (device.pipe == INVALID_HANDLE_VALUE) return;
    for (Operation* op : {&device.connect, &device.read, &device.write}) device.Finish(*op);
    (void)::CloseHandle(device.pipe);  // nothing to do about a failing close of a pipe we give up
    device.pipe = INVALID_HANDLE_VALUE;
}

void SimLink::RefreshPeer() {
    Device& device = *m_device;
    if (device.pipe == INVALID_HANDLE_VALUE || m_peerPresent) return;
    if (device.connect.pending) {
        DWORD ignored = 0;
        DWORD failure = ERROR_SUCCESS;
        if (!device.Completed(device.connect, ignored, failure)) return;
        if (failure == ERROR_SUCCESS || failure == ERROR_PIPE_CONNECTED) {
            m_peerPresent = true;
            return;
        }
    }
    // The client has gone (or came and went): let go of its side and wait for the next one.
    device.Finish(device.read);
    device.Finish(device.write);
    (void)::DisconnectNamedPipe(device.pipe);  // fails when no client was ever there
    m_peerPresent = BeginConnect(device.pipe, device.connect);
}

bool SimLink::SuspendOutput(bool) { return false; }  // a pipe has no flow control to hold

namespace {

void Add(SimLink::WaitSet& set, HANDLE event) {
    if (set.count < SimLink::WaitSet::kMax)
        set.object[set.count++] = reinterpret_cast<std::intptr_t>(event);
}

// Starts a read of what the client sends; false when the client has gone.
bool BeginRead(HANDLE pipe, Operation& read, std::uint8_t* buffer) {
    // Completed at once or pending, the result is taken from the operation in Read.
    if (::ReadFile(pipe, buffer, kPipeBufferBytes, nullptr, read.Begin())) return true;
    if (::GetLastError() == ERROR_IO_PENDING) return true;
    read.pending = false;
    return false;
}

}  // namespace

void SimLink::PrepareWait(WaitSet& set, std::int64_t) {
    Device& device = *m_device;
    if (device.pipe == INVALID_HANDLE_VALUE) return;
    if (!m_peerPresent) {
        if (device.connect.pending) Add(set, device.connect.event);
        return;
    }
    if (!device.read.pending && !BeginRead(device.pipe, device.read, device.readBuffer)) {
        m_peerPresent = false;
        return;
    }
    Add(set, device.read.event);
    if (device.write.pending) Add(set, device.write.event);
}

void SimLink::Wait(WaitSet& set, const SimWake& wake, int timeoutMs) {
    HANDLE handles[1 + WaitSet::kMax] = {reinterpret_cast<HANDLE>(wake.m_handle)};
    for (int i = 0; i < set.count; ++i) handles[1 + i] = reinterpret_cast<HANDLE>(set.object[i]);
    // A wake-up stands first, so it wins over input. Each event outlives the wait (see above).
    (void)::WaitForMultipleObjects(static_cast<DWORD>(1 + set.count), handles, FALSE,
                                   static_cast<DWORD>(timeoutMs));
}

bool SimLink::TakeWaitResult(const WaitSet&) {
    Device& device = *m_device;
    if (device.pipe == INVALID_HANDLE_VALUE) return false;
    if (!m_peerPresent) {
        RefreshPeer();
        return false;
    }
    if (device.write.pending) {
        DWORD ignored = 0;
        DWORD failure = ERROR_SUCCESS;
        if (device.Completed(device.write, ignored, failure) && failure != ERROR_SUCCESS)
            m_peerPresent = false;
    }
    return m_peerPresent && device.read.pending;
}

SimLink::ReadResult SimLink::Read(std::vector<std::uint8_t>& out) {
    Device& device = *m_device;
    if (device.pipe == INVALID_HANDLE_VALUE || !m_peerPresent) return ReadResult::PeerAbsent;
    ReadResult result = ReadResult::Nothing;
    if (!device.read.pending && !BeginRead(device.pipe, device.read, device.readBuffer)) {
        m_peerPresent = false;
        return ReadResult::PeerAbsent;
    }
    while (device.read.pending) {
        DWORD got = 0;
        DWORD failure = ERROR_SUCCESS;
        if (!device.Completed(device.read, got, failure)) break;
        if (failure != ERROR_SUCCESS && failure != ERROR_MORE_DATA) {
            m_peerPresent = false;  // ERROR_BROKEN_PIPE: the client closed its end
            return result == ReadResult::Data ? result : ReadResult::PeerAbsent;
        }
        if (got == 0) break;  // nothing came after all; the next pass starts a read again
        out.insert(out.end(), device.readBuffer, device.readBuffer + got);
        result = ReadResult::Data;
        if (!BeginRead(device.pipe, device.read, device.readBuffer)) {
            m_peerPresent = false;
            break;
        }
    }
    return result;
}

std::size_t SimLink::WriteSome(const std::uint8_t* bytes, std::size_t length) {
    Device& device = *m_device;
    if (device.write.pending) {
        DWORD ignored = 0;
        DWORD failure = ERROR_SUCCESS;
        if (!device.Completed(device.write, ignored, failure)) return 0;  // still on its way
        if (failure != ERROR_SUCCESS) {
            m_peerPresent = false;
            return 0;
        }
    }
    // The bytes are the system's once handed over: they count as written, as bytes a
    // terminal's buffer took do.
    const std::size_t count = std::min<std::size_t>(length, kPipeBufferBytes);
    device.writeBuffer.assign(bytes, bytes + count);
    if (::WriteFile(device.pipe, device.writeBuffer.data(), static_cast<DWORD>(count), nullptr,
                    device.write.Begin()) ||
        ::GetLastError() == ERROR_IO_PENDING) {
        return count;
    }
    device.write.pending = false;
    m_peerPresent = false;  // ERROR_NO_DATA or ERROR_BROKEN_PIPE: the client has gone
    return 0;
}
