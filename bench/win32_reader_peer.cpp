// win32_reader_peer: the serial reader of a Windows program against the controller, alone, in
// two versions doing the same work, for the CPU they cost under Wine (bench/wine_reader.sh):
//
//   plain    a reader written straight on the Windows API, as any program that reads a COM port
//            would: an overlapped ReadFile that the driver completes when bytes arrive (a read
//            interval time-out of 1 ms and no total time-out: it waits for the first byte and
//            ends at the first pause), waited on together with a stop event. (Interval and total
//            multiplier MAXDWORD with a total constant, meant to end a read at its first byte,
//            do not under Wine 8: the read waits until its buffer is full.)
//   dastrel  the library's CSerialEx2 with its reader thread, as Orvel uses it.
//
// Both open PORT at 115200 8N1 with DTR, send the connection's stream requests (the RC channels
// at RC_HZ; none with 0, the link connected and idle), each followed by a 20 ms pause as Orvel's
// are, count the bytes and the MAVLink frames received for SECONDS, stop the reader and close.
// Output: "ready" once the requests are out, then "bytes N frames M".
//
//   win32_reader_peer.exe plain|dastrel PORT SECONDS RC_HZ

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SerialEx2.h"

namespace {

// Frames counted by their length alone (MAVLink 1: 0xFE, length, four header bytes, payload,
// two checksum bytes): the work of a reader that hands the bytes on, not of a parser.
struct FrameCounter {
    std::atomic<long long> bytes{0};
    std::atomic<long long> frames{0};
    int left = 0;  // bytes of the current frame still to come; -1: its length comes next
    void Take(const char* data, int length) {
        bytes += length;
        for (int i = 0; i < length; ++i) {
            const auto byte = static_cast<std::uint8_t>(data[i]);
            if (left == -1) {
                left = byte + 6;
            } else if (left > 0) {
                if (--left == 0) ++frames;
            } else if (byte == 0xFE) {
                left = -1;
            }
        }
    }
};

std::uint16_t Crc(const std::vector<std::uint8_t>& bytes, std::size_t from, std::uint8_t extra) {
    std::uint16_t crc = 0xFFFF;
    auto step = [&](std::uint8_t b) {
        std::uint8_t t = b ^ static_cast<std::uint8_t>(crc & 0xFF);
        t ^= static_cast<std::uint8_t>(t << 4);
        crc = static_cast<std::uint16_t>((crc >> 8) ^ (t << 8) ^ (t << 3) ^ (t >> 4));
    };
    for (std::size_t i = from; i < bytes.size(); ++i) step(bytes[i]);
    step(extra);
    return crc;
}

// REQUEST_DATA_STREAM (66) to system 1: rate, target system and component, stream, start.
std::vector<std::uint8_t> StreamRequest(std::uint8_t sequence, std::uint8_t stream, int rateHz) {
    std::vector<std::uint8_t> f = {0xFE, 6, sequence, 255, 0, 66,
                                   static_cast<std::uint8_t>(rateHz & 0xFF),
                                   static_cast<std::uint8_t>(rateHz >> 8), 1, 0, stream,
                                   static_cast<std::uint8_t>(rateHz > 0 ? 1 : 0)};
    const std::uint16_t crc = Crc(f, 1, 148);
    f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    return f;
}

// The connection's stream requests: extended status 1 Hz, RC channels, raw sensors, extra 1 to 3
// and position 5 Hz.
std::vector<std::vector<std::uint8_t>> Requests(int rcHz) {
    if (rcHz <= 0) return {};
    const std::pair<std::uint8_t, int> streams[] = {{2, 1},  {3, rcHz}, {1, 5}, {10, 5},
                                                    {11, 5}, {12, 5},   {6, 5}};
    std::vector<std::vector<std::uint8_t>> frames;
    std::uint8_t sequence = 0;
    for (const auto& [stream, rate] : streams) frames.push_back(StreamRequest(sequence++, stream, rate));
    return frames;
}

void Ready() {
    std::printf("ready\n");
    std::fflush(stdout);
}

class CountingPort : public CSerialEx2 {
public:
    FrameCounter counter;
    ~CountingPort() { StopAndClose(); }

private:
    void OnDataReceived(const char* data, int length) override {
        if (data != nullptr && length > 0) counter.Take(data, length);
    }
};

int RunDastrel(const std::string& port, int seconds, int rcHz) {
    CountingPort serial;
    if (!serial.Connect(port, 115200, true)) {
        std::fprintf(stderr, "cannot open %s: error %d\n", port.c_str(),
                     static_cast<int>(serial.LastError()));
        return 1;
    }
    for (const auto& frame : Requests(rcHz)) {
        serial.WriteToPort(reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()));
        ::Sleep(20);
    }
    Ready();
    ::Sleep(static_cast<DWORD>(seconds) * 1000);
    while (!serial.Disconnect()) ::Sleep(1);
    std::printf("bytes %lld frames %lld\n", serial.counter.bytes.load(), serial.counter.frames.load());
    return 0;
}

int RunPlain(const std::string& port, int seconds, int rcHz) {
    const std::wstring path = L"\\\\.\\" + std::wstring(port.begin(), port.end());
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", port.c_str(), ::GetLastError());
        return 1;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    COMMTIMEOUTS timeouts{1, 0, 0, 0, 0};
    if (!::GetCommState(file, &dcb) || !::BuildCommDCBW(L"baud=115200 parity=N data=8 stop=1 dtr=on", &dcb) ||
        !::SetCommState(file, &dcb) || !::SetCommTimeouts(file, &timeouts) ||
        !::PurgeComm(file, PURGE_RXCLEAR | PURGE_TXCLEAR)) {
        std::fprintf(stderr, "cannot set up %s: error %lu\n", port.c_str(), ::GetLastError());
        ::CloseHandle(file);
        return 1;
    }
    const HANDLE stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    FrameCounter counter;
    std::thread reader([&] {
        const HANDLE readDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        char buffer[4096];
        for (;;) {
            OVERLAPPED overlapped{};
            overlapped.hEvent = readDone;
            ::ResetEvent(readDone);
            if (!::ReadFile(file, buffer, sizeof buffer, nullptr, &overlapped) &&
                ::GetLastError() != ERROR_IO_PENDING) {
                break;
            }
            const HANDLE handles[2] = {stop, readDone};
            const DWORD woke = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (woke != WAIT_OBJECT_0 + 1) ::CancelIoEx(file, &overlapped);
            DWORD got = 0;
            const BOOL done = ::GetOverlappedResult(file, &overlapped, &got, TRUE);
            if (done && got > 0) counter.Take(buffer, static_cast<int>(got));
            if (woke != WAIT_OBJECT_0 + 1 || !done) break;
        }
        ::CloseHandle(readDone);
    });
    const HANDLE writeDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    for (const auto& frame : Requests(rcHz)) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = writeDone;
        DWORD wrote = 0;
        if (!::WriteFile(file, frame.data(), static_cast<DWORD>(frame.size()), nullptr, &overlapped) &&
            ::GetLastError() != ERROR_IO_PENDING) {
            break;
        }
        ::GetOverlappedResult(file, &overlapped, &wrote, TRUE);
        ::Sleep(20);
    }
    Ready();
    ::Sleep(static_cast<DWORD>(seconds) * 1000);
    ::SetEvent(stop);
    reader.join();
    ::CloseHandle(writeDone);
    ::CloseHandle(stop);
    ::CloseHandle(file);
    std::printf("bytes %lld frames %lld\n", counter.bytes.load(), counter.frames.load());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 5 ? argv[1] : "";
    if (mode != "plain" && mode != "dastrel") {
        std::fprintf(stderr, "usage: win32_reader_peer plain|dastrel PORT SECONDS RC_HZ\n");
        return 2;
    }
    const int seconds = std::atoi(argv[3]);
    const int rcHz = std::atoi(argv[4]);
    return mode == "plain" ? RunPlain(argv[2], seconds, rcHz) : RunDastrel(argv[2], seconds, rcHz);
}
