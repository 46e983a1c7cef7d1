#pragma once
// The MAVLink 1.0 messages the simulated controller sends and understands, as plain records, with
// their wire layouts written out once (v1 payload, little-endian, fields by descending type
// size). Only the frame envelope and the checksum come from MavlinkFrame.h; these layouts are
// the simulator's own, so that a layout mistake on the assistant's side is not mirrored here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "MavlinkFrame.h"

namespace simwire {

// ---- Sent by the controller ----

struct Heartbeat {
    std::uint32_t customMode = 0;  ///< flight mode number, 0 = stabilise
    std::uint8_t type = 0;         ///< MAV_TYPE
    std::uint8_t autopilot = 0;    ///< MAV_AUTOPILOT
    std::uint8_t baseMode = 0;     ///< MAV_MODE_FLAG bits
    std::uint8_t systemStatus = 0; ///< MAV_STATE
    std::uint8_t mavlinkVersion = 3;
};

struct SysStatus {
    std::uint32_t sensorsPresent = 0;  ///< MAV_SYS_STATUS_SENSOR bits
    std::uint32_t sensorsEnabled = 0;
    std::uint32_t sensorsHealth = 0;
    std::uint16_t load = 0;               ///< 0.1 %
    std::uint16_t voltageBatteryMv = 0;   ///< millivolts
    std::int16_t currentBatteryCa = -1;   ///< 10 mA; -1 unknown
    std::uint16_t dropRateComm = 0;       ///< 0.01 %
    std::uint16_t errorsComm = 0;
    std::array<std::uint16_t, 4> errorsCount{};
    std::int8_t batteryRemaining = -1;    ///< percent; -1 unknown
};

struct GpsRawInt {
    std::uint64_t timeUsec = 0;  ///< microseconds since boot
    std::int32_t lat = 0;        ///< 1e-7 degree
    std::int32_t lon = 0;        ///< 1e-7 degree
    std::int32_t alt = 0;        ///< millimetres above sea level
    std::uint16_t eph = 0;       ///< HDOP x 100
    std::uint16_t epv = 0;       ///< VDOP x 100
    std::uint16_t vel = 0;       ///< cm/s
    std::uint16_t cog = 0;       ///< centidegrees
    std::uint8_t fixType = 0;    ///< 0-1 no fix, 2 2D, 3 3D
    std::uint8_t satellitesVisible = 0;
};

struct ScaledPressure {
    std::uint32_t timeBootMs = 0;
    float pressAbs = 0;            ///< hPa
    float pressDiff = 0;           ///< hPa
    std::int16_t temperature = 0;  ///< 0.01 degree Celsius
};

struct Attitude {
    std::uint32_t timeBootMs = 0;
    float roll = 0, pitch = 0, yaw = 0;              ///< radians
    float rollspeed = 0, pitchspeed = 0, yawspeed = 0;  ///< radians per second
};

struct RcChannelsRaw {
    std::uint32_t timeBootMs = 0;
    std::array<std::uint16_t, 8> chan{};  ///< channels 1..8, microseconds
    std::uint8_t port = 0;
    std::uint8_t rssi = 255;  ///< 0..254, 255 unknown
};

struct ParamValue {
    float value = 0;        ///< every type travels as a float
    std::uint16_t count = 0;
    std::uint16_t index = 0;
    std::string id;         ///< at most 16 characters on the wire
    std::uint8_t type = 0;  ///< MAV_PARAM_TYPE
};

struct StatusText {
    std::uint8_t severity = 0;  ///< MAV_SEVERITY
    std::string text;           ///< at most 50 characters on the wire
};

struct CommandAck {
    std::uint16_t command = 0;
    std::uint8_t result = 0;  ///< MAV_RESULT
};

using OutgoingMessage = std::variant<Heartbeat, SysStatus, GpsRawInt, ScaledPressure, Attitude,
                                     RcChannelsRaw, ParamValue, StatusText, CommandAck>;

/// MAVLink message id of a record.
std::uint8_t MessageId(const OutgoingMessage& message);

/// Writes the record's v1 payload at payload (room for 255 bytes) and returns its length.
std::uint8_t EncodePayload(const OutgoingMessage& message, std::uint8_t* payload);

/// Lays out one complete frame (STX to CK_B) in out, which has room for kMavlinkMaxFrame bytes,
/// and returns its length.
std::size_t BuildFrame(const OutgoingMessage& message, std::uint8_t seq, std::uint8_t sysid,
                       std::uint8_t compid, std::uint8_t* out);

// ---- Received from the ground station ----

struct ParamRequestRead {
    std::int16_t index = -1;  ///< -1: look the parameter up by name
    std::uint8_t targetSystem = 0, targetComponent = 0;
    std::string id;
};

struct ParamRequestList {
    std::uint8_t targetSystem = 0, targetComponent = 0;
};

struct ParamSet {
    float value = 0;
    std::uint8_t targetSystem = 0, targetComponent = 0;
    std::string id;
    std::uint8_t type = 0;
};

struct RequestDataStream {
    std::uint16_t rateHz = 0;  ///< messages per second
    std::uint8_t targetSystem = 0, targetComponent = 0;
    std::uint8_t streamId = 0;
    std::uint8_t startStop = 0;  ///< 1 start, 0 stop
};

struct CommandLong {
    std::array<float, 7> param{};  ///< param1..param7
    std::uint16_t command = 0;
    std::uint8_t targetSystem = 0, targetComponent = 0;
    std::uint8_t confirmation = 0;
};

/// A frame this simulator does not act on (unknown id or a length that is not the message's v1
/// length) decodes to std::monostate.
using IncomingMessage = std::variant<std::monostate, Heartbeat, ParamRequestRead,
                                     ParamRequestList, ParamSet, RequestDataStream, CommandLong,
                                     CommandAck>;

/// The v1 payload length of a message id this simulator knows, or -1.
int KnownPayloadLength(std::uint8_t msgid);

/// Decodes a received payload. payload must be readable for length bytes.
IncomingMessage DecodePayload(std::uint8_t msgid, const std::uint8_t* payload,
                              std::size_t length);

// ---- Descriptions, for logs, test messages and the interoperability check ----

/// One field by its name in the MAVLink message definitions (snake_case, arrays unrolled as
/// chan1_raw..chan8_raw and errors_count1..4).
struct Field {
    std::string name;
    double number = 0;
    std::string text;
    bool isText = false;
};

std::vector<Field> Describe(const OutgoingMessage& message);

/// "PARAM_VALUE", "HEARTBEAT", ... or "MSG_<id>".
std::string MessageName(std::uint8_t msgid);

/// One line such as "PARAM_SET RTL_ALT=1500 type=9 target=1/1".
std::string ToString(const IncomingMessage& message);

}  // namespace simwire
