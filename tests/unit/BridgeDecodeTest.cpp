#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "FrameBuilder.h"
#include "MavLinkBridge.h"

namespace {

using testing_support::Payload;

__mavlink_message Record(std::uint8_t msgid, const std::vector<std::uint8_t>& payload) {
    __mavlink_message msg{};
    msg.magic = kMavlinkStx;
    msg.len = static_cast<std::uint8_t>(payload.size());
    msg.msgid = msgid;
    std::memcpy(msg.payload(), payload.data(), payload.size());
    return msg;
}

__mavlink_message ParamValue(const char* name, float value) {
    return Record(MAVLINK_MSG_ID_PARAM_VALUE, Payload(MAVLINK_MSG_LEN_PARAM_VALUE)
                                                  .Put<float>(0, value)
                                                  .Put<std::uint16_t>(4, 300)
                                                  .Put<std::uint16_t>(6, 12)
                                                  .PutText(8, name, 16)
                                                  .Put<std::uint8_t>(24, 6));
}

__mavlink_message StatusText(std::uint8_t severity, const std::vector<std::uint8_t>& text) {
    std::vector<std::uint8_t> payload(MAVLINK_MSG_LEN_STATUSTEXT, 0);
    payload[0] = severity;
    std::memcpy(payload.data() + 1, text.data(), std::min<std::size_t>(text.size(), 50));
    return Record(MAVLINK_MSG_ID_STATUSTEXT, payload);
}

std::vector<std::uint8_t> Bytes(const char* text) {
    return {text, text + std::strlen(text)};
}

TEST(BridgeDecode, ConstructorStartsWithZerosAndNoUpdate) {
    CMavLinkBridge bridge;
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);
    EXPECT_EQ(bridge.m_TxLength, 0);
    EXPECT_EQ(bridge.m_BatteryVoltage, 0.0f);
    EXPECT_EQ(bridge.m_Roll, 0.0);
    EXPECT_EQ(bridge.m_RcRaw[7], 0);
    EXPECT_EQ(bridge.m_GpsSatellites, 0);
    EXPECT_TRUE(bridge.m_ParamName.empty());
    EXPECT_EQ((&bridge.m_ParamValue)->vt, VT_EMPTY);
}

// Every named parameter, its update code; the name field is NUL-padded except at 16 characters.
struct NameRow {
    const char* name;
    int kind;
};

class BridgeParamNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(BridgeParamNames, NameSelectsTheUpdateCode) {
    CMavLinkBridge bridge;
    const auto msg = ParamValue(GetParam().name, 3.0f);
    bridge.HandleMessage(&msg);
    EXPECT_EQ(bridge.m_UpdateKind, GetParam().kind);
    const std::string name = GetParam().name;
    EXPECT_EQ(bridge.m_ParamName, std::wstring(name.begin(), name.end()));
    EXPECT_EQ((&bridge.m_ParamValue)->vt, VT_R4);  // always a float, whatever param_type says
    EXPECT_EQ(bridge.m_ParamValue.ToFloat(0), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    AllNames, BridgeParamNames,
    ::testing::Values(NameRow{"FRAME", UK_FRAME}, NameRow{"SHAPE", UK_SHAPE},
                      NameRow{"KAVOVERSION", UK_VENDOR_VERSION}, NameRow{"RC_TYPE", UK_RC_TYPE},
                      NameRow{"RATE_RLL_D", UK_RATE_RLL_D}, NameRow{"RATE_PIT_D", UK_RATE_PIT_D},
                      NameRow{"RATE_YAW_P", UK_RATE_YAW_P},
                      NameRow{"BATT_VOLT_MULT", UK_BATT_VOLT_MULT},
                      NameRow{"FS_BATT_ENABLE", UK_FS_BATT_ENABLE},
                      NameRow{"FS_BATT_WARNING", UK_FS_BATT_WARNING},
                      NameRow{"FS_BATT_VOLTAGE", UK_FS_BATT_VOLTAGE},
                      NameRow{"RTL_ALT", UK_RTL_ALT}, NameRow{"MOT_SPIN_ARMED", UK_MOT_SPIN_ARMED},
                      NameRow{"FWVERSION", UK_FWVERSION},
                      NameRow{"SERIAL2_PROTOCOL", UK_SERIAL2_PROTOCOL},  // 16 chars, no NUL
                      NameRow{"XSERIAL2_PROTOCO", UK_NONE},   // containment needs all 16 letters
                      NameRow{"rtl_alt", UK_NONE},            // exact and case-sensitive
                      NameRow{"RTL_ALT2", UK_NONE}, NameRow{"RC1_MIN", UK_NONE},
                      NameRow{"", UK_NONE}));

TEST(BridgeDecode, UndecodedFrameRaisesNothingAndKeepsFields) {
    CMavLinkBridge bridge;
    const auto rtl = ParamValue("RTL_ALT", 1500.0f);
    bridge.HandleMessage(&rtl);
    ASSERT_EQ(bridge.m_UpdateKind, UK_RTL_ALT);

    const auto heartbeat = Record(MAVLINK_MSG_ID_HEARTBEAT, Payload(9).Put<std::uint8_t>(4, 2));
    const CMavLinkBridge before = bridge;
    bridge.HandleMessage(&heartbeat);
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);
    EXPECT_EQ(bridge.m_ParamName, before.m_ParamName);
    EXPECT_EQ(bridge.m_ParamValue.ToFloat(0), 1500.0f);

    const auto unknown = ParamValue("RC1_MIN", 1100.0f);
    bridge.HandleMessage(&unknown);
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);  // never the previous kind with another value
    EXPECT_EQ(bridge.m_ParamName, L"RC1_MIN");
    EXPECT_EQ(bridge.m_ParamValue.ToFloat(0), 1100.0f);
}

TEST(BridgeDecode, TelemetryMessagesAtTheirWireOffsets) {
    CMavLinkBridge bridge;

    const auto sys = Record(MAVLINK_MSG_ID_SYS_STATUS, Payload(31).Put<std::uint16_t>(14, 500)
                                                           .Put<std::uint16_t>(12, 0xFFFF));
    bridge.HandleMessage(&sys);
    EXPECT_EQ(bridge.m_UpdateKind, UK_SYS_STATUS);
    EXPECT_FLOAT_EQ(bridge.m_BatteryVoltage, 0.5f);

    const auto att = Record(MAVLINK_MSG_ID_ATTITUDE, Payload(28)
                                                         .Put<float>(4, 1.0f)
                                                         .Put<float>(8, -0.5f)
                                                         .Put<float>(12, 2.0f)
                                                         .Put<float>(16, 0.25f)
                                                         .Put<float>(20, -1.0f)
                                                         .Put<float>(24, 0.1f));
    bridge.HandleMessage(&att);
    EXPECT_EQ(bridge.m_UpdateKind, UK_ATTITUDE);
    EXPECT_DOUBLE_EQ(bridge.m_Roll, 57.3);  // 57.3, not 180/pi
    EXPECT_DOUBLE_EQ(bridge.m_Pitch, -28.65);
    EXPECT_DOUBLE_EQ(bridge.m_Yaw, 114.6);
    EXPECT_DOUBLE_EQ(bridge.m_RollSpeed, 14.325);
    EXPECT_DOUBLE_EQ(bridge.m_PitchSpeed, -57.3);
    EXPECT_DOUBLE_EQ(bridge.m_YawSpeed, static_cast<double>(0.1f) * 57.3);

    Payload rc(22);
    for (int i = 0; i < 8; ++i) rc.Put<std::uint16_t>(4 + 2 * i, 1000 + 100 * i);
    rc.Put<std::uint8_t>(20, 9).Put<std::uint8_t>(21, 200);
    const auto rcMsg = Record(MAVLINK_MSG_ID_RC_CHANNELS_RAW, rc);
    bridge.HandleMessage(&rcMsg);
    EXPECT_EQ(bridge.m_UpdateKind, UK_RC_CHANNELS);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bridge.m_RcRaw[i], 1000 + 100 * i);

    const auto press = Record(MAVLINK_MSG_ID_SCALED_PRESSURE, Payload(14)
                                                                  .Put<float>(4, 1013.25f)
                                                                  .Put<float>(8, -0.5f)
                                                                  .Put<std::int16_t>(12, -150));
    bridge.HandleMessage(&press);
    EXPECT_EQ(bridge.m_UpdateKind, UK_SCALED_PRESSURE);
    EXPECT_FLOAT_EQ(bridge.m_PressAbs, 1013.25f);
    EXPECT_FLOAT_EQ(bridge.m_PressDiff, -0.5f);
    EXPECT_EQ(bridge.m_Temperature, -150);

    const auto gps = Record(MAVLINK_MSG_ID_GPS_RAW_INT, Payload(30)
                                                            .Put<std::uint64_t>(0, ~0ull)
                                                            .Put<std::int32_t>(8, -337654321)
                                                            .Put<std::int32_t>(12, 1512345678)
                                                            .Put<std::int32_t>(16, -12000)
                                                            .Put<std::uint16_t>(20, 111)
                                                            .Put<std::uint16_t>(22, 65535)
                                                            .Put<std::uint16_t>(24, 1234)
                                                            .Put<std::uint16_t>(26, 9000)
                                                            .Put<std::uint8_t>(28, 3)
                                                            .Put<std::uint8_t>(29, 255));
    bridge.HandleMessage(&gps);
    EXPECT_EQ(bridge.m_UpdateKind, UK_GPS_RAW);
    EXPECT_EQ(bridge.m_GpsLat, static_cast<float>(-337654321));
    EXPECT_EQ(bridge.m_GpsLon, static_cast<float>(1512345678));
    EXPECT_EQ(bridge.m_GpsAlt, -12000.0f);
    EXPECT_EQ(bridge.m_GpsEpv, 65535.0f);
    EXPECT_EQ(bridge.m_GpsVel, 1234.0f);
    EXPECT_EQ(bridge.m_GpsFixType, 3);
    EXPECT_EQ(bridge.m_GpsSatellites, 255);
}

TEST(BridgeDecode, CommandAckKeepsItsCommandAndResultWithoutAnUpdateKind) {
    CMavLinkBridge bridge;
    const auto accepted = Record(MAVLINK_MSG_ID_COMMAND_ACK, Payload(3).Put<std::uint16_t>(0, 241));
    bridge.HandleMessage(&accepted);
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);
    EXPECT_EQ(bridge.m_AckCommand, 241);
    EXPECT_EQ(bridge.m_AckResult, 0);
    const auto frame = Record(MAVLINK_MSG_ID_COMMAND_ACK,
                              Payload(3).Put<std::uint16_t>(0, 400).Put<std::uint8_t>(2, 4));
    bridge.HandleMessage(&frame);
    EXPECT_EQ(bridge.m_AckCommand, 400);
    EXPECT_EQ(bridge.m_AckResult, 4);
}

// How the bytes become characters is the system's (ControllerText*Test.cpp); here, which bytes.
TEST(BridgeDecode, StatusTextIsTheFieldUpToItsFirstNul) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::wstring expected;
    };
    std::vector<std::uint8_t> fifty(50, 'a');
    const Row rows[] = {
        {Bytes("PreArm: RC not calibrated"), L"PreArm: RC not calibrated"},
        {fifty, std::wstring(50, L'a')},  // no NUL: all 50 bytes
        {{'o', 'k', 0, 'x'}, L"ok"},      // up to the first NUL
        {{0}, L""},
    };
    CMavLinkBridge bridge;
    for (const auto& row : rows) {
        const auto msg = StatusText(6, row.bytes);
        bridge.HandleMessage(&msg);
        EXPECT_EQ(bridge.m_UpdateKind, UK_STATUSTEXT);
        EXPECT_EQ(bridge.m_StatusText, row.expected);
        EXPECT_EQ(bridge.m_StatusSeverity, 6);
    }
    const auto loud = StatusText(255, Bytes("x"));
    bridge.HandleMessage(&loud);
    EXPECT_EQ(bridge.m_StatusSeverity, 255);
}

TEST(BridgeDecode, NonFiniteAndHugeFloatsAreStoredAsTheyCome) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e30f, -0.0f};
    CMavLinkBridge bridge;
    for (const float v : values) {
        const auto param = ParamValue("RTL_ALT", v);
        bridge.HandleMessage(&param);
        const auto att = Record(MAVLINK_MSG_ID_ATTITUDE, Payload(28).Put<float>(4, v));
        bridge.HandleMessage(&att);
        const auto press = Record(MAVLINK_MSG_ID_SCALED_PRESSURE, Payload(14).Put<float>(4, v));
        bridge.HandleMessage(&press);
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(bridge.m_ParamValue.ToFloat(0)));
            EXPECT_TRUE(std::isnan(bridge.m_Roll));
            EXPECT_TRUE(std::isnan(bridge.m_PressAbs));
        } else {
            EXPECT_EQ(bridge.m_ParamValue.ToFloat(0), v);
            EXPECT_EQ(bridge.m_Roll, static_cast<double>(v) * 57.3);
            EXPECT_EQ(bridge.m_PressAbs, v);
            EXPECT_EQ(std::signbit(bridge.m_PressAbs), std::signbit(v));
        }
    }
}

// The record behind len holds the frame's checksum and whatever earlier frames left there; for a
// frame shorter than its message none of that may surface as a field.
__mavlink_message Cut(__mavlink_message msg, std::uint8_t len) {
    msg.len = len;
    std::memset(msg.payload() + len, 0xAB, sizeof msg.payload64 - len);
    return msg;
}

TEST(BridgeDecode, ShortFrameReadsMissingFieldsAsZeroNotLeftoverBytes) {
    CMavLinkBridge bridge;

    const auto valueOnly = Cut(ParamValue("RTL_ALT", 7.0f), 8);
    bridge.HandleMessage(&valueOnly);
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);
    EXPECT_EQ(bridge.m_ParamName, L"");
    EXPECT_EQ(bridge.m_ParamValue.ToFloat(0), 7.0f);
    const auto nameCut = Cut(ParamValue("RTL_ALT", 9.0f), 11);
    bridge.HandleMessage(&nameCut);
    EXPECT_EQ(bridge.m_UpdateKind, UK_NONE);
    EXPECT_EQ(bridge.m_ParamName, L"RTL");

    const auto sys = Cut(Record(MAVLINK_MSG_ID_SYS_STATUS,
                                Payload(31).Put<std::uint16_t>(14, 12000)), 14);
    bridge.HandleMessage(&sys);
    EXPECT_EQ(bridge.m_UpdateKind, UK_SYS_STATUS);
    EXPECT_EQ(bridge.m_BatteryVoltage, 0.0f);

    const auto rc = Cut(Record(MAVLINK_MSG_ID_RC_CHANNELS_RAW, Payload(22)
                                                                   .Put<std::uint16_t>(4, 1500)
                                                                   .Put<std::uint16_t>(6, 1600)),
                        6);
    bridge.HandleMessage(&rc);
    EXPECT_EQ(bridge.m_RcRaw[0], 1500);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(bridge.m_RcRaw[i], 0) << i;

    const auto gps = Cut(Record(MAVLINK_MSG_ID_GPS_RAW_INT, Payload(30)
                                                                .Put<std::int32_t>(8, 11)
                                                                .Put<std::int32_t>(12, 22)
                                                                .Put<std::int32_t>(16, 33)
                                                                .Put<std::uint16_t>(24, 44)
                                                                .Put<std::uint8_t>(29, 5)),
                         20);
    bridge.HandleMessage(&gps);
    EXPECT_EQ(bridge.m_GpsAlt, 33.0f);
    EXPECT_EQ(bridge.m_GpsEpv, 0.0f);
    EXPECT_EQ(bridge.m_GpsVel, 0.0f);
    EXPECT_EQ(bridge.m_GpsFixType, 0);
    EXPECT_EQ(bridge.m_GpsSatellites, 0);

    const auto text = Cut(StatusText(4, Bytes("0123456789abcdefghij")), 11);
    bridge.HandleMessage(&text);
    EXPECT_EQ(bridge.m_StatusText, L"0123456789");

    const auto att = Cut(Record(MAVLINK_MSG_ID_ATTITUDE, Payload(28).Put<float>(4, 1.0f)), 0);
    bridge.HandleMessage(&att);
    EXPECT_EQ(bridge.m_UpdateKind, UK_ATTITUDE);
    EXPECT_EQ(bridge.m_Roll, 0.0);
    EXPECT_EQ(bridge.m_YawSpeed, 0.0);
}

TEST(BridgeDecode, CopyIsIndependent) {
    CMavLinkBridge bridge;
    const auto msg = ParamValue("FRAME", 2.0f);
    bridge.HandleMessage(&msg);
    bridge.RequestParameter(1, "FRAME");
    CMavLinkBridge copy(bridge);
    const auto other = ParamValue("SHAPE", 5.0f);
    bridge.HandleMessage(&other);
    EXPECT_EQ(copy.m_ParamName, L"FRAME");
    EXPECT_EQ(copy.m_ParamValue.ToFloat(0), 2.0f);
    EXPECT_EQ(copy.m_TxLength, 28);
    EXPECT_EQ(std::memcmp(copy.m_TxBuffer, bridge.m_TxBuffer, sizeof copy.m_TxBuffer), 0);
}

}  // namespace
