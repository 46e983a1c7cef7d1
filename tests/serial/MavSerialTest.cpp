// The receive dispatch on a pseudo-terminal: bytes from the device through the reader thread,
// the parser and the bridge to synchronous notifications on a window thread.

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cstdint>
#include <vector>

#include "LinkFixture.h"

namespace {

using testing_support::Append;
using testing_support::BuildFrame;
using testing_support::LinkFixture;
using testing_support::ParamValueFrame;
using testing_support::Payload;
using testing_support::PseudoTerminal;
using testing_support::RcChannelsFrame;
using testing_support::WaitUntil;

class Dispatch : public LinkFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.IsOpen());
        ASSERT_TRUE(ConnectOnWindowThread(pty_.SlavePath()));
    }
    PseudoTerminal pty_;
};

TEST_F(Dispatch, EveryDecodedKind_RaisesItsNotificationInOrder_OthersNothing) {
    using testing_support::FrameSpec;
    const struct {
        std::vector<std::uint8_t> frame;
        unsigned notification;
    } table[] = {
        {BuildFrame({.msgid = MAVLINK_MSG_ID_SYS_STATUS,
                     .payload = Payload(MAVLINK_MSG_LEN_SYS_STATUS)}), WM_FC_SYS_STATUS},
        {BuildFrame({.msgid = MAVLINK_MSG_ID_ATTITUDE,
                     .payload = Payload(MAVLINK_MSG_LEN_ATTITUDE)}), WM_FC_ATTITUDE},
        {ParamValueFrame("FRAME", 1), WM_FC_FRAME},
        {ParamValueFrame("SHAPE", 1), WM_FC_SHAPE},
        {ParamValueFrame("KAVOVERSION", 3), WM_FC_VENDOR_VERSION},
        {ParamValueFrame("RC_TYPE", 2), WM_FC_RC_TYPE},
        {ParamValueFrame("RATE_RLL_D", 0.01f), WM_FC_RATE_RLL_D},
        {ParamValueFrame("RATE_PIT_D", 0.01f), WM_FC_RATE_PIT_D},
        {ParamValueFrame("RATE_YAW_P", 0.2f), WM_FC_RATE_YAW_P},
        {ParamValueFrame("BATT_VOLT_MULT", 10.1f), WM_FC_BATT_VOLT_MULT},
        {ParamValueFrame("FS_BATT_ENABLE", 1), WM_FC_FS_BATT_ENABLE},
        {ParamValueFrame("FS_BATT_WARNING", 10.5f), WM_FC_FS_BATT_WARNING},
        {ParamValueFrame("FS_BATT_VOLTAGE", 10.2f), WM_FC_FS_BATT_VOLTAGE},
        {ParamValueFrame("RTL_ALT", 1500), WM_FC_RTL_ALT},
        {RcChannelsFrame(1234), WM_FC_RC_CHANNELS},
        {BuildFrame({.msgid = MAVLINK_MSG_ID_STATUSTEXT,
                     .payload = Payload(MAVLINK_MSG_LEN_STATUSTEXT).PutText(1, "hello", 50)}),
         WM_FC_STATUSTEXT},
        {ParamValueFrame("MOT_SPIN_ARMED", 70), WM_FC_MOT_SPIN_ARMED},
        {ParamValueFrame("SERIAL2_PROTOCOL", 1), WM_FC_SERIAL2_PROTOCOL},
        {BuildFrame({.msgid = MAVLINK_MSG_ID_SCALED_PRESSURE,
                     .payload = Payload(MAVLINK_MSG_LEN_SCALED_PRESSURE)}), WM_FC_SCALED_PRESSURE},
        {BuildFrame({.msgid = MAVLINK_MSG_ID_GPS_RAW_INT,
                     .payload = Payload(MAVLINK_MSG_LEN_GPS_RAW_INT)}), WM_FC_GPS_RAW},
        {ParamValueFrame("FWVERSION", 110), WM_FC_FWVERSION},
    };
    // Between the decoded frames: a frame the bridge does not decode, a parameter it does not
    // know (which raises only the echo every PARAM_VALUE raises), and a frame with a broken
    // checksum (nothing).
    auto broken = RcChannelsFrame(999);
    broken.back() ^= 0x55;
    const std::vector<std::uint8_t> silent[] = {
        BuildFrame({.msgid = MAVLINK_MSG_ID_HEARTBEAT, .payload = Payload(MAVLINK_MSG_LEN_HEARTBEAT)}),
        ParamValueFrame("RTL_SPEED", 5),
        broken,
    };
    std::vector<std::uint8_t> stream;
    std::vector<unsigned> expected;
    std::size_t next = 0;
    std::size_t kinds = 0;
    for (const auto& row : table) {
        const std::size_t between = next++ % 3;
        Append(stream, silent[between]);
        if (between == 1) expected.push_back(WM_FC_PARAM_ECHO);
        Append(stream, row.frame);
        expected.push_back(row.notification);
        ++kinds;
        if (row.frame[5] == MAVLINK_MSG_ID_PARAM_VALUE) expected.push_back(WM_FC_PARAM_ECHO);
    }
    ASSERT_EQ(kinds, 21u);
    ASSERT_TRUE(pty_.Write(stream));  // one write: many frames in each chunk
    const auto echoes = static_cast<std::size_t>(std::count(expected.begin(), expected.end(), WM_FC_PARAM_ECHO));
    ASSERT_TRUE(WaitForCount(WM_FC_PARAM_ECHO, echoes));  // the last frame's echo is the last of all
    EXPECT_EQ(window_.Received(), expected);
    EXPECT_EQ(Channel1(), std::vector<std::uint16_t>{1234});
}

TEST_F(Dispatch, FrameSplitOverTwoReads_NotifiesWithTheSecondPart) {
    const auto frame = RcChannelsFrame(1701);
    const std::vector<std::uint8_t> head(frame.begin(), frame.begin() + 11);
    const std::vector<std::uint8_t> tail(frame.begin() + 11, frame.end());
    ASSERT_TRUE(pty_.Write(head));
    ASSERT_TRUE(WaitUntil([&] { return pty_.QueuedForSlave() == 0; }));  // the reader took it
    EXPECT_TRUE(window_.Received().empty());
    ASSERT_TRUE(pty_.Write(tail));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 1));
    EXPECT_EQ(Channel1(), std::vector<std::uint16_t>{1701});
}

TEST_F(Dispatch, ManyFramesAtOnce_EachHandlerSeesItsOwnFrame) {
    std::vector<std::uint8_t> stream;
    std::vector<std::uint16_t> expected;
    for (int i = 0; i < 500; ++i) {  // 15000 bytes: several chunks, frames cut at their edges
        expected.push_back(static_cast<std::uint16_t>(1000 + i));
        Append(stream, RcChannelsFrame(expected.back(), static_cast<std::uint8_t>(i)));
    }
    ASSERT_TRUE(pty_.Write(stream));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, expected.size()));
    EXPECT_EQ(Channel1(), expected);
}

TEST_F(Dispatch, Disconnect_ReaderWaitingInsideANotification_ClosesWhileTheWindowDispatches) {
    std::atomic<bool> firstDisconnect{true};
    std::atomic<bool> closed{false};
    // The window thread is busy when the first notification comes, so the reader waits inside
    // it; the window then closes the port as the main window does.
    window_.Post([&] {
        const bool parked = WaitUntil([&] { return window_.Pending() > 0; });
        firstDisconnect = serial_.Disconnect();
        while (parked && !serial_.Disconnect()) window_.DispatchFor(std::chrono::milliseconds(1));
        closed = parked;
    });
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 100; ++i) Append(stream, RcChannelsFrame(static_cast<std::uint16_t>(i)));
    ASSERT_TRUE(pty_.Write(stream));
    ASSERT_TRUE(WaitUntil([&] { return closed.load(); }));
    EXPECT_FALSE(firstDisconnect.load());
    EXPECT_FALSE(IsConnected());
    EXPECT_GE(window_.CountOf(WM_FC_RC_CHANNELS), 1u);
    EXPECT_EQ(window_.CountOf(WM_FC_LINK_LOST), 0u);
}

TEST_F(Dispatch, Connect_NotificationWaitingForThisWindow_ConnectsAndTheFrameIsHandledOnce) {
    std::atomic<bool> reconnected{false};
    std::atomic<bool> done{false};
    window_.Post([&] {
        if (!WaitUntil([&] { return window_.Pending() > 0; })) return;
        // The notification waits for this thread, which does not dispatch inside Connect; the
        // reader does not wait for it, so the port closes and opens again at once.
        reconnected = serial_.Connect(pty_.SlavePath(), 115200, true);
        while (!serial_.Disconnect()) window_.DispatchFor(std::chrono::milliseconds(1));
        done = true;
    });
    ASSERT_TRUE(pty_.Write(RcChannelsFrame(1)));
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
    EXPECT_TRUE(reconnected.load());
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(window_.CountOf(WM_FC_RC_CHANNELS), 1u);  // handled once the window dispatched

    ASSERT_TRUE(ConnectOnWindowThread(pty_.SlavePath()));
    ASSERT_TRUE(pty_.Write(RcChannelsFrame(2)));
    ASSERT_TRUE(WaitForCount(WM_FC_RC_CHANNELS, 2));
    EXPECT_EQ(Channel1(), (std::vector<std::uint16_t>{1, 2}));
}

}  // namespace
