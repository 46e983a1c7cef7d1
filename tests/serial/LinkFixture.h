#pragma once
// The application's receive path on a pseudo-terminal: a CMavSerial whose owner is a window
// thread, with a bridge, and frames the test sends as the flight controller.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FcNotifications.h"
#include "FrameBuilder.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "ProcessStats.h"
#include "PseudoTerminal.h"
#include "WindowThread.h"

namespace testing_support {

inline std::vector<std::uint8_t> RcChannelsFrame(std::uint16_t channel1, std::uint8_t seq = 0) {
    return BuildFrame({.msgid = MAVLINK_MSG_ID_RC_CHANNELS_RAW,
                       .payload = Payload(MAVLINK_MSG_LEN_RC_CHANNELS_RAW)
                                      .Put<std::uint16_t>(4, channel1)
                                      .Put<std::uint16_t>(6, 1500),
                       .seq = seq});
}

inline std::vector<std::uint8_t> ParamValueFrame(const char* name, float value) {
    return BuildFrame({.msgid = MAVLINK_MSG_ID_PARAM_VALUE,
                       .payload = Payload(MAVLINK_MSG_LEN_PARAM_VALUE)
                                      .Put<float>(0, value)
                                      .PutText(8, name, kMavlinkParamIdLength)
                                      .Put<std::uint8_t>(24, MAV_PARAM_TYPE_REAL32)});
}

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture() : window_([this](unsigned id) { OnNotification(id); }) {
        serial_.m_pMainDlg = &window_;
        serial_.m_pBridge = &bridge_;
    }

    // Before any destructor runs: the window thread calls the virtual handler until the link is
    // closed, and tasks posted by handlers may still be queued after that.
    void TearDown() override {
        CloseOnWindowThread();
        window_.Invoke([] {});
    }

    /// Window thread: what the main window's handlers would read. The reader is parked while
    /// this runs, so the bridge's fields belong to the notification being handled.
    virtual void OnNotification(unsigned id) {
        if (id == WM_FC_RC_CHANNELS) channel1_.push_back(bridge_.m_RcRaw[0]);
    }

    bool ConnectOnWindowThread(const std::string& device) {
        bool connected = false;
        window_.Invoke([&] { connected = serial_.Connect(device, 115200, true); });
        return connected;
    }

    /// As the main window closes the port: Disconnect until closed, dispatching between calls.
    void CloseOnWindowThread() {
        window_.Invoke([&] {
            while (!serial_.Disconnect()) window_.DispatchFor(std::chrono::milliseconds(1));
        });
    }

    bool IsConnected() {
        bool connected = false;
        window_.Invoke([&] { connected = serial_.IsConnected(); });
        return connected;
    }

    bool WaitForCount(unsigned id, std::size_t count) {
        return WaitUntil([&] { return window_.CountOf(id) >= count; });
    }

    /// Channel 1 of every RC_CHANNELS_RAW handled so far, in order.
    std::vector<std::uint16_t> Channel1() {
        std::vector<std::uint16_t> copy;
        window_.Invoke([&] { copy = channel1_; });
        return copy;
    }

    std::vector<std::uint16_t> channel1_;  // window thread only
    CMavLinkBridge bridge_;
    WindowThread window_;
    CMavSerial serial_;  // after the window: the link ends before the window thread does
};

}  // namespace testing_support
