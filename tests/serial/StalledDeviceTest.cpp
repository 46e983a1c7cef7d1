// A device that stops taking bytes (firmware wedged with its USB endpoint still there, played by
// stopping the terminal's output on the device side) or takes them only now and then, and a
// device that hangs up under a port read without a reader thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessStats.h"
#include "PseudoTerminal.h"
#include "SerialEx2.h"
#include "StoppedOutput.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::PseudoTerminal;
using testing_support::StoppedOutput;

class QuietPort final : public CSerialEx2 {
public:
    ~QuietPort() { StopAndClose(); }

private:
    void OnDataReceived(const char*, int) override {}
};

enum class Device { Stopped, Trickling };

struct StallCase {
    const char* what;
    Device device;
    bool overlapped;
};

// The device side of the terminal: stopped output, or one block taken every 500 ms.
class SlowDevice {
public:
    SlowDevice(PseudoTerminal& pty, Device kind) : pty_(pty), kind_(kind) {
        if (kind_ == Device::Stopped) {
            stopped_ = std::make_unique<StoppedOutput>(pty_.SlavePath());
        } else {
            trickle_ = std::thread([this] {
                while (!end_.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    received_ += pty_.Read(4096, std::chrono::milliseconds(50)).size();
                }
            });
        }
    }
    ~SlowDevice() { Resume(); }

    bool Ready() const { return kind_ == Device::Trickling || stopped_->Stopped(); }

    /// The device reads again; returns the bytes the trickle took meanwhile.
    std::size_t Resume() {
        stopped_.reset();
        end_.store(true);
        if (trickle_.joinable()) trickle_.join();
        return received_;
    }

private:
    PseudoTerminal& pty_;
    Device kind_;
    std::unique_ptr<StoppedOutput> stopped_;
    std::atomic<bool> end_{false};
    std::thread trickle_;
    std::size_t received_ = 0;  // trickle thread until joined
};

class StalledDevice : public ::testing::TestWithParam<StallCase> {
protected:
    PseudoTerminal pty_;
    QuietPort port_;
};

TEST_P(StalledDevice, OneWrite_EndsWithinItsLimit_AndTheCutStreamTakesNothingMore) {
    const StallCase c = GetParam();
    ASSERT_TRUE(pty_.IsOpen());
    SlowDevice device(pty_, c.device);  // first: the port's exclusive use keeps others out
    ASSERT_TRUE(device.Ready());
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, c.overlapped));

    // Far more than the terminal buffers, so that the trickle alone would take minutes.
    const std::vector<char> message(1 << 20, 'm');
    const auto start = Clock::now();
    auto write = std::async(std::launch::async, [&] {
        return port_.WriteToPort(message.data(), static_cast<int>(message.size()));
    });
    if (write.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        device.Resume();  // lets a write that waits without a limit end, so the test can fail
        pty_.Read(message.size(), std::chrono::seconds(5));
        FAIL() << "WriteToPort was still waiting after 10 s";
    }
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_FALSE(write.get());
    EXPECT_EQ(port_.LastError(), SerialError::Timeout);
    EXPECT_GE(elapsedMs, CSerialEx2::kWriteTimeoutMs - 50);
    EXPECT_LT(elapsedMs, CSerialEx2::kWriteTimeoutMs + 1000);

    // Nothing more is written after the cut message, and nothing waits: the next frame would
    // only continue the part the device got.
    const auto next = Clock::now();
    EXPECT_FALSE(port_.WriteToPort("next", 4));
    EXPECT_EQ(port_.LastError(), SerialError::Timeout);
    EXPECT_LT(Clock::now() - next, std::chrono::milliseconds(100));
    const std::size_t trickled = device.Resume();
    const std::size_t flushed = pty_.Read(message.size(), std::chrono::milliseconds(300)).size();
    EXPECT_LT(trickled + flushed, message.size());
    EXPECT_TRUE(port_.IsConnected());  // the owner closes it

    // Connecting again starts a clean stream.
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, c.overlapped));
    pty_.Read(message.size(), std::chrono::milliseconds(100));  // what the close left
    EXPECT_TRUE(port_.WriteToPort("again", 5));
    const auto again = pty_.Read(5);
    EXPECT_EQ(std::string(again.begin(), again.end()), "again");
    ASSERT_TRUE(testing_support::WaitUntil([&] { return port_.Disconnect(); }));
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutReader, StalledDevice,
    ::testing::Values(StallCase{"StoppedWithReader", Device::Stopped, true},
                      StallCase{"StoppedWithoutReader", Device::Stopped, false},
                      StallCase{"TricklingWithReader", Device::Trickling, true},
                      StallCase{"TricklingWithoutReader", Device::Trickling, false}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return info.param.what; });

TEST(ReadFromPortAfterHangUp, ReportsTheLossAtEveryCall_SoAReadLoopEnds) {
    for (const bool closeMaster : {true, false}) {
        SCOPED_TRACE(closeMaster ? "master closed" : "terminal hung up");
        PseudoTerminal pty;
        ASSERT_TRUE(pty.IsOpen());
        QuietPort port;
        ASSERT_TRUE(port.Connect(pty.SlavePath(), 115200, false));
        char buffer[16];
        ASSERT_TRUE(pty.Write({'h', 'i'}));
        EXPECT_EQ(port.ReadFromPort(buffer, sizeof buffer), 2);
        if (closeMaster) {
            pty.CloseMaster();
        } else {
            ASSERT_TRUE(pty.HangUpSlave());
        }

        // A caller's loop: read until the port reports a failure.
        int calls = 0;
        while (port.ReadFromPort(buffer, sizeof buffer) >= 0 && calls < 50) ++calls;
        EXPECT_EQ(calls, 0);
        for (int again = 0; again < 3; ++again) {
            const auto start = Clock::now();
            EXPECT_EQ(port.ReadFromPort(buffer, sizeof buffer), -1);
            EXPECT_EQ(port.LastError(), SerialError::DeviceGone);
            EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));  // not the 1 s wait
        }
        EXPECT_TRUE(port.Disconnect());
    }
}

}  // namespace
