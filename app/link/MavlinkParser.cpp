#include "MavlinkParser.h"

#include <cstddef>
#include <cstring>

// Speed: three bytes in four are payload bytes, so they take a short path of their own that
// stores the byte and counts it. The checksum is computed once, when CK_A arrives, rather than
// folded in byte by byte: the running value made a load, a table look-up and a store on every
// call one chain through memory, the slowest part of the receive path. The result is the same
// checksum, and the working record's running value is never visible to a caller. Whether the
// call completed a frame and whether it counted a checksum failure only matter within the call,
// so they are locals.

namespace {

struct ParserState {
    __mavlink_message working{};
    int state = PARSE_UNINIT;
    std::uint8_t index = 0;  ///< next payload position
    std::uint8_t lastSequence = 0;
    std::uint16_t goodFrames = 0;
};

// The one parser of the process. It lives for the whole run and is never reset: a frame cut off
// by a disconnection continues with the next connection's bytes and fails its checksum.
ParserState g_parser;

// Slicing by four: table[k][i] is the checksum step of byte i followed by k zero bytes, from a
// checksum of 0, so four bytes fold with four independent look-ups.
struct CrcSlices {
    std::uint16_t table[4][256];
    CrcSlices() {
        for (unsigned i = 0; i < 256; ++i) table[0][i] = kMavlinkCrcTable[i];
        for (unsigned k = 1; k < 4; ++k) {
            for (unsigned i = 0; i < 256; ++i) {
                std::uint16_t crc = table[k - 1][i];
                MavlinkCrcAccumulateFast(0, crc);
                table[k][i] = crc;
            }
        }
    }
};
const CrcSlices kCrcSlices;

// LEN, SEQ, SYSID, COMPID and MSGID stand in the record right before the payload, so the bytes
// the checksum covers are contiguous.
static_assert(offsetof(__mavlink_message, seq) == offsetof(__mavlink_message, len) + 1);
static_assert(offsetof(__mavlink_message, msgid) == offsetof(__mavlink_message, len) + 4);
static_assert(offsetof(__mavlink_message, payload64) == offsetof(__mavlink_message, len) + 5);

// Checksum of the frame in w: LEN..MSGID, the payload, then the CRC_EXTRA of its message id.
std::uint16_t FrameChecksum(const __mavlink_message& w) {
    const std::uint8_t* bytes =
        reinterpret_cast<const std::uint8_t*>(&w) + offsetof(__mavlink_message, len);
    std::size_t remaining = kMavlinkHeaderLength - 1 + w.len;
    const auto& t = kCrcSlices.table;
    std::uint16_t crc = kMavlinkCrcInit;
    for (; remaining >= 4; remaining -= 4, bytes += 4) {
        const unsigned low = (crc & 0xFF) ^ bytes[0];
        const unsigned high = (crc >> 8) ^ bytes[1];
        crc = static_cast<std::uint16_t>(t[3][low] ^ t[2][high] ^ t[1][bytes[2]] ^ t[0][bytes[3]]);
    }
    for (; remaining > 0; --remaining) MavlinkCrcAccumulateFast(*bytes++, crc);
    MavlinkCrcAccumulateFast(kMavlinkCrcExtra[w.msgid], crc);
    return crc;
}

// A start byte seen where a checksum byte was expected opens the next frame at once.
void StartFrame(__mavlink_message& w) {
    w.magic = kMavlinkStx;
    w.len = 0;
    w.checksum = kMavlinkCrcInit;
    g_parser.state = PARSE_GOT_STX;
}

void WriteStatus(MavlinkParseStatus* status, std::uint8_t errors) {
    status->nextSequence = static_cast<std::uint8_t>(g_parser.lastSequence + 1);
    status->goodFrames = g_parser.goodFrames;
    status->checksumErrors = errors;
}

// Every byte that is not a payload byte. Kept out of line so that the payload path needs no
// saved registers.
[[gnu::noinline]] std::uint8_t ParseFramingByte(std::uint8_t c, __mavlink_message* out,
                                                MavlinkParseStatus* status) {
    ParserState& p = g_parser;
    __mavlink_message& w = p.working;
    std::uint8_t received = 0;
    std::uint8_t errors = 0;

    switch (p.state) {
    case PARSE_UNINIT:
    case PARSE_IDLE:
        if (c == kMavlinkStx) StartFrame(w);
        break;
    case PARSE_GOT_STX:
        w.len = c;
        p.index = 0;
        p.state = PARSE_GOT_LENGTH;
        break;
    case PARSE_GOT_LENGTH:
        w.seq = c;
        p.state = PARSE_GOT_SEQ;
        break;
    case PARSE_GOT_SEQ:
        w.sysid = c;
        p.state = PARSE_GOT_SYSID;
        break;
    case PARSE_GOT_SYSID:
        w.compid = c;
        p.state = PARSE_GOT_COMPID;
        break;
    case PARSE_GOT_COMPID:
        w.msgid = c;
        p.state = w.len == 0 ? PARSE_GOT_PAYLOAD : PARSE_GOT_MSGID;
        break;
    case PARSE_GOT_MSGID:
        // Payload bytes take the short path in ParseMavlinkByte.
        break;
    case PARSE_GOT_PAYLOAD:
        w.checksum = FrameChecksum(w);
        if (c == (w.checksum & 0xFF)) {
            w.payload()[p.index] = c;
            p.state = PARSE_GOT_CRC1;
        } else {
            errors = 1;
            p.state = PARSE_IDLE;
            if (c == kMavlinkStx) StartFrame(w);
        }
        break;
    case PARSE_GOT_CRC1:
        p.state = PARSE_IDLE;
        if (c == (w.checksum >> 8)) {
            received = 1;
            // index is at most 255, so CK_B lands at most at payload index 256 of 264.
            w.payload()[p.index + 1] = c;
            std::memcpy(out, &w, sizeof w);
            p.lastSequence = w.seq;
            ++p.goodFrames;
        } else {
            errors = 1;
            if (c == kMavlinkStx) StartFrame(w);
        }
        break;
    }

    WriteStatus(status, errors);
    return received;
}

}  // namespace

std::uint8_t ParseMavlinkByte(std::uint8_t c, __mavlink_message* out, MavlinkParseStatus* status) {
    ParserState& p = g_parser;
    if (p.state == PARSE_GOT_MSGID) [[likely]] {
        const std::uint8_t index = p.index;
        p.working.payload()[index] = c;
        p.index = static_cast<std::uint8_t>(index + 1);
        if (p.index == p.working.len) p.state = PARSE_GOT_PAYLOAD;
        WriteStatus(status, 0);
        return 0;
    }
    return ParseFramingByte(c, out, status);
}

MavlinkParseState MavlinkParserState() { return static_cast<MavlinkParseState>(g_parser.state); }
