#include "MavlinkParser.h"

#include <cstddef>
#include <cstring>

// Speed. A byte-at-a-time caller reloads the process-wide state that the previous call stored,
// on every byte; a chunk holds the parse state and payload position in registers from byte to
// byte and stores them once per good frame and once at the end. Three bytes in four are payload
// bytes, which are only stored and counted: within a chunk they go in one copy per frame. The
// checksum is computed once, when CK_A arrives, over the record's contiguous LEN..payload bytes
// eight at a time, rather than folded in byte by byte: the result is the same checksum, and the
// working record's running value is never visible to a caller. Both entry points instantiate the
// one state machine below; the single byte keeps its framing bytes out of line.

namespace {

// What changes on nearly every byte.
struct Position {
    int state = PARSE_UNINIT;
    std::uint8_t index = 0;  ///< next payload position
};

struct ParserState {
    __mavlink_message working{};
    Position position;
    std::uint8_t lastSequence = 0;
    std::uint16_t goodFrames = 0;
};

// The one parser of the process. It lives for the whole run; ResetMavlinkParser starts each
// connection on a clean byte stream.
ParserState g_parser;

// Slicing by eight: table[k][i] is the checksum step of byte i followed by k zero bytes, from a
// checksum of 0. Any k + 1 bytes, 2 to 8 of them, then fold in one step of independent look-ups:
// the 16-bit checksum goes into the first two, and nothing of it is left after them.
constexpr std::size_t kSlices = 8;
struct CrcSlices {
    std::uint16_t table[kSlices][256];
    CrcSlices() {
        for (unsigned i = 0; i < 256; ++i) table[0][i] = kMavlinkCrcTable[i];
        for (std::size_t k = 1; k < kSlices; ++k) {
            for (unsigned i = 0; i < 256; ++i) {
                std::uint16_t crc = table[k - 1][i];
                MavlinkCrcAccumulateFast(0, crc);
                table[k][i] = crc;
            }
        }
    }
};
const CrcSlices kCrcSlices;

// Folds count bytes, 1 to 8, into crc.
[[gnu::always_inline]] inline std::uint16_t Fold(std::uint16_t crc, const std::uint8_t* bytes,
                                                 std::size_t count) {
    const auto& t = kCrcSlices.table;
    if (count == 1) return static_cast<std::uint16_t>((crc >> 8) ^ t[0][(crc ^ bytes[0]) & 0xFF]);
    unsigned folded = t[count - 1][(crc & 0xFF) ^ bytes[0]] ^ t[count - 2][(crc >> 8) ^ bytes[1]];
    for (std::size_t j = 2; j < count; ++j) folded ^= t[count - 1 - j][bytes[j]];
    return static_cast<std::uint16_t>(folded);
}

// LEN, SEQ, SYSID, COMPID and MSGID stand in the record right before the payload, so the bytes
// the checksum covers are contiguous.
static_assert(offsetof(__mavlink_message, seq) == offsetof(__mavlink_message, len) + 1);
static_assert(offsetof(__mavlink_message, msgid) == offsetof(__mavlink_message, len) + 4);
static_assert(offsetof(__mavlink_message, payload64) == offsetof(__mavlink_message, len) + 5);

// Checksum of the frame in w: LEN..MSGID, the payload, then the CRC_EXTRA of its message id,
// which joins the last few bytes in one step.
std::uint16_t FrameChecksum(const __mavlink_message& w) {
    const std::uint8_t* bytes =
        reinterpret_cast<const std::uint8_t*>(&w) + offsetof(__mavlink_message, len);
    std::size_t remaining = kMavlinkHeaderLength - 1 + w.len;
    std::uint16_t crc = kMavlinkCrcInit;
    for (; remaining >= kSlices; remaining -= kSlices, bytes += kSlices)
        crc = Fold(crc, bytes, kSlices);
    std::uint8_t tail[kSlices];
    std::memcpy(tail, bytes, remaining);
    tail[remaining] = kMavlinkCrcExtra[w.msgid];
    return Fold(crc, tail, remaining + 1);
}

// Copies the whole record in 16-byte pieces. For one 272-byte copy the compiler picks a string
// move instruction, whose start-up alone costs more than these 17 moves.
void CopyRecord(__mavlink_message* out, const __mavlink_message& w) {
    static_assert(sizeof w % 16 == 0);
    auto* to = reinterpret_cast<unsigned char*>(out);
    const auto* from = reinterpret_cast<const unsigned char*>(&w);
    for (std::size_t k = 0; k < sizeof w; k += 16) std::memcpy(to + k, from + k, 16);
}

void WriteStatus(MavlinkParseStatus* status, std::uint8_t errors) {
    status->nextSequence = static_cast<std::uint8_t>(g_parser.lastSequence + 1);
    status->goodFrames = g_parser.goodFrames;
    status->checksumErrors = errors;
}

enum class Outcome { kNone, kChecksumError, kGoodFrame };

// Every byte that is not a payload byte, with the position in r. A good frame is copied to out,
// the position stored and status written as ParseMavlinkByte leaves them on that byte, and then
// deliver(at) runs.
template <typename Deliver>
[[gnu::always_inline]] inline Outcome ParseFramingByte(std::uint8_t c, std::size_t at, Position& r,
                                                       __mavlink_message* out,
                                                       MavlinkParseStatus* status,
                                                       Deliver& deliver) {
    ParserState& p = g_parser;
    __mavlink_message& w = p.working;
    // A start byte, outside a frame or where a checksum byte failed.
    const auto startFrame = [&] {
        w.magic = kMavlinkStx;
        w.len = 0;
        w.checksum = kMavlinkCrcInit;
        r.state = PARSE_GOT_STX;
    };
    const auto fail = [&] {
        r.state = PARSE_IDLE;
        if (c == kMavlinkStx) startFrame();
        return Outcome::kChecksumError;
    };

    switch (r.state) {
    case PARSE_UNINIT:
    case PARSE_IDLE:
        if (c == kMavlinkStx) startFrame();
        break;
    case PARSE_GOT_STX:
        w.len = c;
        r.index = 0;
        r.state = PARSE_GOT_LENGTH;
        break;
    case PARSE_GOT_LENGTH:
        w.seq = c;
        r.state = PARSE_GOT_SEQ;
        break;
    case PARSE_GOT_SEQ:
        w.sysid = c;
        r.state = PARSE_GOT_SYSID;
        break;
    case PARSE_GOT_SYSID:
        w.compid = c;
        r.state = PARSE_GOT_COMPID;
        break;
    case PARSE_GOT_COMPID:
        w.msgid = c;
        r.state = w.len == 0 ? PARSE_GOT_PAYLOAD : PARSE_GOT_MSGID;
        break;
    case PARSE_GOT_MSGID:
        // Payload bytes never come here; see Run.
        break;
    case PARSE_GOT_PAYLOAD:
        w.checksum = FrameChecksum(w);
        if (c != (w.checksum & 0xFF)) return fail();
        w.payload()[r.index] = c;
        r.state = PARSE_GOT_CRC1;
        break;
    case PARSE_GOT_CRC1:
        if (c != (w.checksum >> 8)) return fail();
        r.state = PARSE_IDLE;
        // CK_B goes into both records after the copy: the copy's wide loads would otherwise
        // wait for this narrow store to reach the cache. index is at most 255, so CK_B lands at
        // most at payload index 256 of 264.
        CopyRecord(out, w);
        w.payload()[r.index + 1] = c;
        out->payload()[r.index + 1] = c;
        p.lastSequence = w.seq;
        ++p.goodFrames;
        p.position = r;
        WriteStatus(status, 0);
        deliver(at);
        return Outcome::kGoodFrame;
    }
    return Outcome::kNone;
}

// The byte-at-a-time entry keeps framing bytes out of line, so that its payload bytes, three in
// four, need no saved registers.
template <typename Deliver>
[[gnu::noinline]] Outcome ParseFramingByteOutOfLine(std::uint8_t c, std::size_t at, Position& r,
                                                    __mavlink_message* out,
                                                    MavlinkParseStatus* status, Deliver& deliver) {
    return ParseFramingByte(c, at, r, out, status, deliver);
}

// The state machine, over data[0..length). A chunk holds the position in locals from byte to
// byte, stored back before each delivery and at the end; a single byte works on it in place.
// The working record is assembled in place, and the frame counters change only with a good
// frame.
template <bool kSingleByte, typename Deliver>
[[gnu::always_inline]] inline MavlinkChunkCounts Run(const std::uint8_t* data, std::size_t length,
                                                     __mavlink_message* out,
                                                     MavlinkParseStatus* status,
                                                     Deliver deliver) {
    ParserState& p = g_parser;
    __mavlink_message& w = p.working;
    Position local = p.position;
    Position& r = kSingleByte ? p.position : local;
    MavlinkChunkCounts counts{0, 0};
    Outcome last = Outcome::kNone;
    std::size_t i = 0;
    while (i < length) {
        if (r.state != PARSE_GOT_MSGID) {
            last = kSingleByte ? ParseFramingByteOutOfLine(data[i], i, r, out, status, deliver)
                               : ParseFramingByte(data[i], i, r, out, status, deliver);
            if (last == Outcome::kChecksumError) ++counts.checksumErrors;
            if (last == Outcome::kGoodFrame) ++counts.goodFrames;
            ++i;
            continue;
        }
        last = Outcome::kNone;
        // Payload bytes are only stored and counted. This one, then the rest of the payload in
        // this chunk in one copy: index < len, as it starts at 0 with len > 0 and the state ends
        // when it reaches len.
        const std::uint8_t len = w.len;
        w.payload()[r.index] = data[i];
        r.index = static_cast<std::uint8_t>(r.index + 1);
        ++i;
        if (r.index < len) {
            const std::size_t inFrame = static_cast<std::size_t>(len - r.index);
            const std::size_t n = inFrame < length - i ? inFrame : length - i;
            std::memcpy(w.payload() + r.index, data + i, n);
            r.index = static_cast<std::uint8_t>(r.index + n);
            i += n;
        }
        if (r.index == len) r.state = PARSE_GOT_PAYLOAD;
    }
    p.position = r;
    if (length > 0) WriteStatus(status, last == Outcome::kChecksumError ? 1 : 0);
    return counts;
}

}  // namespace

std::uint8_t ParseMavlinkByte(std::uint8_t c, __mavlink_message* out, MavlinkParseStatus* status) {
    return Run<true>(&c, 1, out, status, [](std::size_t) {}).goodFrames != 0 ? 1 : 0;
}

MavlinkChunkCounts ParseMavlinkChunk(const std::uint8_t* data, std::size_t length,
                                     __mavlink_message* out, MavlinkParseStatus* status,
                                     MavlinkFrameSink sink, void* context) {
    return Run<false>(data, length, out, status, [&](std::size_t at) {
        if (sink != nullptr) sink(context, *out, at);
    });
}

MavlinkParseState MavlinkParserState() {
    return static_cast<MavlinkParseState>(g_parser.position.state);
}

void ResetMavlinkParser() {
    g_parser.working = __mavlink_message{};
    g_parser.position = Position{};
}
