#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "MavLinkBridge.h"

namespace {

using mavwire::Get;

const std::uint8_t* Payload(const CMavLinkBridge& b) { return b.m_TxBuffer + 6; }

// Checks the envelope every packer writes: STX, LEN, identities, checksum, length, and that
// nothing of an earlier, longer frame is left behind the new one.
void ExpectFrame(const CMavLinkBridge& b, std::uint8_t msgid, std::uint8_t len,
                 std::uint8_t sysid, std::uint8_t compid) {
    ASSERT_EQ(b.m_TxLength, len + 8);
    EXPECT_EQ(b.m_TxBuffer[0], 0xFE);
    EXPECT_EQ(b.m_TxBuffer[1], len);
    EXPECT_EQ(b.m_TxBuffer[3], sysid);
    EXPECT_EQ(b.m_TxBuffer[4], compid);
    EXPECT_EQ(b.m_TxBuffer[5], msgid);
    const std::uint16_t crc = MavlinkFrameChecksum(b.m_TxBuffer, len);
    EXPECT_EQ(b.m_TxBuffer[6 + len], crc & 0xFF);
    EXPECT_EQ(b.m_TxBuffer[7 + len], crc >> 8);
    for (std::size_t i = b.m_TxLength; i < sizeof b.m_TxBuffer; ++i)
        ASSERT_EQ(b.m_TxBuffer[i], 0) << "stale byte at " << i;
}

class BridgePack : public ::testing::Test {
protected:
    void SetUp() override {
        // Fill the buffer with a long frame so that a packer that does not clear it shows.
        bridge.ExecuteCommand(MAV_CMD_PREFLIGHT_CALIBRATION, 0xFF, 1, 1, 1, 1, 1, 1, 1, 0xFF);
        std::memset(bridge.m_TxBuffer + 41, 0xAA, sizeof bridge.m_TxBuffer - 41);
    }
    CMavLinkBridge bridge;
};

TEST_F(BridgePack, CrcStepMatchesTheCheckValueAndTheTable) {
    std::uint16_t crc = 0xFFFF;
    for (const char c : std::string("123456789")) MavlinkCrcAccumulate(c, crc);
    EXPECT_EQ(crc, 0x6F91);
    for (unsigned start = 0; start < 0x10000; start += 7) {
        for (unsigned b = 0; b < 256; ++b) {
            std::uint16_t slow = static_cast<std::uint16_t>(start);
            std::uint16_t fast = slow;
            MavlinkCrcAccumulate(static_cast<std::uint8_t>(b), slow);
            MavlinkCrcAccumulateFast(static_cast<std::uint8_t>(b), fast);
            ASSERT_EQ(slow, fast) << start << " " << b;
        }
    }
}

TEST_F(BridgePack, RequestParameterByName) {
    bridge.RequestParameter(1, "FRAME");
    ExpectFrame(bridge, 20, 20, 0, 1);
    const std::uint8_t* p = Payload(bridge);
    EXPECT_EQ(p[0], 0xFF);
    EXPECT_EQ(p[1], 0xFF);  // param_index -1: by name
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[3], 1);
    const std::uint8_t name[16] = {'F', 'R', 'A', 'M', 'E'};
    EXPECT_EQ(std::memcmp(p + 4, name, 16), 0);

    bridge.RequestParameter(7, "SERIAL2_PROTOCOL_LONGER");  // cut at 16 bytes, no NUL
    ExpectFrame(bridge, 20, 20, 0, 7);
    EXPECT_EQ(std::memcmp(Payload(bridge) + 4, "SERIAL2_PROTOCOL", 16), 0);
    EXPECT_EQ(Payload(bridge)[3], 7);
}

TEST_F(BridgePack, SetParameterConvertsBySupportedType) {
    struct Row {
        CVariant value;
        float wire;
        std::uint8_t type;
    };
    CVariant int8;
    (&int8)->vt = VT_I1;
    (&int8)->cVal = -5;
    CVariant uint32;
    (&uint32)->vt = VT_UI4;
    (&uint32)->ulVal = 4294967295u;
    const Row rows[] = {
        {CVariant(1), 1.0f, 6},
        {CVariant(-20), -20.0f, 6},
        {CVariant(2.5f), 2.5f, 9},
        {int8, -5.0f, 2},
        {uint32, 4294967295.0f, 5},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(bridge.SetParameter(1, "RTL_ALT", row.value));
        ExpectFrame(bridge, 23, 23, 0, 1);
        const std::uint8_t* p = Payload(bridge);
        EXPECT_EQ(Get<float>(p, 0), row.wire);
        EXPECT_EQ(p[4], 1);
        EXPECT_EQ(p[5], 1);
        EXPECT_EQ(std::memcmp(p + 6, "RTL_ALT\0\0\0\0\0\0\0\0\0", 16), 0);
        EXPECT_EQ(p[22], row.type);
    }
}

TEST_F(BridgePack, SetParameterWithUnsupportedTypePacksNothing) {
    bridge.RequestParameter(1, "FRAME");
    std::uint8_t before[sizeof bridge.m_TxBuffer];
    std::memcpy(before, bridge.m_TxBuffer, sizeof before);
    const std::uint16_t length = bridge.m_TxLength;
    CVariant i2;
    (&i2)->vt = VT_I2;
    std::vector<CVariant> unsupported;
    unsupported.emplace_back(true);
    unsupported.emplace_back(SysAllocString(L"1"));
    unsupported.emplace_back();
    unsupported.push_back(i2);
    unsupported.emplace_back(0, 2);
    for (const auto& value : unsupported) {
        EXPECT_FALSE(bridge.SetParameter(1, "FRAME", value));
        EXPECT_EQ(bridge.m_TxLength, length);
        EXPECT_EQ(std::memcmp(before, bridge.m_TxBuffer, sizeof before), 0);
    }
    // The sequence counter did not move either: the next frame follows the last packed one.
    bridge.RequestParameter(1, "FRAME");
    EXPECT_EQ(bridge.m_TxBuffer[2], static_cast<std::uint8_t>(before[2] + 1));
}

TEST_F(BridgePack, StreamRequests) {
    struct Row {
        std::function<void(CMavLinkBridge&)> pack;
        std::uint16_t rate;
        std::uint8_t stream;
        std::uint8_t startStop;
    };
    const Row rows[] = {
        {[](CMavLinkBridge& b) { b.EnableRawSensorDataTransmission(5); }, 5, 1, 1},
        {[](CMavLinkBridge& b) { b.EnableExtendedSystemStatusTransmission(1); }, 1, 2, 1},
        {[](CMavLinkBridge& b) { b.EnableRCChannelDataTransmission(10); }, 10, 3, 1},
        {[](CMavLinkBridge& b) { b.EnableRCChannelDataTransmission(0); }, 0, 3, 0},
        {[](CMavLinkBridge& b) { b.EnableRawControllerDataTransmission(65535); }, 65535, 4, 1},
        {[](CMavLinkBridge& b) { b.EnablePositionTransmission(5); }, 5, 6, 1},
        {[](CMavLinkBridge& b) { b.EnableExtra1Transmission(5); }, 5, 10, 1},
        {[](CMavLinkBridge& b) { b.EnableExtra2Transmission(-3); }, 0xFFFD, 11, 0},
        {[](CMavLinkBridge& b) { b.EnableExtra3Transmission(65536 + 4); }, 4, 12, 1},
        {[](CMavLinkBridge& b) { b.EnableAllDataTransmission(0); }, 0, 0, 0},
        {[](CMavLinkBridge& b) { b.EnableAllDataTransmission(7); }, 0, 0, 1},
    };
    for (const auto& row : rows) {
        row.pack(bridge);
        ExpectFrame(bridge, 66, 6, 1, 1);
        const std::uint8_t* p = Payload(bridge);
        EXPECT_EQ(Get<std::uint16_t>(p, 0), row.rate);
        EXPECT_EQ(p[2], 1);  // target_system
        EXPECT_EQ(p[3], 0);  // target_component
        EXPECT_EQ(p[4], row.stream);
        EXPECT_EQ(p[5], row.startStop);
    }
}

TEST_F(BridgePack, PreCalibrationKinds) {
    struct Row {
        int kind;
        float params[7];
    };
    const Row rows[] = {
        {1, {0, 0, 0, 0, 1, 0, 0}},
        {2, {0, 0, 0, 0, 0, 2, 0}},
        {3, {0, 1, 0, 0, 0, 0, 0}},
        {7, {0, 0, 0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        bridge.DoPreCalibration(row.kind);
        ExpectFrame(bridge, 76, 33, 255, 0);
        const std::uint8_t* p = Payload(bridge);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Get<float>(p, 4 * i), row.params[i]) << row.kind;
        EXPECT_EQ(Get<std::uint16_t>(p, 28), 241);
        EXPECT_EQ(p[30], 1);
        EXPECT_EQ(p[31], 1);
        EXPECT_EQ(p[32], 0);
    }
}

TEST_F(BridgePack, ExecuteCommandCutsCommandAndConfirmation) {
    bridge.ExecuteCommand(static_cast<MAV_CMD>(0x12345), 0x1FF, 1.5f, 2, 3, 4, 5, 6, -7, 3);
    ExpectFrame(bridge, 76, 33, 255, 0);
    const std::uint8_t* p = Payload(bridge);
    EXPECT_EQ(Get<float>(p, 0), 1.5f);
    EXPECT_EQ(Get<float>(p, 24), -7.0f);
    EXPECT_EQ(Get<std::uint16_t>(p, 28), 0x2345);
    EXPECT_EQ(p[31], 3);
    EXPECT_EQ(p[32], 0xFF);
}

TEST_F(BridgePack, AckAndHeartbeat) {
    bridge.AckfromExecuteCommand(0x10003, true);
    ExpectFrame(bridge, 77, 3, 1, 1);
    EXPECT_EQ(Get<std::uint16_t>(Payload(bridge), 0), 3);
    EXPECT_EQ(Payload(bridge)[2], 1);
    bridge.AckfromExecuteCommand(2, false);
    EXPECT_EQ(Payload(bridge)[2], 0);

    bridge.SendHeartBeats();
    ExpectFrame(bridge, 0, 9, 1, 1);
    const std::uint8_t expected[9] = {1, 0, 0, 0, 1, 1, 1, 1, 3};
    EXPECT_EQ(std::memcmp(Payload(bridge), expected, 9), 0);
}

TEST_F(BridgePack, SequenceIsSharedByEveryBridgeAndWraps) {
    CMavLinkBridge other;
    bridge.SendHeartBeats();
    const std::uint8_t first = bridge.m_TxBuffer[2];
    other.SendHeartBeats();
    EXPECT_EQ(other.m_TxBuffer[2], static_cast<std::uint8_t>(first + 1));
    for (int i = 0; i < 255; ++i) bridge.AckfromExecuteCommand(i, true);
    EXPECT_EQ(bridge.m_TxBuffer[2], first);  // 256 frames on: wrapped to the same number
}

TEST_F(BridgePack, InterfaceOperationsHaveNoEffect) {
    bridge.RequestParameter(1, "FRAME");
    const CMavLinkBridge before = bridge;
    unsigned short channels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    bridge.SetCalibratedBatteryVoltage(12.0f);
    bridge.RecvRCDateStreamAndUpdate(channels);
    bridge.RecvParamsAndUpdate(L"FRAME");
    bridge.RecvTextAndUpdate(1, 2, 3, L"text");
    EXPECT_EQ(std::memcmp(before.m_TxBuffer, bridge.m_TxBuffer, sizeof bridge.m_TxBuffer), 0);
    EXPECT_EQ(bridge.m_UpdateKind, before.m_UpdateKind);
    EXPECT_EQ(bridge.m_BatteryVoltage, before.m_BatteryVoltage);
    EXPECT_EQ(bridge.m_RcRaw[0], before.m_RcRaw[0]);
}

}  // namespace
