// A device that goes away while connected (USB cable pulled): the reader stops without spinning,
// the window learns it once, and the port can be closed and opened again.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LinkFixture.h"

namespace {

using testing_support::LinkFixture;
using testing_support::NewThreads;
using testing_support::OpenDescriptorCount;
using testing_support::ParamValueFrame;
using testing_support::PseudoTerminal;
using testing_support::RcChannelsFrame;
using testing_support::ThreadCount;
using testing_support::ThreadCpuNs;
using testing_support::ThreadExists;
using testing_support::ThreadIds;
using testing_support::WaitUntil;

class Unplug : public LinkFixture {
protected:
    // As the main window does: show the link as lost, and close the port once the handler has
    // returned (the reader is waiting for the handler).
    void OnNotification(unsigned id) override {
        LinkFixture::OnNotification(id);
        if (id == WM_FC_LINK_LOST && closeOnLinkLost_) {
            window_.Post([this] {
                while (!serial_.Disconnect()) window_.DispatchFor(std::chrono::milliseconds(1));
            });
        }
    }

    // One connection that receives a frame and then loses its device.
    void ConnectReceiveAndUnplug(PseudoTerminal& pty, bool hangUp, std::size_t round) {
        ASSERT_TRUE(ConnectOnWindowThread(pty.SlavePath()));
        ASSERT_TRUE(pty.Write(RcChannelsFrame(static_cast<std::uint16_t>(round))));
        ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, round + 1));
        if (hangUp) {
            ASSERT_TRUE(pty.HangUpSlave());
        } else {
            pty.CloseMaster();
        }
        ASSERT_TRUE(WaitForCount(WM_FC_LINK_LOST, round + 1));
    }

    bool closeOnLinkLost_ = true;  // window thread reads it; set before connecting
};

TEST_F(Unplug, MasterClosed_ReaderStopsIdleAndReportsOnce_ThenANewDeviceConnects) {
    closeOnLinkLost_ = false;
    auto pty = std::make_unique<PseudoTerminal>();
    ASSERT_TRUE(pty->IsOpen());
    const auto before = ThreadIds();
    ASSERT_TRUE(ConnectOnWindowThread(pty->SlavePath()));
    // The link's two threads: the reader and the one that hands its frames to the window.
    const std::set<int> link = NewThreads(before, ThreadIds());
    ASSERT_EQ(link.size(), 2u);
    ASSERT_TRUE(pty->Write(RcChannelsFrame(1100)));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 1));

    pty->CloseMaster();
    ASSERT_TRUE(WaitForCount(WM_FC_LINK_LOST, 1));

    // The hung-up device reports itself at every wait: a reader that kept waiting would spin.
    const auto cpu = [&] {
        long long ns = 0;
        for (const int id : link)
            if (ThreadExists(id)) ns += ThreadCpuNs(id);
        return ns;
    };
    const long long cpuBefore = cpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(cpu() - cpuBefore, 20'000'000) << "the link used CPU after the hang-up, ns";
    // The reader ends by itself; the other waits, idle, for the owner to close the port.
    const auto running = [&] {
        std::size_t count = 0;
        for (const int id : link) count += ThreadExists(id) ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(WaitUntil([&] { return running() == 1; }));
    EXPECT_EQ(window_.CountOf(WM_FC_LINK_LOST), 1u);
    EXPECT_TRUE(IsConnected());  // nothing closes the port but its owner

    CloseOnWindowThread();
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(running(), 0u);
    pty = std::make_unique<PseudoTerminal>();  // the device comes back under another name
    ASSERT_TRUE(pty->IsOpen());
    ASSERT_TRUE(ConnectOnWindowThread(pty->SlavePath()));
    ASSERT_TRUE(pty->Write(RcChannelsFrame(1200)));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 2));
    EXPECT_EQ(Channel1(), (std::vector<std::uint16_t>{1100, 1200}));
    EXPECT_EQ(window_.CountOf(WM_FC_LINK_LOST), 1u);
}

TEST_F(Unplug, SlaveHungUp_WindowClosesThePortAndTheSameDeviceConnectsAgain) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    ConnectReceiveAndUnplug(pty, true, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsConnected(); }));

    ASSERT_TRUE(ConnectOnWindowThread(pty.SlavePath()));
    ASSERT_TRUE(pty.Write(RcChannelsFrame(1300)));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 2));
    EXPECT_EQ(Channel1(), (std::vector<std::uint16_t>{0, 1300}));
    EXPECT_EQ(window_.CountOf(WM_FC_LINK_LOST), 1u);
    bool wrote = false;
    window_.Invoke([&] { wrote = serial_.WriteToPort("up", 2); });
    EXPECT_TRUE(wrote);
    const auto got = pty.Read(2);
    EXPECT_EQ(std::string(got.begin(), got.end()), "up");
}

TEST_F(Unplug, FrameCutByTheHangUp_DoesNotSwallowTheNextConnectionsAnswers) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(ConnectOnWindowThread(pty.SlavePath()));
    // A frame, then the first 40 bytes of a frame of the longest payload; then the cable is
    // pulled. The whole frame's notification shows that the bytes have reached the link.
    const std::vector<std::uint8_t> longFrame = testing_support::BuildFrame(
        {.msgid = MAVLINK_MSG_ID_STATUSTEXT, .payload = testing_support::Payload(255)});
    std::vector<std::uint8_t> bytes = RcChannelsFrame(1100);
    bytes.insert(bytes.end(), longFrame.begin(), longFrame.begin() + 40);
    ASSERT_TRUE(pty.Write(bytes));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 1));
    ASSERT_TRUE(WaitUntil([&] { return pty.QueuedForSlave() == 0; }));
    ASSERT_TRUE(pty.HangUpSlave());
    ASSERT_TRUE(WaitForCount(WM_FC_LINK_LOST, 1));
    ASSERT_TRUE(WaitUntil([&] { return !IsConnected(); }));

    // Plugged in again: every answer to the twelve requests arrives.
    ASSERT_TRUE(ConnectOnWindowThread(pty.SlavePath()));
    std::vector<std::uint8_t> answers;
    for (int i = 0; i < 12; ++i)
        testing_support::Append(answers, ParamValueFrame("RTL_ALT", 100.0f * static_cast<float>(i)));
    ASSERT_TRUE(pty.Write(answers));
    EXPECT_TRUE(WaitForCount(WM_FC_RTL_ALT, 12)) << window_.CountOf(WM_FC_RTL_ALT);
}

TEST_F(Unplug, TwoHundredCycles_LeaveDescriptorsAndThreadsAsTheyWere) {
    const int descriptors = OpenDescriptorCount();
    const int threads = ThreadCount();
    for (std::size_t round = 0; round < 200; ++round) {
        PseudoTerminal pty;
        ASSERT_TRUE(pty.IsOpen());
        ConnectReceiveAndUnplug(pty, round % 2 == 1, round);
        ASSERT_TRUE(WaitUntil([&] { return !IsConnected(); })) << round;
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // The port shows closed before the window thread has ended the link's delivery thread.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threads; })) << ThreadCount();
    EXPECT_EQ(window_.CountOf(WM_FC_LINK_LOST), 200u);
}

}  // namespace
