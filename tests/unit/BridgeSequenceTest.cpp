#include <gtest/gtest.h>

#include "MavLinkBridge.h"

namespace {

TEST(BridgeSequence, FirstFrameAfterLoadCarriesZeroAndThe257thAgain) {
    CMavLinkBridge bridge;
    bridge.RequestParameter(1, "FRAME");
    EXPECT_EQ(bridge.m_TxBuffer[2], 0);
    for (int i = 1; i < 256; ++i) {
        bridge.EnableExtra1Transmission(5);
        ASSERT_EQ(bridge.m_TxBuffer[2], i);
    }
    bridge.DoPreCalibration(1);
    EXPECT_EQ(bridge.m_TxBuffer[2], 0);
}

}  // namespace
