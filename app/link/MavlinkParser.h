#pragma once
// The byte-at-a-time MAVLink 1.0 receive parser. There is one link, so there is one parser state
// for the whole process; only the serial reader thread may feed it.

#include <cstdint>

#include "MavlinkFrame.h"

/// Parse states, named for what was received last. The numbers are fixed: PARSE_GOT_SEQ is 3 and
/// PARSE_GOT_LENGTH is 4 although the length byte comes first on the wire.
enum MavlinkParseState : int {
    PARSE_UNINIT = 0,
    PARSE_IDLE = 1,
    PARSE_GOT_STX = 2,
    PARSE_GOT_SEQ = 3,
    PARSE_GOT_LENGTH = 4,
    PARSE_GOT_SYSID = 5,
    PARSE_GOT_COMPID = 6,
    PARSE_GOT_MSGID = 7,
    PARSE_GOT_PAYLOAD = 8,
    PARSE_GOT_CRC1 = 9,
};

/// Filled by every ParseMavlinkByte call.
struct MavlinkParseStatus {
    std::uint8_t nextSequence;     ///< SEQ of the last good frame + 1
    std::uint16_t goodFrames;      ///< good frames since the process started, wrapping
    std::uint16_t checksumErrors;  ///< checksum failures this byte caused (0 or 1)
};

/// Feeds one received byte. Returns 1 when the byte completed a frame whose checksum matched;
/// out then holds a full copy of the frame. out is written only then; status on every call.
/// Reader thread only.
std::uint8_t ParseMavlinkByte(std::uint8_t c, __mavlink_message* out, MavlinkParseStatus* status);

/// The current parse state, for diagnostics and tests.
MavlinkParseState MavlinkParserState();
