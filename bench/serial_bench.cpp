// The receive path end to end: frames written on a pseudo-terminal's master go through the
// reader thread, the parser, the bridge and a synchronous notification to a window thread.
//
//   SerialLinkThroughput   sustained frames/s and bytes/s with the device writing flat out
//   SerialLinkLatency      one frame at a time: write to handler, median and p99 in µs
//   SerialReaderCpu        the reader thread's CPU time while the device sends RC_CHANNELS_RAW
//                          at 115200 baud line rate (384 frames/s) for 10 s, per frame written
//                          or in 1 ms USB packets; also with the handler run inline on the
//                          reader, without the hand-over to the window thread
//   PtyReadFloorCpu        the same feed read by a bare poll/FIONREAD/read loop: what one wake
//                          of a thread costs on this machine
//   SerialReaderCpuLogged  SerialReaderCpu with the link's log (--log) on, its writer thread's
//                          CPU counted with the link's
//   LinkLogRecord          one frame's line recorded in the log, as the reader records it: the
//                          cost per frame on the recording thread

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <mutex>
#include <thread>
#include <vector>

#include "FcNotifications.h"
#include "FrameBuilder.h"
#include "LinkLogEvents.h"
#include "LinkLogFile.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "NotificationTarget.h"
#include "ProcessStats.h"
#include "PseudoTerminal.h"
#include "WindowThread.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Payload;

constexpr double kLineRateBytesPerSecond = 115200.0 / 10.0;  // 8N1: 10 bits per byte

// The log file of a logged run, in the system's temporary folder; removed again after it.
std::string BenchLogPath() {
    return (std::filesystem::temp_directory_path() /
            ("orvel-serial-bench-log-" + std::to_string(::getpid()) + ".txt"))
        .string();
}

void RemoveBenchLog(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + ".1", ignored);
}

std::vector<std::uint8_t> RcFrame(std::uint16_t channel1) {
    return testing_support::BuildFrame({.msgid = MAVLINK_MSG_ID_RC_CHANNELS_RAW,
                                        .payload = Payload(MAVLINK_MSG_LEN_RC_CHANNELS_RAW)
                                                       .Put<std::uint16_t>(4, channel1)});
}

// The link as the application builds it, with a window thread whose handler reads the bridge
// (as the RC handler does) and stamps the time it ran. With Delivery::Inline the handler runs on
// the reader thread instead, which leaves out the hand-over to the window thread.
enum class Delivery { WindowThread, Inline };

class Link {
public:
    /// logged: with the link's log on, written to a temporary file.
    explicit Link(Delivery delivery = Delivery::WindowThread, bool logged = false)
        : inline_(*this), window_([this](unsigned id) { OnNotification(id); }) {
        serial_.m_pMainDlg = delivery == Delivery::Inline ? static_cast<INotificationTarget*>(&inline_)
                                                          : &window_;
        serial_.m_pBridge = &bridge_;
        const auto before = testing_support::ThreadIds();
        if (logged) {
            logPath_ = BenchLogPath();
            std::string why;
            log_ = CLinkLogFile::Open(logPath_, "serial_bench", why);
            serial_.m_pLog = log_.get();
        }
        window_.Invoke([&] { connected_ = serial_.Connect(pty_.SlavePath(), 115200, true); });
        // The reader, the thread that hands its frames to the window, and the log's writer.
        linkTids_ = testing_support::NewThreads(before, testing_support::ThreadIds());
        expectedThreads_ = logged ? 3 : 2;
        if (logged && log_ == nullptr) expectedThreads_ = 0;
    }
    ~Link() {
        window_.Invoke([&] {
            while (!serial_.Disconnect()) window_.DispatchFor(std::chrono::milliseconds(1));
        });
        if (log_ != nullptr) {
            log_.reset();
            RemoveBenchLog(logPath_);
        }
    }

    bool Ok() const { return connected_ && linkTids_.size() == expectedThreads_; }
    testing_support::PseudoTerminal& Device() { return pty_; }
    /// CPU time of the link's two threads together, ns.
    long long LinkCpuNs() const {
        long long ns = 0;
        for (const int tid : linkTids_) ns += testing_support::ThreadCpuNs(tid);
        return ns;
    }

    /// Waits until count notifications were handled; the time the last one ran.
    Clock::time_point WaitForHandled(std::uint64_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return handled_ >= count; });
        return lastHandled_;
    }

private:
    class InlineTarget final : public INotificationTarget {
    public:
        explicit InlineTarget(Link& link) : link_(link) {}
        void SendNotification(unsigned messageId) override { link_.OnNotification(messageId); }

    private:
        Link& link_;
    };

    void OnNotification(unsigned id) {
        if (id != WM_FC_RC_CHANNELS) return;
        sink_ += bridge_.m_RcRaw[0];
        const auto now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++handled_;
            lastHandled_ = now;
        }
        changed_.notify_all();
    }

    testing_support::PseudoTerminal pty_;
    CMavLinkBridge bridge_;
    std::uint64_t sink_ = 0;  // the handler's thread only
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t handled_ = 0;
    Clock::time_point lastHandled_;
    InlineTarget inline_;
    testing_support::WindowThread window_;
    CMavSerial serial_;
    bool connected_ = false;
    std::set<int> linkTids_;
    std::size_t expectedThreads_ = 2;
    std::string logPath_;
    std::unique_ptr<CLinkLogFile> log_;  // outlives serial_'s use of it: the destructor closes the port first
};

void SerialLinkThroughput(benchmark::State& state) {
    Link link;
    if (!link.Ok()) {
        state.SkipWithError("cannot connect to the pseudo-terminal");
        return;
    }
    // The device writes 64 frames (1920 bytes) per write, as fast as the link takes them.
    constexpr int kFramesPerWrite = 64;
    constexpr int kWritesPerIteration = 16;
    std::vector<std::uint8_t> burst;
    for (int i = 0; i < kFramesPerWrite; ++i) {
        const auto frame = RcFrame(static_cast<std::uint16_t>(1000 + i));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    std::uint64_t target = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kWritesPerIteration; ++i) link.Device().Write(burst);
        target += kFramesPerWrite * kWritesPerIteration;
        link.WaitForHandled(target);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto frames = static_cast<double>(target);
    state.SetItemsProcessed(static_cast<std::int64_t>(target));
    state.SetBytesProcessed(static_cast<std::int64_t>(target * 30));
    state.counters["frames/s"] = frames / seconds;
    state.counters["times_line_rate"] = frames * 30 / seconds / kLineRateBytesPerSecond;
}
BENCHMARK(SerialLinkThroughput)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void SerialLinkLatency(benchmark::State& state) {
    Link link;
    if (!link.Ok()) {
        state.SkipWithError("cannot connect to the pseudo-terminal");
        return;
    }
    const auto frame = RcFrame(1500);
    std::vector<double> latencyUs;
    std::uint64_t sent = 0;
    for (auto _ : state) {
        // An idle link: each frame goes out alone, a little after the previous one was handled.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const auto written = Clock::now();
        link.Device().Write(frame);
        const auto handled = link.WaitForHandled(++sent);
        latencyUs.push_back(std::chrono::duration<double, std::micro>(handled - written).count());
    }
    std::sort(latencyUs.begin(), latencyUs.end());
    const auto at = [&](double q) {
        return latencyUs[std::min(latencyUs.size() - 1, static_cast<std::size_t>(q * latencyUs.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = latencyUs.back();
}
BENCHMARK(SerialLinkLatency)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The device sends RC_CHANNELS_RAW frames at line rate for kFeedSeconds, chunkBytes per write:
// 30 writes each frame whole, 12 models the 1 ms packets of a USB device streaming at line rate.
constexpr double kFeedSeconds = 10.0;

std::size_t FeedAtLineRate(testing_support::PseudoTerminal& device, std::size_t chunkBytes) {
    std::vector<std::uint8_t> stream;
    const auto frames = static_cast<std::size_t>(kLineRateBytesPerSecond * kFeedSeconds / 30);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto frame = RcFrame(static_cast<std::uint16_t>(i));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const auto start = Clock::now();
    for (std::size_t offset = 0; offset < stream.size(); offset += chunkBytes) {
        const std::size_t length = std::min(chunkBytes, stream.size() - offset);
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                        static_cast<double>(offset) / kLineRateBytesPerSecond)));
        device.Write({stream.begin() + static_cast<std::ptrdiff_t>(offset),
                      stream.begin() + static_cast<std::ptrdiff_t>(offset + length)});
    }
    return frames;
}

void ReportCpu(benchmark::State& state, long long cpuNs, Clock::time_point start,
               std::size_t frames) {
    const double elapsedNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.counters["reader_cpu_%"] = 100.0 * static_cast<double>(cpuNs) / elapsedNs;
    state.counters["reader_us/frame"] = static_cast<double>(cpuNs) / 1000.0 / frames;
}

// The link's CPU while the device sends chunkBytes per write at line rate.
void MeasureReaderCpu(benchmark::State& state, Link& link, std::size_t chunkBytes) {
    if (!link.Ok()) {
        state.SkipWithError("cannot connect to the pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        const long long cpuBefore = link.LinkCpuNs();
        const auto start = Clock::now();
        const std::size_t frames = FeedAtLineRate(link.Device(), chunkBytes);
        link.WaitForHandled(frames);
        ReportCpu(state, link.LinkCpuNs() - cpuBefore, start, frames);
    }
}

// state.range(0): bytes per write; state.range(1): 1 to run the handler inline on the reader.
void SerialReaderCpu(benchmark::State& state) {
    Link link(state.range(1) == 1 ? Delivery::Inline : Delivery::WindowThread);
    MeasureReaderCpu(state, link, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(SerialReaderCpu)
    ->Args({30, 0})
    ->Args({12, 0})
    ->Args({30, 1})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
// One write per frame, the log off (0) and on (1), one after the other in the same run.
void SerialReaderCpuLogged(benchmark::State& state) {
    Link link(Delivery::WindowThread, state.range(0) == 1);
    MeasureReaderCpu(state, link, 30);
}
BENCHMARK(SerialReaderCpuLogged)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// What the reader does per frame with the log on, beyond its work without: the frame's line
// formatted and recorded. The writer thread runs meanwhile, as it does in the program.
void LinkLogRecord(benchmark::State& state) {
    const std::string path = BenchLogPath();
    std::string why;
    std::unique_ptr<CLinkLogFile> log = CLinkLogFile::Open(path, "serial_bench", why);
    if (log == nullptr) {
        state.SkipWithError(why.c_str());
        return;
    }
    unsigned seq = 0;
    for (auto _ : state) {
        char line[128];
        const std::size_t n = DescribeFrame("rx", MAVLINK_MSG_ID_RC_CHANNELS_RAW, 1, 1, seq++ & 0xFF,
                                            MAVLINK_MSG_LEN_RC_CHANNELS_RAW, line, sizeof line);
        log->Record(Clock::now(), std::string_view(line, n));
    }
    state.counters["dropped_lines"] = static_cast<double>(log->DroppedLines());
    log.reset();
    RemoveBenchLog(path);
}
BENCHMARK(LinkLogRecord);

// The platform's floor for the same feed: a thread that only waits with poll, asks FIONREAD and
// reads, with no parser, bridge or notification.
void PtyReadFloorCpu(benchmark::State& state) {
    testing_support::PseudoTerminal device;
    std::atomic<std::size_t> received{0};
    std::atomic<long long> cpuNs{0};
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        std::thread reader([&] {
            timespec t0{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
            char buffer[4096];
            while (!stop) {
                pollfd p{device.Slave(), POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0) continue;
                int queued = 0;
                if (::ioctl(device.Slave(), FIONREAD, &queued) == -1) break;
                const ssize_t n = ::read(device.Slave(), buffer, std::min<int>(queued, 4096));
                if (n > 0) received += static_cast<std::size_t>(n);
            }
            timespec t1{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
            cpuNs = (t1.tv_sec - t0.tv_sec) * 1000000000LL + (t1.tv_nsec - t0.tv_nsec);
        });
        const auto start = Clock::now();
        const std::size_t frames = FeedAtLineRate(device, static_cast<std::size_t>(state.range(0)));
        while (received < frames * 30) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto end = Clock::now();
        stop = true;
        reader.join();
        // The reader's last poll time-out after the feed is not part of the feed.
        state.counters["reader_cpu_%"] =
            100.0 * static_cast<double>(cpuNs) /
            std::chrono::duration<double, std::nano>(end - start).count();
        state.counters["reader_us/frame"] = static_cast<double>(cpuNs) / 1000.0 / frames;
    }
}
BENCHMARK(PtyReadFloorCpu)->Arg(30)->Arg(12)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
