#pragma once
// Checks that feeding a stream in pieces, each through ParseMavlinkChunk or byte by byte, is
// indistinguishable from feeding every byte to ParseMavlinkByte: the same whole records on the
// same bytes, the same status and parse state on every byte where they can be seen, the same
// checksum failures. Shared by the unit tests and the fuzz targets, so it reports differences as
// text instead of asserting.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FrameBuilder.h"
#include "MavlinkParser.h"

namespace testing_support {

/// Puts the process-wide parser into one fixed state, working record included, whatever came
/// before: zeros end any open frame (no frame is longer than 263 bytes and zeros never start
/// one), then a good frame of 255 zero bytes overwrites every record byte a frame can reach.
/// Returns the good-frame count it leaves, the base for comparing counts of two runs.
inline std::uint16_t ResetParserForComparison() {
    static const std::vector<std::uint8_t> reset = [] {
        std::vector<std::uint8_t> bytes(kMavlinkMaxFrame + 1, 0);
        Append(bytes, BuildFrame({.payload = std::vector<std::uint8_t>(kMavlinkMaxPayload, 0)}));
        return bytes;
    }();
    __mavlink_message scratch;
    MavlinkParseStatus status{};
    ParseMavlinkChunk(reset.data(), reset.size(), &scratch, &status, nullptr, nullptr);
    return status.goodFrames;
}

/// The status with the good-frame count taken relative to base.
inline MavlinkParseStatus Rebased(MavlinkParseStatus status, std::uint16_t base) {
    status.goodFrames = static_cast<std::uint16_t>(status.goodFrames - base);
    return status;
}

inline bool SameStatus(const MavlinkParseStatus& a, const MavlinkParseStatus& b) {
    return a.nextSequence == b.nextSequence && a.goodFrames == b.goodFrames &&
           a.checksumErrors == b.checksumErrors;
}

/// What ParseMavlinkByte reports on every byte of a stream, from the reset state.
struct ByteTrace {
    std::vector<MavlinkParseStatus> status;  ///< per byte, good frames rebased
    std::vector<MavlinkParseState> state;    ///< per byte, after it
    std::vector<__mavlink_message> frames;   ///< whole records, in order
    std::vector<std::size_t> at;             ///< index of the byte that completed each frame
};

inline ByteTrace TraceBytes(const std::vector<std::uint8_t>& bytes) {
    ByteTrace trace;
    const std::uint16_t base = ResetParserForComparison();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        __mavlink_message out;
        MavlinkParseStatus status;
        if (ParseMavlinkByte(bytes[i], &out, &status) == 1) {
            trace.frames.push_back(out);
            trace.at.push_back(i);
        }
        trace.status.push_back(Rebased(status, base));
        trace.state.push_back(MavlinkParserState());
    }
    return trace;
}

/// One piece of a stream and how it is fed.
struct Piece {
    std::size_t length;
    bool chunk;  ///< through ParseMavlinkChunk, else byte by byte
};

/// Pieces of at most maxLength bytes (0 allowed) covering size bytes, from a fixed seed; with
/// mixed, some are fed byte by byte.
inline std::vector<Piece> RandomPieces(std::size_t size, std::uint32_t seed, std::size_t maxLength,
                                       bool mixed) {
    std::vector<Piece> pieces;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    if (seed == 0) seed = 1;
    for (std::size_t covered = 0; covered < size;) {
        std::size_t length = next() % (maxLength + 1);
        if (length > size - covered) length = size - covered;
        pieces.push_back({length, !mixed || next() % 4 != 0});
        covered += length;
    }
    return pieces;
}

/// Feeds bytes in pieces from the reset state and compares everything with the byte-at-a-time
/// trace of the same bytes. Returns the first difference, or an empty string.
inline std::string CompareWithBytewise(const std::vector<std::uint8_t>& bytes,
                                       const std::vector<Piece>& pieces, const ByteTrace& ref) {
    const auto fail = [](const std::string& what, std::size_t where) {
        return what + " at " + std::to_string(where);
    };
    const std::uint16_t base = ResetParserForComparison();
    MavlinkParseState stateBefore = PARSE_IDLE;
    std::size_t nextFrame = 0;
    // One delivered frame: the same record on the same byte as byte by byte.
    const auto delivered = [&](const __mavlink_message& frame, std::size_t at) -> std::string {
        if (nextFrame >= ref.frames.size()) return fail("frame not delivered byte by byte", at);
        if (ref.at[nextFrame] != at) return fail("frame delivered on another byte", at);
        if (std::memcmp(&ref.frames[nextFrame], &frame, sizeof frame) != 0)
            return fail("different record", at);
        ++nextFrame;
        return "";
    };

    std::size_t pos = 0;
    for (const Piece& piece : pieces) {
        const std::size_t length = piece.length < bytes.size() - pos ? piece.length : bytes.size() - pos;
        __mavlink_message out;
        MavlinkParseStatus status;
        std::memset(&out, 0xCD, sizeof out);
        std::memset(&status, 0xCD, sizeof status);
        const MavlinkParseStatus untouched = status;
        std::size_t errors = 0;
        std::size_t framesBefore = nextFrame;
        std::string difference;
        if (piece.chunk) {
            const MavlinkChunkCounts counts = ParseMavlinkChunk(
                bytes.data() + pos, length, &out, &status,
                [&](const __mavlink_message& frame, std::size_t at) {
                    if (!difference.empty()) return;
                    const std::size_t where = pos + at;
                    if (&frame != &out) difference = fail("sink given another record", where);
                    else if (at >= length) difference = fail("sink index outside the chunk", where);
                    else if (!SameStatus(Rebased(status, base), ref.status[where]))
                        difference = fail("different status at delivery", where);
                    else if (MavlinkParserState() != ref.state[where])
                        difference = fail("different state at delivery", where);
                    else difference = delivered(frame, where);
                });
            if (!difference.empty()) return difference;
            if (counts.goodFrames != nextFrame - framesBefore)
                return fail("good frames counted wrongly", pos);
            errors = counts.checksumErrors;
        } else {
            for (std::size_t i = 0; i < length; ++i) {
                if (ParseMavlinkByte(bytes[pos + i], &out, &status) == 1) {
                    difference = delivered(out, pos + i);
                    if (!difference.empty()) return difference;
                    std::memset(&out, 0xCD, sizeof out);
                }
                errors += status.checksumErrors;
            }
        }
        std::size_t refErrors = 0;
        for (std::size_t i = pos; i < pos + length; ++i) refErrors += ref.status[i].checksumErrors;
        if (errors != refErrors) return fail("different checksum failures in piece", pos);

        // The record is written only for a good frame and then holds the last one.
        const bool framesInPiece = nextFrame != framesBefore;
        __mavlink_message unwritten;
        std::memset(&unwritten, 0xCD, sizeof unwritten);
        if (piece.chunk && framesInPiece
                ? std::memcmp(&out, &ref.frames[nextFrame - 1], sizeof out) != 0
                : std::memcmp(&out, &unwritten, sizeof out) != 0)
            return fail("record written wrongly", pos);

        const MavlinkParseState state = MavlinkParserState();
        if (length == 0) {
            if (!SameStatus(status, untouched)) return fail("status written for no byte", pos);
            if (state != stateBefore) return fail("state changed by no byte", pos);
        } else {
            const std::size_t last = pos + length - 1;
            if (!SameStatus(Rebased(status, base), ref.status[last]))
                return fail("different status after piece", last);
            if (state != ref.state[last]) return fail("different state after piece", last);
        }
        stateBefore = state;
        pos += length;
    }
    if (pos != bytes.size()) return fail("pieces do not cover the stream", pos);
    if (nextFrame != ref.frames.size()) return fail("frames missing", pos);
    return "";
}

}  // namespace testing_support
