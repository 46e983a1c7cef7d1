#include "SimMessages.h"

#include <cstdio>
#include <cstring>

using mavwire::Get;
using mavwire::Put;

namespace simwire {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void PutText(std::uint8_t* field, std::size_t width, const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

std::string GetText(const std::uint8_t* field, std::size_t width) {
    const char* chars = reinterpret_cast<const char*>(field);
    return std::string(chars, strnlen(chars, width));
}

std::uint8_t Encode(const Heartbeat& m, std::uint8_t* p) {
    Put<std::uint32_t>(p, 0, m.customMode);
    p[4] = m.type;
    p[5] = m.autopilot;
    p[6] = m.baseMode;
    p[7] = m.systemStatus;
    p[8] = m.mavlinkVersion;
    return MAVLINK_MSG_LEN_HEARTBEAT;
}

std::uint8_t Encode(const SysStatus& m, std::uint8_t* p) {
    Put<std::uint32_t>(p, 0, m.sensorsPresent);
    Put<std::uint32_t>(p, 4, m.sensorsEnabled);
    Put<std::uint32_t>(p, 8, m.sensorsHealth);
    Put<std::uint16_t>(p, 12, m.load);
    Put<std::uint16_t>(p, 14, m.voltageBatteryMv);
    Put<std::int16_t>(p, 16, m.currentBatteryCa);
    Put<std::uint16_t>(p, 18, m.dropRateComm);
    Put<std::uint16_t>(p, 20, m.errorsComm);
    for (std::size_t i = 0; i < 4; ++i) Put<std::uint16_t>(p, 22 + 2 * i, m.errorsCount[i]);
    Put<std::int8_t>(p, 30, m.batteryRemaining);
    return MAVLINK_MSG_LEN_SYS_STATUS;
}

std::uint8_t Encode(const GpsRawInt& m, std::uint8_t* p) {
    Put<std::uint64_t>(p, 0, m.timeUsec);
    Put<std::int32_t>(p, 8, m.lat);
    Put<std::int32_t>(p, 12, m.lon);
    Put<std::int32_t>(p, 16, m.alt);
    Put<std::uint16_t>(p, 20, m.eph);
    Put<std::uint16_t>(p, 22, m.epv);
    Put<std::uint16_t>(p, 24, m.vel);
    Put<std::uint16_t>(p, 26, m.cog);
    p[28] = m.fixType;
    p[29] = m.satellitesVisible;
    return MAVLINK_MSG_LEN_GPS_RAW_INT;
}

std::uint8_t Encode(const ScaledPressure& m, std::uint8_t* p) {
    Put<std::uint32_t>(p, 0, m.timeBootMs);
    Put<float>(p, 4, m.pressAbs);
    Put<float>(p, 8, m.pressDiff);
    Put<std::int16_t>(p, 12, m.temperature);
    return MAVLINK_MSG_LEN_SCALED_PRESSURE;
}

std::uint8_t Encode(const Attitude& m, std::uint8_t* p) {
    Put<std::uint32_t>(p, 0, m.timeBootMs);
    Put<float>(p, 4, m.roll);
    Put<float>(p, 8, m.pitch);
    Put<float>(p, 12, m.yaw);
    Put<float>(p, 16, m.rollspeed);
    Put<float>(p, 20, m.pitchspeed);
    Put<float>(p, 24, m.yawspeed);
    return MAVLINK_MSG_LEN_ATTITUDE;
}

std::uint8_t Encode(const RcChannelsRaw& m, std::uint8_t* p) {
    Put<std::uint32_t>(p, 0, m.timeBootMs);
    for (std::size_t i = 0; i < 8; ++i) Put<std::uint16_t>(p, 4 + 2 * i, m.chan[i]);
    p[20] = m.port;
    p[21] = m.rssi;
    return MAVLINK_MSG_LEN_RC_CHANNELS_RAW;
}

std::uint8_t Encode(const ParamValue& m, std::uint8_t* p) {
    Put<float>(p, 0, m.value);
    Put<std::uint16_t>(p, 4, m.count);
    Put<std::uint16_t>(p, 6, m.index);
    PutText(p + 8, kMavlinkParamIdLength, m.id);
    p[24] = m.type;
    return MAVLINK_MSG_LEN_PARAM_VALUE;
}

std::uint8_t Encode(const StatusText& m, std::uint8_t* p) {
    p[0] = m.severity;
    PutText(p + 1, kMavlinkStatusTextLength, m.text);
    return MAVLINK_MSG_LEN_STATUSTEXT;
}

std::uint8_t Encode(const CommandAck& m, std::uint8_t* p) {
    Put<std::uint16_t>(p, 0, m.command);
    p[2] = m.result;
    return MAVLINK_MSG_LEN_COMMAND_ACK;
}

std::uint8_t Id(const Heartbeat&) { return MAVLINK_MSG_ID_HEARTBEAT; }
std::uint8_t Id(const SysStatus&) { return MAVLINK_MSG_ID_SYS_STATUS; }
std::uint8_t Id(const GpsRawInt&) { return MAVLINK_MSG_ID_GPS_RAW_INT; }
std::uint8_t Id(const ScaledPressure&) { return MAVLINK_MSG_ID_SCALED_PRESSURE; }
std::uint8_t Id(const Attitude&) { return MAVLINK_MSG_ID_ATTITUDE; }
std::uint8_t Id(const RcChannelsRaw&) { return MAVLINK_MSG_ID_RC_CHANNELS_RAW; }
std::uint8_t Id(const ParamValue&) { return MAVLINK_MSG_ID_PARAM_VALUE; }
std::uint8_t Id(const StatusText&) { return MAVLINK_MSG_ID_STATUSTEXT; }
std::uint8_t Id(const CommandAck&) { return MAVLINK_MSG_ID_COMMAND_ACK; }

Field Num(const char* name, double value) { return Field{name, value, {}, false}; }
Field Text(const char* name, std::string value) { return Field{name, 0, std::move(value), true}; }

std::vector<Field> Fields(const Heartbeat& m) {
    return {Num("custom_mode", m.customMode), Num("type", m.type),
            Num("autopilot", m.autopilot), Num("base_mode", m.baseMode),
            Num("system_status", m.systemStatus), Num("mavlink_version", m.mavlinkVersion)};
}

std::vector<Field> Fields(const SysStatus& m) {
    return {Num("onboard_control_sensors_present", m.sensorsPresent),
            Num("onboard_control_sensors_enabled", m.sensorsEnabled),
            Num("onboard_control_sensors_health", m.sensorsHealth),
            Num("load", m.load),
            Num("voltage_battery", m.voltageBatteryMv),
            Num("current_battery", m.currentBatteryCa),
            Num("drop_rate_comm", m.dropRateComm),
            Num("errors_comm", m.errorsComm),
            Num("errors_count1", m.errorsCount[0]),
            Num("errors_count2", m.errorsCount[1]),
            Num("errors_count3", m.errorsCount[2]),
            Num("errors_count4", m.errorsCount[3]),
            Num("battery_remaining", m.batteryRemaining)};
}

std::vector<Field> Fields(const GpsRawInt& m) {
    return {Num("time_usec", static_cast<double>(m.timeUsec)),
            Num("lat", m.lat),
            Num("lon", m.lon),
            Num("alt", m.alt),
            Num("eph", m.eph),
            Num("epv", m.epv),
            Num("vel", m.vel),
            Num("cog", m.cog),
            Num("fix_type", m.fixType),
            Num("satellites_visible", m.satellitesVisible)};
}

std::vector<Field> Fields(const ScaledPressure& m) {
    return {Num("time_boot_ms", m.timeBootMs), Num("press_abs", m.pressAbs),
            Num("press_diff", m.pressDiff), Num("temperature", m.temperature)};
}

std::vector<Field> Fields(const Attitude& m) {
    return {Num("time_boot_ms", m.timeBootMs), Num("roll", m.roll),
            Num("pitch", m.pitch),             Num("yaw", m.yaw),
            Num("rollspeed", m.rollspeed),     Num("pitchspeed", m.pitchspeed),
            Num("yawspeed", m.yawspeed)};
}

std::vector<Field> Fields(const RcChannelsRaw& m) {
    static const char* const kNames[8] = {"chan1_raw", "chan2_raw", "chan3_raw", "chan4_raw",
                                          "chan5_raw", "chan6_raw", "chan7_raw", "chan8_raw"};
    std::vector<Field> fields{Num("time_boot_ms", m.timeBootMs)};
    for (std::size_t i = 0; i < 8; ++i) fields.push_back(Num(kNames[i], m.chan[i]));
    fields.push_back(Num("port", m.port));
    fields.push_back(Num("rssi", m.rssi));
    return fields;
}

std::vector<Field> Fields(const ParamValue& m) {
    return {Text("param_id", m.id.substr(0, kMavlinkParamIdLength)),
            Num("param_value", m.value), Num("param_type", m.type),
            Num("param_count", m.count), Num("param_index", m.index)};
}

std::vector<Field> Fields(const StatusText& m) {
    return {Num("severity", m.severity),
            Text("text", m.text.substr(0, kMavlinkStatusTextLength))};
}

std::vector<Field> Fields(const CommandAck& m) {
    return {Num("command", m.command), Num("result", m.result)};
}

}  // namespace

std::uint8_t MessageId(const OutgoingMessage& message) {
    return std::visit([](const auto& m) { return Id(m); }, message);
}

std::uint8_t EncodePayload(const OutgoingMessage& message, std::uint8_t* payload) {
    return std::visit([payload](const auto& m) { return Encode(m, payload); }, message);
}

std::size_t BuildFrame(const OutgoingMessage& message, std::uint8_t seq, std::uint8_t sysid,
                       std::uint8_t compid, std::uint8_t* out) {
    const std::uint8_t length = EncodePayload(message, out + kMavlinkHeaderLength);
    out[0] = kMavlinkStx;
    out[1] = length;
    out[2] = seq;
    out[3] = sysid;
    out[4] = compid;
    out[5] = MessageId(message);
    const std::uint16_t crc = MavlinkFrameChecksum(out, length);
    out[kMavlinkHeaderLength + length] = static_cast<std::uint8_t>(crc & 0xFF);
    out[kMavlinkHeaderLength + length + 1] = static_cast<std::uint8_t>(crc >> 8);
    return length + kMavlinkHeaderLength + kMavlinkChecksumLength;
}

int KnownPayloadLength(std::uint8_t msgid) {
    switch (msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT: return MAVLINK_MSG_LEN_HEARTBEAT;
    case MAVLINK_MSG_ID_PARAM_REQUEST_READ: return MAVLINK_MSG_LEN_PARAM_REQUEST_READ;
    case MAVLINK_MSG_ID_PARAM_REQUEST_LIST: return MAVLINK_MSG_LEN_PARAM_REQUEST_LIST;
    case MAVLINK_MSG_ID_PARAM_SET: return MAVLINK_MSG_LEN_PARAM_SET;
    case MAVLINK_MSG_ID_REQUEST_DATA_STREAM: return MAVLINK_MSG_LEN_REQUEST_DATA_STREAM;
    case MAVLINK_MSG_ID_COMMAND_LONG: return MAVLINK_MSG_LEN_COMMAND_LONG;
    case MAVLINK_MSG_ID_COMMAND_ACK: return MAVLINK_MSG_LEN_COMMAND_ACK;
    default: return -1;
    }
}

IncomingMessage DecodePayload(std::uint8_t msgid, const std::uint8_t* p, std::size_t length) {
    if (KnownPayloadLength(msgid) != static_cast<int>(length)) return std::monostate{};
    switch (msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT:
        return Heartbeat{Get<std::uint32_t>(p, 0), p[4], p[5], p[6], p[7], p[8]};
    case MAVLINK_MSG_ID_PARAM_REQUEST_READ:
        return ParamRequestRead{Get<std::int16_t>(p, 0), p[2], p[3],
                                GetText(p + 4, kMavlinkParamIdLength)};
    case MAVLINK_MSG_ID_PARAM_REQUEST_LIST:
        return ParamRequestList{p[0], p[1]};
    case MAVLINK_MSG_ID_PARAM_SET:
        return ParamSet{Get<float>(p, 0), p[4], p[5], GetText(p + 6, kMavlinkParamIdLength),
                        p[22]};
    case MAVLINK_MSG_ID_REQUEST_DATA_STREAM:
        return RequestDataStream{Get<std::uint16_t>(p, 0), p[2], p[3], p[4], p[5]};
    case MAVLINK_MSG_ID_COMMAND_LONG: {
        CommandLong m;
        for (std::size_t i = 0; i < 7; ++i) m.param[i] = Get<float>(p, 4 * i);
        m.command = Get<std::uint16_t>(p, 28);
        m.targetSystem = p[30];
        m.targetComponent = p[31];
        m.confirmation = p[32];
        return m;
    }
    case MAVLINK_MSG_ID_COMMAND_ACK:
        return CommandAck{Get<std::uint16_t>(p, 0), p[2]};
    default:
        return std::monostate{};
    }
}

std::vector<Field> Describe(const OutgoingMessage& message) {
    return std::visit([](const auto& m) { return Fields(m); }, message);
}

std::string MessageName(std::uint8_t msgid) {
    const char* name = MavlinkMessageName(msgid);
    return name != nullptr ? std::string(name) : "MSG_" + std::to_string(msgid);
}

std::string ToString(const IncomingMessage& message) {
    char line[160];
    std::visit(
        Overloaded{
            [&](const std::monostate&) { std::snprintf(line, sizeof line, "(not decoded)"); },
            [&](const Heartbeat& m) {
                std::snprintf(line, sizeof line, "HEARTBEAT type=%u autopilot=%u", m.type,
                              m.autopilot);
            },
            [&](const ParamRequestRead& m) {
                std::snprintf(line, sizeof line, "PARAM_REQUEST_READ %s index=%d target=%u/%u",
                              m.id.c_str(), m.index, m.targetSystem, m.targetComponent);
            },
            [&](const ParamRequestList& m) {
                std::snprintf(line, sizeof line, "PARAM_REQUEST_LIST target=%u/%u",
                              m.targetSystem, m.targetComponent);
            },
            [&](const ParamSet& m) {
                std::snprintf(line, sizeof line, "PARAM_SET %s=%.9g type=%u target=%u/%u",
                              m.id.c_str(), static_cast<double>(m.value), m.type,
                              m.targetSystem, m.targetComponent);
            },
            [&](const RequestDataStream& m) {
                std::snprintf(line, sizeof line,
                              "REQUEST_DATA_STREAM stream=%u rate=%u start=%u target=%u/%u",
                              m.streamId, m.rateHz, m.startStop, m.targetSystem,
                              m.targetComponent);
            },
            [&](const CommandLong& m) {
                std::snprintf(line, sizeof line,
                              "COMMAND_LONG %u params=%g,%g,%g,%g,%g,%g,%g target=%u/%u",
                              m.command, static_cast<double>(m.param[0]),
                              static_cast<double>(m.param[1]), static_cast<double>(m.param[2]),
                              static_cast<double>(m.param[3]), static_cast<double>(m.param[4]),
                              static_cast<double>(m.param[5]), static_cast<double>(m.param[6]),
                              m.targetSystem, m.targetComponent);
            },
            [&](const CommandAck& m) {
                std::snprintf(line, sizeof line, "COMMAND_ACK command=%u result=%u", m.command,
                              m.result);
            },
        },
        message);
    return line;
}

}  // namespace simwire
