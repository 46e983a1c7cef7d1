// The C++ side of the wire-format check against node-mavlink (InteropCheck.cjs).
//
//   interop_frames pack     prints every packing operation of CMavLinkBridge, in a fixed order,
//                           one line each: "<label> <frame as hex>". The frame is m_TxLength
//                           bytes of m_TxBuffer after the call, so a call that packs nothing
//                           prints the previous frame again.
//   interop_frames decode   reads lines of hex bytes on stdin and feeds every byte through
//                           ParseMavlinkByte; each good frame goes to CMavLinkBridge::HandleMessage.
//                           For every input line it prints one JSON line:
//                           {"frames":[...],"errors":N}, one object per frame completed by the
//                           line, holding the parser's record and the bridge's whole decoded state.
//                           Floats are printed as their IEEE-754 bit patterns in hex, so NaN,
//                           infinities and -0 stay distinguishable and nothing is rounded.
//
// Both sides keep the operation order of the pack mode; the checker names the operation of each
// line by its label and refuses a line it does not expect.

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "ParamValueMessage.h"

namespace {

void PrintHex(const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) std::printf("%02x", bytes[i]);
}

void PrintFrame(const char* label, const CMavLinkBridge& bridge) {
    std::printf("%s ", label);
    PrintHex(bridge.m_TxBuffer, bridge.m_TxLength);
    std::printf("\n");
}

CVariant Int8Value(std::int8_t value) {
    CVariant v;
    (&v)->vt = VT_I1;
    (&v)->cVal = value;
    return v;
}

CVariant UInt32Value(std::uint32_t value) {
    CVariant v;
    (&v)->vt = VT_UI4;
    (&v)->ulVal = value;
    return v;
}

// Frames packed after the fixed list, so that the sequence counter wraps past 255 at least once.
// They alternate between two bridges: the counter belongs to the library, not to a bridge.
constexpr int kWrapFrames = 300;

int RunPack() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();
    CMavLinkBridge bridge;

    bridge.SendHeartBeats();
    PrintFrame("SendHeartBeats", bridge);

    bridge.RequestParameter(1, "FRAME");
    PrintFrame("RequestParameter:1:FRAME", bridge);
    bridge.RequestParameter(1, "SERIAL2_PROTOCOL");
    PrintFrame("RequestParameter:1:SERIAL2_PROTOCOL", bridge);
    bridge.RequestParameter(1, "SERIAL2_PROTOCOL_AND_MORE");
    PrintFrame("RequestParameter:1:SERIAL2_PROTOCOL_AND_MORE", bridge);
    bridge.RequestParameter(0, "");
    PrintFrame("RequestParameter:0:empty", bridge);
    bridge.RequestParameter(255, "RC1_MIN");
    PrintFrame("RequestParameter:255:RC1_MIN", bridge);

    const struct {
        const char* label;
        int component;
        const char* name;
        CVariant value;
    } sets[] = {
        {"SetParameter:i4:1500", 1, "RTL_ALT", CVariant(1500)},
        {"SetParameter:i4:-20", 1, "RTL_ALT", CVariant(-20)},
        {"SetParameter:i4:min", 1, "RTL_ALT", CVariant(std::numeric_limits<std::int32_t>::min())},
        {"SetParameter:i4:max", 1, "RTL_ALT", CVariant(std::numeric_limits<std::int32_t>::max())},
        {"SetParameter:i4:16777217", 1, "RTL_ALT", CVariant(16777217)},
        {"SetParameter:r4:2.5", 1, "BATT_VOLT_MULT", CVariant(2.5f)},
        {"SetParameter:r4:-0", 1, "BATT_VOLT_MULT", CVariant(-0.0f)},
        {"SetParameter:r4:1e30", 1, "BATT_VOLT_MULT", CVariant(1e30f)},
        {"SetParameter:r4:-denorm", 1, "BATT_VOLT_MULT", CVariant(-kDenormMin)},
        {"SetParameter:r4:inf", 1, "BATT_VOLT_MULT", CVariant(kInf)},
        {"SetParameter:r4:-max", 1, "BATT_VOLT_MULT", CVariant(-kFloatMax)},
        {"SetParameter:i1:-128", 1, "SHAPE", Int8Value(-128)},
        {"SetParameter:i1:127", 1, "SHAPE", Int8Value(127)},
        {"SetParameter:i1:-1", 1, "SHAPE", Int8Value(-1)},
        {"SetParameter:ui4:4294967295", 1, "FWVERSION", UInt32Value(4294967295u)},
        {"SetParameter:ui4:2147483648", 1, "FWVERSION", UInt32Value(2147483648u)},
        {"SetParameter:ui4:0", 1, "FWVERSION", UInt32Value(0)},
        {"SetParameter:bool:rejected", 1, "FRAME", CVariant(true)},
        {"SetParameter:empty:rejected", 1, "FRAME", CVariant()},
        {"SetParameter:i4:16chars", 1, "SERIAL2_PROTOCOL", CVariant(2)},
        {"SetParameter:i4:longname", 7, "FS_BATT_VOLTAGE_LONGER", CVariant(3)},
    };
    for (const auto& set : sets) {
        bridge.SetParameter(set.component, set.name, set.value);
        PrintFrame(set.label, bridge);
    }

    // The parameter download and restore: by index, the whole list, and a write in the type the
    // controller keeps.
    for (const int index : {0, 999, 32767, -1}) {
        bridge.RequestParameterByIndex(1, index);
        const std::string label = "RequestParameterByIndex:1:" + std::to_string(index);
        PrintFrame(label.c_str(), bridge);
    }
    bridge.RequestParameterList(1);
    PrintFrame("RequestParameterList:1", bridge);
    bridge.RequestParameterList(0);
    PrintFrame("RequestParameterList:0", bridge);
    const struct {
        const char* label;
        const char* name;
        float value;
        MAV_PARAM_TYPE type;
    } typedSets[] = {
        {"SetParameterOfType:uint8:255", "SERVO1_REV", 255, MAV_PARAM_TYPE_UINT8},
        {"SetParameterOfType:int8:-5", "FRAME", -5, MAV_PARAM_TYPE_INT8},
        {"SetParameterOfType:uint16:65535", "SERVO2_FUNC", 65535, MAV_PARAM_TYPE_UINT16},
        {"SetParameterOfType:int16:1100", "RC1_MIN", 1100, MAV_PARAM_TYPE_INT16},
        {"SetParameterOfType:int32:-2500", "RTL_ALT", -2500, MAV_PARAM_TYPE_INT32},
        {"SetParameterOfType:real32:0.004", "RATE_RLL_D", 0.004f, MAV_PARAM_TYPE_REAL32},
        {"SetParameterOfType:int16:16chars", "SERIAL2_PROTOCOL", 2, MAV_PARAM_TYPE_INT16},
    };
    for (const auto& set : typedSets) {
        bridge.SetParameterOfType(1, set.name, set.value, set.type);
        PrintFrame(set.label, bridge);
    }

    const struct {
        const char* label;
        void (CMavLinkBridge::*pack)(int);
        int argument;
    } streams[] = {
        {"EnableRawSensorDataTransmission:5", &CMavLinkBridge::EnableRawSensorDataTransmission, 5},
        {"EnableExtendedSystemStatusTransmission:1",
         &CMavLinkBridge::EnableExtendedSystemStatusTransmission, 1},
        {"EnableRCChannelDataTransmission:10", &CMavLinkBridge::EnableRCChannelDataTransmission, 10},
        {"EnableRCChannelDataTransmission:0", &CMavLinkBridge::EnableRCChannelDataTransmission, 0},
        {"EnableRawControllerDataTransmission:65535",
         &CMavLinkBridge::EnableRawControllerDataTransmission, 65535},
        {"EnablePositionTransmission:5", &CMavLinkBridge::EnablePositionTransmission, 5},
        {"EnablePositionTransmission:65540", &CMavLinkBridge::EnablePositionTransmission, 65540},
        {"EnableExtra1Transmission:5", &CMavLinkBridge::EnableExtra1Transmission, 5},
        {"EnableExtra1Transmission:-3", &CMavLinkBridge::EnableExtra1Transmission, -3},
        {"EnableExtra2Transmission:5", &CMavLinkBridge::EnableExtra2Transmission, 5},
        {"EnableExtra3Transmission:5", &CMavLinkBridge::EnableExtra3Transmission, 5},
        {"EnableExtra3Transmission:0", &CMavLinkBridge::EnableExtra3Transmission, 0},
        {"EnableAllDataTransmission:0", &CMavLinkBridge::EnableAllDataTransmission, 0},
        {"EnableAllDataTransmission:1", &CMavLinkBridge::EnableAllDataTransmission, 1},
        {"EnableAllDataTransmission:-7", &CMavLinkBridge::EnableAllDataTransmission, -7},
    };
    for (const auto& stream : streams) {
        (bridge.*stream.pack)(stream.argument);
        PrintFrame(stream.label, bridge);
    }

    bridge.ExecuteCommand(MAV_CMD_PREFLIGHT_CALIBRATION, 0, 1.5f, -2, 3, 4, 5, 6, 7, 1);
    PrintFrame("ExecuteCommand:241:plain", bridge);
    bridge.ExecuteCommand(static_cast<MAV_CMD>(0x1FFFF), 0x1FF, -0.0f, 1e30f, -kInf, kInf,
                          kDenormMin, kFloatMax, -kFloatMax, 255);
    PrintFrame("ExecuteCommand:0x1FFFF:extremes", bridge);

    for (const int kind : {1, 2, 3, 7, 0}) {
        bridge.DoPreCalibration(kind);
        const std::string label = "DoPreCalibration:" + std::to_string(kind);
        PrintFrame(label.c_str(), bridge);
    }

    bridge.AckfromExecuteCommand(1, true);
    PrintFrame("AckfromExecuteCommand:1:true", bridge);
    bridge.AckfromExecuteCommand(6, false);
    PrintFrame("AckfromExecuteCommand:6:false", bridge);
    bridge.AckfromExecuteCommand(70000, true);
    PrintFrame("AckfromExecuteCommand:70000:true", bridge);

    CMavLinkBridge second;
    for (int i = 0; i < kWrapFrames; ++i) {
        const std::string label = "Wrap:" + std::to_string(i);
        if (i % 2 == 0) {
            bridge.AckfromExecuteCommand(i, i % 3 == 0);
            PrintFrame(label.c_str(), bridge);
        } else {
            const std::string name = "WRAP_" + std::to_string(i);
            second.RequestParameter(1, name.c_str());
            PrintFrame(label.c_str(), second);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// ---- decode mode ----

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void PrintWide(const char* key, const std::wstring& text) {
    std::printf(",\"%s\":[", key);
    for (std::size_t i = 0; i < text.size(); ++i)
        std::printf("%s%" PRIu32, i == 0 ? "" : ",", static_cast<std::uint32_t>(text[i]));
    std::printf("]");
}

void PrintFloat(const char* key, float value) { std::printf(",\"%s\":\"%08" PRIx32 "\"", key, Bits(value)); }
void PrintDouble(const char* key, double value) {
    std::printf(",\"%s\":\"%016" PRIx64 "\"", key, Bits(value));
}

void PrintDecoded(const __mavlink_message& msg, const CMavLinkBridge& b) {
    std::printf("{\"len\":%u,\"seq\":%u,\"sysid\":%u,\"compid\":%u,\"msgid\":%u,\"checksum\":%u",
                msg.len, msg.seq, msg.sysid, msg.compid, msg.msgid, msg.checksum);
    // The record carries CK_A and CK_B right behind the payload.
    std::printf(",\"payload\":\"");
    PrintHex(msg.payload(), msg.len);
    std::printf("\",\"ck\":\"");
    PrintHex(msg.payload() + msg.len, 2);
    std::printf("\",\"kind\":%" PRId32, b.m_UpdateKind);
    PrintFloat("batteryVoltage", b.m_BatteryVoltage);
    PrintDouble("roll", b.m_Roll);
    PrintDouble("pitch", b.m_Pitch);
    PrintDouble("yaw", b.m_Yaw);
    PrintDouble("rollSpeed", b.m_RollSpeed);
    PrintDouble("pitchSpeed", b.m_PitchSpeed);
    PrintDouble("yawSpeed", b.m_YawSpeed);
    std::printf(",\"rcRaw\":[");
    for (std::size_t i = 0; i < 8; ++i) std::printf("%s%u", i == 0 ? "" : ",", b.m_RcRaw[i]);
    std::printf("]");
    PrintWide("paramName", b.m_ParamName);
    std::printf(",\"paramValueType\":%u", (&b.m_ParamValue)->vt);
    PrintFloat("paramValue", b.m_ParamValue.ToFloat(0));
    PrintWide("statusText", b.m_StatusText);
    std::printf(",\"statusSeverity\":%" PRId32, b.m_StatusSeverity);
    PrintFloat("pressAbs", b.m_PressAbs);
    PrintFloat("pressDiff", b.m_PressDiff);
    std::printf(",\"temperature\":%" PRId32 ",\"gpsFixType\":%" PRId32, b.m_Temperature,
                b.m_GpsFixType);
    PrintFloat("gpsLat", b.m_GpsLat);
    PrintFloat("gpsLon", b.m_GpsLon);
    PrintFloat("gpsAlt", b.m_GpsAlt);
    PrintFloat("gpsVel", b.m_GpsVel);
    PrintFloat("gpsEpv", b.m_GpsEpv);
    std::printf(",\"gpsSatellites\":%" PRId32, b.m_GpsSatellites);
    ParamValueMessage value;
    if (ParamValueMessage::Decode(msg, value)) {
        // Every PARAM_VALUE field as the parameter tool reads it.
        std::printf(",\"paramRecord\":{\"name\":[");
        for (std::size_t i = 0; i < value.name.size(); ++i)
            std::printf("%s%u", i == 0 ? "" : ",", static_cast<unsigned char>(value.name[i]));
        std::printf("],\"value\":\"%08" PRIx32 "\",\"type\":%u,\"count\":%u,\"index\":%u}",
                    Bits(value.value), value.type, value.count, value.index);
    }
    std::printf("}");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexLine(const std::string& line, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    int high = -1;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') continue;
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    return high < 0;
}

int RunDecode() {
    CMavLinkBridge bridge;
    std::string line;
    std::vector<std::uint8_t> bytes;
    for (unsigned lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
        if (!ParseHexLine(line, bytes)) {
            std::fprintf(stderr, "interop_frames: line %u is not hex bytes\n", lineNumber);
            return 2;
        }
        unsigned errors = 0;
        bool first = true;
        std::printf("{\"frames\":[");
        for (const std::uint8_t c : bytes) {
            __mavlink_message msg;
            MavlinkParseStatus status;
            const std::uint8_t received = ParseMavlinkByte(c, &msg, &status);
            errors += status.checksumErrors;
            if (received != 1) continue;
            bridge.HandleMessage(&msg);
            std::printf("%s", first ? "" : ",");
            first = false;
            PrintDecoded(msg, bridge);
        }
        std::printf("],\"errors\":%u,\"state\":%d}\n", errors, static_cast<int>(MavlinkParserState()));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "pack") == 0) return RunPack();
    if (argc == 2 && std::strcmp(argv[1], "decode") == 0) return RunDecode();
    std::fprintf(stderr, "usage: %s pack|decode\n", argv[0]);
    return 2;
}
