#include "MavLinkBridge.h"

#include <cstring>
#include <string_view>

using mavwire::Get;
using mavwire::Put;

namespace {

// One sequence counter for every frame this library packs, whichever bridge packs it.
std::uint8_t g_sequence = 0;

constexpr double kRadiansToDegrees = 57.3;  // the controller's displays use 57.3, not 180/pi

struct NamedParameter {
    std::string_view name;
    UpdateKind kind;
};

constexpr NamedParameter kNamedParameters[] = {
    {"FRAME", UK_FRAME},
    {"SHAPE", UK_SHAPE},
    {"KAVOVERSION", UK_VENDOR_VERSION},
    {"RC_TYPE", UK_RC_TYPE},
    {"RATE_RLL_D", UK_RATE_RLL_D},
    {"RATE_PIT_D", UK_RATE_PIT_D},
    {"RATE_YAW_P", UK_RATE_YAW_P},
    {"BATT_VOLT_MULT", UK_BATT_VOLT_MULT},
    {"FS_BATT_ENABLE", UK_FS_BATT_ENABLE},
    {"FS_BATT_WARNING", UK_FS_BATT_WARNING},
    {"FS_BATT_VOLTAGE", UK_FS_BATT_VOLTAGE},
    {"RTL_ALT", UK_RTL_ALT},
    {"MOT_SPIN_ARMED", UK_MOT_SPIN_ARMED},
    {"FWVERSION", UK_FWVERSION},
};

// MAVLink 1.0 payload length of each message HandleMessage decodes; 0 for the others.
std::size_t DecodedPayloadLength(std::uint8_t msgid) {
    switch (msgid) {
    case MAVLINK_MSG_ID_SYS_STATUS: return MAVLINK_MSG_LEN_SYS_STATUS;
    case MAVLINK_MSG_ID_ATTITUDE: return MAVLINK_MSG_LEN_ATTITUDE;
    case MAVLINK_MSG_ID_RC_CHANNELS_RAW: return MAVLINK_MSG_LEN_RC_CHANNELS_RAW;
    case MAVLINK_MSG_ID_PARAM_VALUE: return MAVLINK_MSG_LEN_PARAM_VALUE;
    case MAVLINK_MSG_ID_STATUSTEXT: return MAVLINK_MSG_LEN_STATUSTEXT;
    case MAVLINK_MSG_ID_SCALED_PRESSURE: return MAVLINK_MSG_LEN_SCALED_PRESSURE;
    case MAVLINK_MSG_ID_GPS_RAW_INT: return MAVLINK_MSG_LEN_GPS_RAW_INT;
    case MAVLINK_MSG_ID_COMMAND_ACK: return MAVLINK_MSG_LEN_COMMAND_ACK;
    default: return 0;
    }
}

void PutName(std::uint8_t* field, const char* name) {
    const std::size_t length = name != nullptr ? strnlen(name, kMavlinkParamIdLength) : 0;
    std::memcpy(field, name, length);  // the rest of the field is already zero
}

}  // namespace

CMavLinkBridge::CMavLinkBridge()
    : m_TxBuffer{},
      m_TxLength(0),
      m_UpdateKind(UK_NONE),
      m_BatteryVoltage(0),
      m_Roll(0),
      m_Pitch(0),
      m_Yaw(0),
      m_RollSpeed(0),
      m_PitchSpeed(0),
      m_YawSpeed(0),
      m_RcRaw{},
      m_StatusSeverity(0),
      m_PressAbs(0),
      m_PressDiff(0),
      m_Temperature(0),
      m_GpsFixType(0),
      m_GpsLat(0),
      m_GpsLon(0),
      m_GpsAlt(0),
      m_GpsVel(0),
      m_GpsEpv(0),
      m_GpsSatellites(0) {}

void CMavLinkBridge::HandleMessage(const __mavlink_message* msg) {
    m_UpdateKind = UK_NONE;
    if (msg == nullptr) return;
    const std::uint8_t* p = msg->payload();
    // A frame shorter than its message is decoded with the missing fields as zero, the way
    // MAVLink decoders read a cut payload. Behind len the record holds this frame's checksum and
    // bytes of earlier frames, which must never be taken for fields.
    std::uint8_t padded[kMavlinkMaxPayload];
    const std::size_t length = DecodedPayloadLength(msg->msgid);
    if (msg->len < length) {
        std::memcpy(padded, p, msg->len);
        std::memset(padded + msg->len, 0, length - msg->len);
        p = padded;
    }
    switch (msg->msgid) {
    case MAVLINK_MSG_ID_SYS_STATUS:
        m_BatteryVoltage = static_cast<float>(Get<std::uint16_t>(p, 14) / 1000.0);
        m_UpdateKind = UK_SYS_STATUS;
        break;
    case MAVLINK_MSG_ID_ATTITUDE:
        m_Roll = Get<float>(p, 4) * kRadiansToDegrees;
        m_Pitch = Get<float>(p, 8) * kRadiansToDegrees;
        m_Yaw = Get<float>(p, 12) * kRadiansToDegrees;
        m_RollSpeed = Get<float>(p, 16) * kRadiansToDegrees;
        m_PitchSpeed = Get<float>(p, 20) * kRadiansToDegrees;
        m_YawSpeed = Get<float>(p, 24) * kRadiansToDegrees;
        m_UpdateKind = UK_ATTITUDE;
        break;
    case MAVLINK_MSG_ID_RC_CHANNELS_RAW:
        for (std::size_t i = 0; i < 8; ++i) m_RcRaw[i] = Get<std::uint16_t>(p, 4 + 2 * i);
        m_UpdateKind = UK_RC_CHANNELS;
        break;
    case MAVLINK_MSG_ID_PARAM_VALUE:
        DecodeParamValue(p);
        break;
    case MAVLINK_MSG_ID_STATUSTEXT:
        DecodeStatusText(p);
        m_UpdateKind = UK_STATUSTEXT;
        break;
    case MAVLINK_MSG_ID_COMMAND_ACK:
        m_AckCommand = Get<std::uint16_t>(p, 0);
        m_AckResult = p[2];
        break;
    case MAVLINK_MSG_ID_SCALED_PRESSURE:
        m_PressAbs = Get<float>(p, 4);
        m_PressDiff = Get<float>(p, 8);
        m_Temperature = Get<std::int16_t>(p, 12);
        m_UpdateKind = UK_SCALED_PRESSURE;
        break;
    case MAVLINK_MSG_ID_GPS_RAW_INT:
        m_GpsLat = static_cast<float>(Get<std::int32_t>(p, 8));
        m_GpsLon = static_cast<float>(Get<std::int32_t>(p, 12));
        m_GpsAlt = static_cast<float>(Get<std::int32_t>(p, 16));
        m_GpsEpv = static_cast<float>(Get<std::uint16_t>(p, 22));
        m_GpsVel = static_cast<float>(Get<std::uint16_t>(p, 24));
        m_GpsFixType = p[28];
        m_GpsSatellites = p[29];
        m_UpdateKind = UK_GPS_RAW;
        break;
    default:
        break;
    }
}

void CMavLinkBridge::DecodeParamValue(const std::uint8_t* payload) {
    const char* field = reinterpret_cast<const char*>(payload + 8);
    const std::string_view name(field, strnlen(field, kMavlinkParamIdLength));
    m_ParamName.clear();
    for (const unsigned char c : name) m_ParamName.push_back(static_cast<wchar_t>(c));
    m_ParamValue = CVariant(Get<float>(payload, 0));
    for (const auto& entry : kNamedParameters) {
        if (entry.name == name) {
            m_UpdateKind = entry.kind;
            break;
        }
    }
    if (name.find("SERIAL2_PROTOCOL") != std::string_view::npos) m_UpdateKind = UK_SERIAL2_PROTOCOL;
}

void CMavLinkBridge::DecodeStatusText(const std::uint8_t* payload) {
    const std::uint8_t* text = payload + 1;
    const void* nul = std::memchr(text, 0, kMavlinkStatusTextLength);
    const std::size_t length =
        nul != nullptr ? static_cast<const std::uint8_t*>(nul) - text : kMavlinkStatusTextLength;
    DecodeControllerText(text, length, m_StatusText);
    m_StatusSeverity = payload[0];
}

void CMavLinkBridge::SetCalibratedBatteryVoltage(float) {}
void CMavLinkBridge::RecvRCDateStreamAndUpdate(unsigned short*) {}
void CMavLinkBridge::RecvParamsAndUpdate(std::wstring) {}
void CMavLinkBridge::RecvTextAndUpdate(int, int, int, std::wstring) {}

std::uint8_t* CMavLinkBridge::BeginFrame() {
    std::memset(m_TxBuffer, 0, sizeof m_TxBuffer);
    return m_TxBuffer + kMavlinkHeaderLength;
}

void CMavLinkBridge::FinishFrame(std::uint8_t msgid, std::uint8_t payloadLength,
                                 std::uint8_t sysid, std::uint8_t compid) {
    m_TxBuffer[0] = kMavlinkStx;
    m_TxBuffer[1] = payloadLength;
    m_TxBuffer[2] = g_sequence++;
    m_TxBuffer[3] = sysid;
    m_TxBuffer[4] = compid;
    m_TxBuffer[5] = msgid;
    const std::uint16_t crc = MavlinkFrameChecksum(m_TxBuffer, payloadLength);
    m_TxBuffer[kMavlinkHeaderLength + payloadLength] = static_cast<std::uint8_t>(crc & 0xFF);
    m_TxBuffer[kMavlinkHeaderLength + payloadLength + 1] = static_cast<std::uint8_t>(crc >> 8);
    m_TxLength = static_cast<std::uint16_t>(payloadLength + 8);
}

void CMavLinkBridge::SendHeartBeats() {
    std::uint8_t* p = BeginFrame();
    Put<std::uint32_t>(p, 0, 1);  // custom_mode
    p[4] = 1;                     // type
    p[5] = 1;                     // autopilot
    p[6] = 1;                     // base_mode
    p[7] = 1;                     // system_status
    p[8] = 3;                     // mavlink_version
    FinishFrame(MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_LEN_HEARTBEAT, 1, 1);
}

void CMavLinkBridge::RequestParameter(int component, const char* name) {
    std::uint8_t* p = BeginFrame();
    Put<std::int16_t>(p, 0, -1);  // look the parameter up by name
    p[2] = 1;
    p[3] = static_cast<std::uint8_t>(component);
    PutName(p + 4, name);
    FinishFrame(MAVLINK_MSG_ID_PARAM_REQUEST_READ, MAVLINK_MSG_LEN_PARAM_REQUEST_READ, 0,
                static_cast<std::uint8_t>(component));
}

void CMavLinkBridge::RequestParameterByIndex(int component, int index) {
    std::uint8_t* p = BeginFrame();
    Put<std::int16_t>(p, 0, static_cast<std::int16_t>(index));
    p[2] = 1;
    p[3] = static_cast<std::uint8_t>(component);
    // param_id stays zero: the controller looks the parameter up by index.
    FinishFrame(MAVLINK_MSG_ID_PARAM_REQUEST_READ, MAVLINK_MSG_LEN_PARAM_REQUEST_READ, 0,
                static_cast<std::uint8_t>(component));
}

void CMavLinkBridge::RequestParameterList(int component) {
    std::uint8_t* p = BeginFrame();
    p[0] = 1;
    p[1] = static_cast<std::uint8_t>(component);
    FinishFrame(MAVLINK_MSG_ID_PARAM_REQUEST_LIST, MAVLINK_MSG_LEN_PARAM_REQUEST_LIST, 0,
                static_cast<std::uint8_t>(component));
}

void CMavLinkBridge::SetParameterOfType(int component, const char* name, float value,
                                        MAV_PARAM_TYPE type) {
    std::uint8_t* p = BeginFrame();
    Put<float>(p, 0, value);
    p[4] = 1;
    p[5] = static_cast<std::uint8_t>(component);
    PutName(p + 6, name);
    p[22] = type;
    FinishFrame(MAVLINK_MSG_ID_PARAM_SET, MAVLINK_MSG_LEN_PARAM_SET, 0,
                static_cast<std::uint8_t>(component));
}

bool CMavLinkBridge::SetParameter(int component, const char* name, CVariant value) {
    float wireValue;
    MAV_PARAM_TYPE type;
    switch (value.Type()) {
    case VT_I4:
        wireValue = static_cast<float>(value.ToInt(0));
        type = MAV_PARAM_TYPE_INT32;
        break;
    case VT_R4:
        wireValue = value.ToFloat(0);
        type = MAV_PARAM_TYPE_REAL32;
        break;
    case VT_I1:
        wireValue = static_cast<float>(static_cast<signed char>(value.ToChar(0)));
        type = MAV_PARAM_TYPE_INT8;
        break;
    case VT_UI4:
        wireValue = static_cast<float>(value.ToUInt(0));
        type = MAV_PARAM_TYPE_UINT32;
        break;
    default:
        return false;
    }
    SetParameterOfType(component, name, wireValue, type);
    return true;
}

void CMavLinkBridge::ExecuteCommand(MAV_CMD command, int confirmation, float param1,
                                    float param2, float param3, float param4, float param5,
                                    float param6, float param7, int component) {
    std::uint8_t* p = BeginFrame();
    const float params[7] = {param1, param2, param3, param4, param5, param6, param7};
    for (std::size_t i = 0; i < 7; ++i) Put<float>(p, 4 * i, params[i]);
    Put<std::uint16_t>(p, 28, static_cast<std::uint16_t>(command));
    p[30] = 1;
    p[31] = static_cast<std::uint8_t>(component);
    p[32] = static_cast<std::uint8_t>(confirmation);
    FinishFrame(MAVLINK_MSG_ID_COMMAND_LONG, MAVLINK_MSG_LEN_COMMAND_LONG, 255, 0);
}

void CMavLinkBridge::DoPreCalibration(int kind) {
    float params[7] = {};
    switch (kind) {
    case 1: params[4] = 1; break;  // accelerometer
    case 2: params[5] = 2; break;  // flight-controller self-test
    case 3: params[1] = 1; break;  // magnetometer
    default: break;
    }
    ExecuteCommand(MAV_CMD_PREFLIGHT_CALIBRATION, 0, params[0], params[1], params[2], params[3],
                   params[4], params[5], params[6], 1);
}

void CMavLinkBridge::AckfromExecuteCommand(int command, bool result) {
    std::uint8_t* p = BeginFrame();
    Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(command));
    p[2] = result ? 1 : 0;
    FinishFrame(MAVLINK_MSG_ID_COMMAND_ACK, MAVLINK_MSG_LEN_COMMAND_ACK, 1, 1);
}

void CMavLinkBridge::RequestDataStream(MAV_DATA_STREAM stream, int rate, bool start) {
    std::uint8_t* p = BeginFrame();
    Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(rate));
    p[2] = 1;  // target_system
    p[3] = 0;  // target_component
    p[4] = stream;
    p[5] = start ? 1 : 0;
    FinishFrame(MAVLINK_MSG_ID_REQUEST_DATA_STREAM, MAVLINK_MSG_LEN_REQUEST_DATA_STREAM, 1, 1);
}

void CMavLinkBridge::EnableRawSensorDataTransmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_RAW_SENSORS, rate, rate > 0);
}
void CMavLinkBridge::EnableExtendedSystemStatusTransmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_EXTENDED_STATUS, rate, rate > 0);
}
void CMavLinkBridge::EnableRCChannelDataTransmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_RC_CHANNELS, rate, rate > 0);
}
void CMavLinkBridge::EnableRawControllerDataTransmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_RAW_CONTROLLER, rate, rate > 0);
}
void CMavLinkBridge::EnablePositionTransmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_POSITION, rate, rate > 0);
}
void CMavLinkBridge::EnableExtra1Transmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_EXTRA1, rate, rate > 0);
}
void CMavLinkBridge::EnableExtra2Transmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_EXTRA2, rate, rate > 0);
}
void CMavLinkBridge::EnableExtra3Transmission(int rate) {
    RequestDataStream(MAV_DATA_STREAM_EXTRA3, rate, rate > 0);
}
void CMavLinkBridge::EnableAllDataTransmission(int start) {
    RequestDataStream(MAV_DATA_STREAM_ALL, 0, start != 0);
}
