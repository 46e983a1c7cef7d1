#pragma once
// The MAVLink 1.0 frame, its checksum and the message record, shared by the receive parser
// (application) and the packers (this library) so that both directions use one definition.
//
// Frame on the wire: STX 0xFE, LEN, SEQ, SYSID, COMPID, MSGID, LEN payload bytes, CK_A, CK_B.
// The checksum is CRC-16/MCRF4XX over LEN..payload followed by the message's CRC_EXTRA byte.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr std::uint8_t kMavlinkStx = 0xFE;
inline constexpr std::size_t kMavlinkHeaderLength = 6;    ///< STX..MSGID
inline constexpr std::size_t kMavlinkChecksumLength = 2;  ///< CK_A, CK_B
inline constexpr std::size_t kMavlinkMaxPayload = 255;
inline constexpr std::size_t kMavlinkMaxFrame = kMavlinkMaxPayload + 8;  ///< 263
inline constexpr std::uint16_t kMavlinkCrcInit = 0xFFFF;

/// The message record the parser fills and the bridge decodes. The payload starts 8 bytes into
/// the record, 8-byte aligned; after a good frame it holds the LEN payload bytes, then CK_A at
/// index len and CK_B at index len + 1.
struct __mavlink_message {
    std::uint16_t checksum;  ///< running checksum; after a good frame, the frame's checksum
    std::uint8_t magic;      ///< 0xFE
    std::uint8_t len;        ///< payload length
    std::uint8_t seq;
    std::uint8_t sysid;
    std::uint8_t compid;
    std::uint8_t msgid;
    std::uint64_t payload64[33];  ///< 264 bytes

    std::uint8_t* payload() { return reinterpret_cast<std::uint8_t*>(payload64); }
    const std::uint8_t* payload() const { return reinterpret_cast<const std::uint8_t*>(payload64); }
};
using mavlink_message_t = __mavlink_message;
static_assert(sizeof(__mavlink_message) == 272);
static_assert(offsetof(__mavlink_message, payload64) == 8);
static_assert(alignof(__mavlink_message) == 8);

/// CRC_EXTRA of every message id of the ardupilotmega dialect (0 where no message is defined).
extern const std::array<std::uint8_t, 256> kMavlinkCrcExtra;

/// Folds one byte into a CRC-16/MCRF4XX checksum in place (the MAVLink checksum step).
inline void MavlinkCrcAccumulate(std::uint8_t b, std::uint16_t& crc) {
    std::uint8_t t = static_cast<std::uint8_t>(b ^ (crc & 0xFF));
    t = static_cast<std::uint8_t>(t ^ (t << 4));
    crc = static_cast<std::uint16_t>((crc >> 8) ^ (t << 8) ^ (t << 3) ^ (t >> 4));
}

/// The same step from a 256-entry table; bit-identical to MavlinkCrcAccumulate and cheaper on
/// the receive path.
extern const std::array<std::uint16_t, 256> kMavlinkCrcTable;
inline void MavlinkCrcAccumulateFast(std::uint8_t b, std::uint16_t& crc) {
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kMavlinkCrcTable[(crc ^ b) & 0xFF]);
}

/// Checksum of a whole frame's covered bytes: LEN..payload of frame (which starts at STX),
/// then the CRC_EXTRA of its message id.
std::uint16_t MavlinkFrameChecksum(const std::uint8_t* frame, std::size_t payloadLength);

// Message ids, v1 payload lengths and CRC_EXTRA of the messages this system speaks.
enum MavlinkMessageId : std::uint8_t {
    MAVLINK_MSG_ID_HEARTBEAT = 0,
    MAVLINK_MSG_ID_SYS_STATUS = 1,
    MAVLINK_MSG_ID_PARAM_REQUEST_READ = 20,
    MAVLINK_MSG_ID_PARAM_REQUEST_LIST = 21,
    MAVLINK_MSG_ID_PARAM_VALUE = 22,
    MAVLINK_MSG_ID_PARAM_SET = 23,
    MAVLINK_MSG_ID_GPS_RAW_INT = 24,
    MAVLINK_MSG_ID_SCALED_PRESSURE = 29,
    MAVLINK_MSG_ID_ATTITUDE = 30,
    MAVLINK_MSG_ID_RC_CHANNELS_RAW = 35,
    MAVLINK_MSG_ID_REQUEST_DATA_STREAM = 66,
    MAVLINK_MSG_ID_COMMAND_LONG = 76,
    MAVLINK_MSG_ID_COMMAND_ACK = 77,
    MAVLINK_MSG_ID_STATUSTEXT = 253,
};

/// The name of a message of the list above ("HEARTBEAT"); null for any other id.
constexpr const char* MavlinkMessageName(unsigned msgid) {
    switch (msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT: return "HEARTBEAT";
    case MAVLINK_MSG_ID_SYS_STATUS: return "SYS_STATUS";
    case MAVLINK_MSG_ID_PARAM_REQUEST_READ: return "PARAM_REQUEST_READ";
    case MAVLINK_MSG_ID_PARAM_REQUEST_LIST: return "PARAM_REQUEST_LIST";
    case MAVLINK_MSG_ID_PARAM_VALUE: return "PARAM_VALUE";
    case MAVLINK_MSG_ID_PARAM_SET: return "PARAM_SET";
    case MAVLINK_MSG_ID_GPS_RAW_INT: return "GPS_RAW_INT";
    case MAVLINK_MSG_ID_SCALED_PRESSURE: return "SCALED_PRESSURE";
    case MAVLINK_MSG_ID_ATTITUDE: return "ATTITUDE";
    case MAVLINK_MSG_ID_RC_CHANNELS_RAW: return "RC_CHANNELS_RAW";
    case MAVLINK_MSG_ID_REQUEST_DATA_STREAM: return "REQUEST_DATA_STREAM";
    case MAVLINK_MSG_ID_COMMAND_LONG: return "COMMAND_LONG";
    case MAVLINK_MSG_ID_COMMAND_ACK: return "COMMAND_ACK";
    case MAVLINK_MSG_ID_STATUSTEXT: return "STATUSTEXT";
    default: return nullptr;
    }
}

inline constexpr std::uint8_t MAVLINK_MSG_LEN_HEARTBEAT = 9;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_SYS_STATUS = 31;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_PARAM_REQUEST_READ = 20;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_PARAM_REQUEST_LIST = 2;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_PARAM_VALUE = 25;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_PARAM_SET = 23;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_GPS_RAW_INT = 30;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_SCALED_PRESSURE = 14;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_ATTITUDE = 28;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_RC_CHANNELS_RAW = 22;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_REQUEST_DATA_STREAM = 6;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_COMMAND_LONG = 33;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_COMMAND_ACK = 3;
inline constexpr std::uint8_t MAVLINK_MSG_LEN_STATUSTEXT = 51;

inline constexpr std::size_t kMavlinkParamIdLength = 16;
inline constexpr std::size_t kMavlinkStatusTextLength = 50;

// Little-endian field access at MAVLink wire offsets. memcpy keeps them free of alignment and
// aliasing trouble; this project builds only for little-endian hosts (checked below).
static_assert(std::endian::native == std::endian::little, "wire fields are copied as they are");

namespace mavwire {

template <typename T>
inline T Get(const std::uint8_t* payload, std::size_t offset) {
    T value;
    std::memcpy(&value, payload + offset, sizeof value);
    return value;
}

template <typename T>
inline void Put(std::uint8_t* payload, std::size_t offset, T value) {
    std::memcpy(payload + offset, &value, sizeof value);
}

}  // namespace mavwire
