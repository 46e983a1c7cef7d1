// The hand-over from the reader to the thread that delivers frames to the window: order, a full
// queue that holds the producer until the window has taken one, dropping what was not yet
// handed on, and a stopped relay taking nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "FrameRelay.h"

namespace {

using namespace std::chrono_literals;

template <typename Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

CFrameRelay::Item FrameNumbered(std::uint8_t seq) {
    CFrameRelay::Item item{};
    item.frame.seq = seq;
    return item;
}

// A window that takes a delivery only when the test lets it.
struct GatedWindow {
    std::atomic<bool> open{true};
    std::atomic<int> waiting{0};
    std::vector<int> seen;  // delivery thread only, read once it is idle
    std::atomic<int> delivered{0};
    std::atomic<bool> lostSeen{false};

    void Take(const CFrameRelay::Item& item) {
        ++waiting;
        while (!open.load()) std::this_thread::sleep_for(100us);
        --waiting;
        if (item.linkLost) lostSeen = true;
        else seen.push_back(item.frame.seq);
        ++delivered;
    }
};

TEST(FrameRelay, DeliversInOrder_AndAFullQueueHoldsTheProducerUntilTheWindowTakesOne) {
    GatedWindow window;
    window.open = false;
    CFrameRelay relay([&](const CFrameRelay::Item& item) { window.Take(item); });
    ASSERT_TRUE(relay.Start());
    std::atomic<std::size_t> pushed{0};
    const std::size_t total = CFrameRelay::kCapacity + 10;
    std::thread producer([&] {
        for (std::size_t i = 0; i < total; ++i) {
            relay.Push(FrameNumbered(static_cast<std::uint8_t>(i)));
            ++pushed;
        }
    });
    // The window holds the first frame, which keeps its place until handled: the queue is full
    // and the producer waits.
    const bool filled = WaitFor([&] { return pushed.load() == CFrameRelay::kCapacity; });
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(filled);
    EXPECT_EQ(pushed.load(), CFrameRelay::kCapacity);
    EXPECT_FALSE(relay.Idle());
    window.open = true;
    producer.join();
    ASSERT_TRUE(WaitFor([&] { return relay.Idle(); }));
    ASSERT_EQ(window.seen.size(), total);
    for (std::size_t i = 0; i < total; ++i) EXPECT_EQ(window.seen[i], static_cast<int>(i % 256)) << i;
}

TEST(FrameRelay, Discard_DropsWhatWaits_TheFrameInTheWindowsHandsFinishes) {
    GatedWindow window;
    window.open = false;
    CFrameRelay relay([&](const CFrameRelay::Item& item) { window.Take(item); });
    ASSERT_TRUE(relay.Start());
    for (std::uint8_t i = 0; i < 5; ++i) relay.Push(FrameNumbered(i));
    ASSERT_TRUE(WaitFor([&] { return window.waiting.load() == 1; }));
    relay.Discard();
    EXPECT_FALSE(relay.Idle()) << "frame 0 is still being handled";
    window.open = true;
    ASSERT_TRUE(WaitFor([&] { return relay.Idle(); }));
    EXPECT_EQ(window.seen, std::vector<int>{0});
    relay.Push(FrameNumbered(9));  // what comes after the discard is delivered
    ASSERT_TRUE(WaitFor([&] { return window.delivered.load() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return relay.Idle(); }));
    EXPECT_EQ(window.seen, (std::vector<int>{0, 9}));
}

TEST(FrameRelay, AHangUpIsDeliveredInItsPlace_AndAfterStopNothingIsTakenUntilStart) {
    GatedWindow window;
    CFrameRelay relay([&](const CFrameRelay::Item& item) { window.Take(item); });
    relay.Push(FrameNumbered(1));  // not started: nothing would take it
    ASSERT_TRUE(relay.Start());
    relay.Push(FrameNumbered(2));
    CFrameRelay::Item lost{};
    lost.linkLost = true;
    relay.Push(lost);
    ASSERT_TRUE(WaitFor([&] { return window.lostSeen.load(); }));
    EXPECT_EQ(window.seen, std::vector<int>{2});
    relay.Stop();
    relay.Push(FrameNumbered(3));  // stopped: dropped
    ASSERT_TRUE(relay.Start());
    relay.Push(FrameNumbered(4));
    ASSERT_TRUE(WaitFor([&] { return window.delivered.load() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return relay.Idle(); }));
    relay.Stop();
    EXPECT_EQ(window.seen, (std::vector<int>{2, 4}));
}

}  // namespace
