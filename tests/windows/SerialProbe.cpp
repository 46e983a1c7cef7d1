// serial_probe.exe: the Windows serial port (CSerialEx2 on the Win32 backend) driven from the
// command line, for the tests on the Linux side that hold the other end of the port (a
// pseudo-terminal linked into the Wine prefix as a COM port) and check what crossed it.
//
//   serial_probe COMn receive N   read N bytes with the reader thread and check the pattern
//   serial_probe COMn send N      write N bytes of the pattern in frames of 263 bytes
//   serial_probe COMn hold        stay connected until the other end sends 'q' or hangs up
//   serial_probe COMn poll N      read N bytes with ReadFromPort (no reader thread)
//   serial_probe list -           the system's ports, a device, a tab and its name a line
//
// Every mode prints "ready" once connected (with the process's threads then), then one line a
// result (receive also the process's CPU time while it waited), and last the threads and
// handles of the process before Connect and after Disconnect ("threads 1 1", "handles 7 7").

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SerialEx2.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint8_t PatternByte(std::size_t i) { return static_cast<std::uint8_t>((i * 131 + i / 251) & 0xFF); }

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

int ThreadCount() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    if (::Thread32First(snapshot, &entry)) {
        do {
            if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) ++count;
        } while (::Thread32Next(snapshot, &entry));
    }
    ::CloseHandle(snapshot);
    return count;
}

// The process's handles, from the system's handle table (GetProcessHandleCount answers 0 under
// Wine; the table is there on both).
int HandleCount() {
    struct Entry {
        USHORT process;
        USHORT creatorBackTraceIndex;
        UCHAR objectType;
        UCHAR flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct Table {
        ULONG count;
        Entry entries[1];
    };
    using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return -1;
    std::vector<unsigned char> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const LONG status = query(16 /* SystemHandleInformation */, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) {
            const auto* table = reinterpret_cast<const Table*>(buffer.data());
            int count = 0;
            for (ULONG i = 0; i < table->count; ++i)
                if (table->entries[i].process == static_cast<USHORT>(::GetCurrentProcessId())) ++count;
            return count;
        }
        buffer.resize(buffer.size() * 2);
    }
    return -1;
}

// User and kernel time of the whole process, in ms.
long long ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;  // 100 ns units
}

class Probe final : public CSerialEx2 {
public:
    ~Probe() { StopAndClose(); }

    std::atomic<std::size_t> received{0};
    std::atomic<long long> mismatchAt{-1};
    std::atomic<int> lost{0};
    std::atomic<bool> quit{false};

private:
    void OnDataReceived(const char* data, int length) override {
        if (length == kLinkLost) {
            lost.fetch_add(1);
            return;
        }
        std::size_t at = received.load();
        for (int i = 0; i < length; ++i, ++at) {
            if (mode == 'q') {
                if (data[i] == 'q') quit.store(true);
            } else if (static_cast<std::uint8_t>(data[i]) != PatternByte(at) && mismatchAt.load() < 0) {
                mismatchAt.store(static_cast<long long>(at));
            }
        }
        received.store(at);
    }

public:
    char mode = 'p';  // 'p' pattern, 'q' waits for a 'q'
};

const char* ErrorName(SerialError e) {
    switch (e) {
    case SerialError::None: return "None";
    case SerialError::NotFound: return "NotFound";
    case SerialError::PermissionDenied: return "PermissionDenied";
    case SerialError::Busy: return "Busy";
    case SerialError::NotSerial: return "NotSerial";
    case SerialError::UnsupportedSetting: return "UnsupportedSetting";
    case SerialError::DeviceGone: return "DeviceGone";
    case SerialError::NotOpen: return "NotOpen";
    case SerialError::StillClosing: return "StillClosing";
    case SerialError::Timeout: return "Timeout";
    case SerialError::InvalidArgument: return "InvalidArgument";
    case SerialError::Other: return "Other";
    }
    return "?";
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: serial_probe COMn receive|send|hold|poll [N]\n");
        return 2;
    }
    (void)_setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n", as the test reads them
    const std::string port = argv[1];
    const std::string mode = argv[2];
    if (port == "list") {  // serial_probe list -: the system's ports, as --list-ports prints them
        for (const SerialPortInfo& info : CSerialEx2::ListSerialPorts())
            Say(info.device + "\t" + info.displayName);
        return 0;
    }
    const std::size_t count = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0;
    // The first connection makes what the process keeps for later ones (Wine's and the thread
    // library's own objects); what one connection leaves is measured from after a first one.
    {
        Probe warmUp;
        if (warmUp.Connect(port, 115200, true)) {
            while (!warmUp.Disconnect()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const int threadsBefore = ThreadCount();
    const int handlesBefore = HandleCount();
    {
        Probe probe;
        probe.mode = mode == "hold" ? 'q' : 'p';
        if (!probe.Connect(port, 115200, mode != "poll")) {
            Say(std::string("connect failed ") + ErrorName(probe.LastError()));
            return 1;
        }
        Say("ready; threads while connected " + std::to_string(ThreadCount()));
        const auto start = Clock::now();
        if (mode == "receive") {
            const long long cpuBefore = ProcessCpuMs();
            while (probe.received.load() < count && probe.lost.load() == 0 && MsSince(start) < 60000)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const long long elapsed = MsSince(start);
            Say("received " + std::to_string(probe.received.load()) + " mismatch " +
                std::to_string(probe.mismatchAt.load()) + " lost " + std::to_string(probe.lost.load()));
            Say("cpu " + std::to_string(ProcessCpuMs() - cpuBefore) + " ms in " +
                std::to_string(elapsed) + " ms");
        } else if (mode == "send") {
            std::vector<char> bytes(count);
            for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(PatternByte(i));
            std::size_t sent = 0;
            bool ok = true;
            while (sent < count && ok) {
                const int length = static_cast<int>(std::min<std::size_t>(263, count - sent));
                const auto before = Clock::now();
                ok = probe.WriteToPort(bytes.data() + sent, length);
                if (!ok) {
                    Say(std::string("write failed ") + ErrorName(probe.LastError()) + " after " +
                        std::to_string(MsSince(before)) + " ms");
                    const auto again = Clock::now();
                    const bool second = probe.WriteToPort(bytes.data(), 1);
                    Say(std::string("next write ") + (second ? "ok" : ErrorName(probe.LastError())) +
                        " after " + std::to_string(MsSince(again)) + " ms");
                }
                if (ok) sent += static_cast<std::size_t>(length);
            }
            Say("sent " + std::to_string(sent));
        } else if (mode == "hold") {
            while (!probe.quit.load() && probe.lost.load() == 0 && MsSince(start) < 60000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // A hang-up is told once: wait a little to see that no second one comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Say("lost " + std::to_string(probe.lost.load()) + " after " + std::to_string(MsSince(start)) +
                " ms");
        } else if (mode == "poll") {
            std::vector<char> buffer(4096);
            std::size_t got = 0;
            long long mismatch = -1;
            int last = 0;
            while (got < count && MsSince(start) < 60000) {
                last = probe.ReadFromPort(buffer.data(), static_cast<int>(buffer.size()));
                if (last < 0) break;
                for (int i = 0; i < last; ++i, ++got)
                    if (static_cast<std::uint8_t>(buffer[i]) != PatternByte(got) && mismatch < 0)
                        mismatch = static_cast<long long>(got);
            }
            Say("polled " + std::to_string(got) + " mismatch " + std::to_string(mismatch));
            const auto wait = Clock::now();
            last = probe.ReadFromPort(buffer.data(), static_cast<int>(buffer.size()));
            Say("then " + std::to_string(last) + " " + ErrorName(probe.LastError()) + " after " +
                std::to_string(MsSince(wait)) + " ms");
        } else {
            Say("unknown mode " + mode);
            return 2;
        }
        const auto closing = Clock::now();
        while (!probe.Disconnect()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Say("closed in " + std::to_string(MsSince(closing)) + " ms");
    }
    Say("threads " + std::to_string(threadsBefore) + " " + std::to_string(ThreadCount()));
    Say("handles " + std::to_string(handlesBefore) + " " + std::to_string(HandleCount()));
    return 0;
}
