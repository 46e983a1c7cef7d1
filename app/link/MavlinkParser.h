#pragma once
// The MAVLink 1.0 receive parser. There is one link, so there is one parser state for the whole
// process, reset when the link's port opens; only the serial reader thread may feed it, a byte at a time (ParseMavlinkByte) or a
// chunk at a time (ParseMavlinkChunk). Both run the same state machine and may be mixed: a frame
// begun by one continues with the other.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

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

/// Filled by every ParseMavlinkByte call, and by ParseMavlinkChunk as its last byte leaves it.
struct MavlinkParseStatus {
    std::uint8_t nextSequence;     ///< SEQ of the last good frame + 1
    std::uint16_t goodFrames;      ///< good frames since the process started, wrapping
    std::uint16_t checksumErrors;  ///< checksum failures this byte caused (0 or 1)
};

/// Feeds one received byte. Returns 1 when the byte completed a frame whose checksum matched;
/// out then holds a full copy of the frame. out is written only then; status on every call.
/// Reader thread only.
std::uint8_t ParseMavlinkByte(std::uint8_t c, __mavlink_message* out, MavlinkParseStatus* status);

/// What one ParseMavlinkChunk call found.
struct MavlinkChunkCounts {
    std::size_t goodFrames;      ///< frames delivered to the sink
    std::size_t checksumErrors;  ///< checksum failures caused by the chunk's bytes
};

/// Receives each good frame of a chunk, on the thread that parses it, while the chunk is being
/// parsed. frame is the caller's out record; at is the index in the chunk of the byte that
/// completed the frame. It may block (the parser waits), but must not feed the parser.
using MavlinkFrameSink = void (*)(void* context, const __mavlink_message& frame, std::size_t at);

/// Feeds length bytes from data, exactly as calling ParseMavlinkByte on each of them in order
/// would: the same frames on the same bytes, the same counts, the same state afterwards, so that
/// a frame may run across chunks. For each good frame, out receives the copy and status what
/// ParseMavlinkByte would have left on that byte, the parser state is up to date (as
/// MavlinkParserState reports it), and then sink(context, *out, at) runs; a null sink skips the
/// call. At the end status holds what the last byte would have left (unwritten when length is 0),
/// and out the last good frame (unwritten when there was none). Reader thread only.
MavlinkChunkCounts ParseMavlinkChunk(const std::uint8_t* data, std::size_t length,
                                     __mavlink_message* out, MavlinkParseStatus* status,
                                     MavlinkFrameSink sink, void* context);

/// The same, with any callable sink(const __mavlink_message& frame, std::size_t at); it is
/// called through a function pointer, once per good frame.
template <typename Sink>
MavlinkChunkCounts ParseMavlinkChunk(const std::uint8_t* data, std::size_t length,
                                     __mavlink_message* out, MavlinkParseStatus* status,
                                     Sink&& sink) {
    using Callable = std::remove_reference_t<Sink>;
    const MavlinkFrameSink call = [](void* context, const __mavlink_message& frame,
                                     std::size_t at) { (*static_cast<Callable*>(context))(frame, at); };
    return ParseMavlinkChunk(data, length, out, status, call,
                             const_cast<void*>(static_cast<const void*>(std::addressof(sink))));
}

/// The current parse state, for diagnostics and tests.
MavlinkParseState MavlinkParserState();

/// Forgets the frame being received: the parser waits for a start byte, with an empty working
/// record, as at program start; the count of good frames and the last good frame's sequence
/// number stay. Called when a port is opened, so that a frame cut off by the previous
/// connection does not swallow the first bytes of the next. Only while nothing feeds the
/// parser (no reader thread runs).
void ResetMavlinkParser();
