#pragma once
// The input language of fuzz_frames. An input is a sequence of items; each item becomes one
// MAVLink 1.0 frame with a correct checksum, which the item may then corrupt or precede with
// noise. Bytes missing at the end of the input read as zero.
//
//   control      bits 0-1: kind (kIntact, kIntactToo, kCorruptByte, kStartByteAsCkA)
//                bit 2: noise before the frame          bit 3: msgid picks a decoded message
//                bit 4: the message's own payload length bit 5: PARAM_VALUE with a known name
//   msgid        the message id, or with bit 3 an index into kDecodedMessageIds
//   length       the payload length (ignored with bit 4)
//   [noise]      with bit 2: a count (low 4 bits), then that many bytes (0xFE turns into 0xFD)
//   [corruption] kind kCorruptByte: a position and an XOR mask (0 counts as 1)
//   payload      length bytes; with bit 5 the byte at param_id selects a name of kKnownNames

#include <cstdint>
#include <vector>

#include "MavlinkFrame.h"

namespace fuzzing {

enum ItemKind : std::uint8_t {
    kIntact = 0,
    kIntactToo = 1,
    kCorruptByte = 2,    ///< one byte after LEN XOR-ed with the mask
    kStartByteAsCkA = 3  ///< CK_A replaced by 0xFE: the parser restarts on it
};

inline constexpr std::uint8_t kItemKindMask = 0x03;
inline constexpr std::uint8_t kItemNoise = 0x04;
inline constexpr std::uint8_t kItemDecodedId = 0x08;
inline constexpr std::uint8_t kItemOwnLength = 0x10;
inline constexpr std::uint8_t kItemKnownName = 0x20;

inline constexpr std::uint8_t kDecodedMessageIds[] = {
    MAVLINK_MSG_ID_SYS_STATUS,      MAVLINK_MSG_ID_ATTITUDE,   MAVLINK_MSG_ID_RC_CHANNELS_RAW,
    MAVLINK_MSG_ID_PARAM_VALUE,     MAVLINK_MSG_ID_STATUSTEXT, MAVLINK_MSG_ID_SCALED_PRESSURE,
    MAVLINK_MSG_ID_GPS_RAW_INT,
};

/// Every name the decoder treats specially, and near misses of them.
inline constexpr const char* kKnownNames[] = {
    "FRAME",          "SHAPE",           "KAVOVERSION",     "RC_TYPE",
    "RATE_RLL_D",     "RATE_PIT_D",      "RATE_YAW_P",      "BATT_VOLT_MULT",
    "FS_BATT_ENABLE", "FS_BATT_WARNING", "FS_BATT_VOLTAGE", "RTL_ALT",
    "MOT_SPIN_ARMED", "FWVERSION",       "SERIAL2_PROTOCOL", "SERIAL2_PROTOCO",
    "rtl_alt",        "RTL_ALT_",        "RC1_MIN",          "",
};

/// The payload length a MAVLink 1.0 sender uses for msgid, or fallback for other ids.
inline std::uint8_t OwnPayloadLength(std::uint8_t msgid, std::uint8_t fallback) {
    switch (msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT: return MAVLINK_MSG_LEN_HEARTBEAT;
    case MAVLINK_MSG_ID_SYS_STATUS: return MAVLINK_MSG_LEN_SYS_STATUS;
    case MAVLINK_MSG_ID_PARAM_VALUE: return MAVLINK_MSG_LEN_PARAM_VALUE;
    case MAVLINK_MSG_ID_GPS_RAW_INT: return MAVLINK_MSG_LEN_GPS_RAW_INT;
    case MAVLINK_MSG_ID_SCALED_PRESSURE: return MAVLINK_MSG_LEN_SCALED_PRESSURE;
    case MAVLINK_MSG_ID_ATTITUDE: return MAVLINK_MSG_LEN_ATTITUDE;
    case MAVLINK_MSG_ID_RC_CHANNELS_RAW: return MAVLINK_MSG_LEN_RC_CHANNELS_RAW;
    case MAVLINK_MSG_ID_STATUSTEXT: return MAVLINK_MSG_LEN_STATUSTEXT;
    default: return fallback;
    }
}

/// Writes one item that yields msgid with payload, intact and with nothing around it (for
/// building seed inputs).
inline void AppendIntactItem(std::vector<std::uint8_t>& input, std::uint8_t msgid,
                             const std::vector<std::uint8_t>& payload) {
    input.push_back(kIntact);
    input.push_back(msgid);
    input.push_back(static_cast<std::uint8_t>(payload.size()));
    input.insert(input.end(), payload.begin(), payload.end());
}

}  // namespace fuzzing
