#include "MavlinkParser.h"

#include <cstring>

namespace {

struct ParserState {
    __mavlink_message working{};
    int state = PARSE_UNINIT;
    std::uint8_t received = 0;
    std::uint8_t errors = 0;
    std::uint8_t index = 0;
    std::uint8_t lastSequence = 0;
    std::uint16_t goodFrames = 0;
};

// The one parser of the process. It lives for the whole run and is never reset: a frame cut off
// by a disconnection continues with the next connection's bytes and fails its checksum.
ParserState g_parser;

// A start byte seen where a checksum byte was expected opens the next frame at once.
void StartFrame(__mavlink_message& w) {
    w.magic = kMavlinkStx;
    w.len = 0;
    w.checksum = kMavlinkCrcInit;
    g_parser.state = PARSE_GOT_STX;
}

}  // namespace

std::uint8_t ParseMavlinkByte(std::uint8_t c, __mavlink_message* out, MavlinkParseStatus* status) {
    ParserState& p = g_parser;
    __mavlink_message& w = p.working;
    p.received = 0;

    switch (p.state) {
    case PARSE_UNINIT:
    case PARSE_IDLE:
        if (c == kMavlinkStx) StartFrame(w);
        break;
    case PARSE_GOT_STX:
        w.len = c;
        p.index = 0;
        MavlinkCrcAccumulateFast(c, w.checksum);
        p.state = PARSE_GOT_LENGTH;
        break;
    case PARSE_GOT_LENGTH:
        w.seq = c;
        MavlinkCrcAccumulateFast(c, w.checksum);
        p.state = PARSE_GOT_SEQ;
        break;
    case PARSE_GOT_SEQ:
        w.sysid = c;
        MavlinkCrcAccumulateFast(c, w.checksum);
        p.state = PARSE_GOT_SYSID;
        break;
    case PARSE_GOT_SYSID:
        w.compid = c;
        MavlinkCrcAccumulateFast(c, w.checksum);
        p.state = PARSE_GOT_COMPID;
        break;
    case PARSE_GOT_COMPID:
        w.msgid = c;
        MavlinkCrcAccumulateFast(c, w.checksum);
        p.state = w.len == 0 ? PARSE_GOT_PAYLOAD : PARSE_GOT_MSGID;
        break;
    case PARSE_GOT_MSGID:
        w.payload()[p.index++] = c;
        MavlinkCrcAccumulateFast(c, w.checksum);
        if (p.index == w.len) p.state = PARSE_GOT_PAYLOAD;
        break;
    case PARSE_GOT_PAYLOAD:
        MavlinkCrcAccumulateFast(kMavlinkCrcExtra[w.msgid], w.checksum);
        if (c == (w.checksum & 0xFF)) {
            w.payload()[p.index] = c;
            p.state = PARSE_GOT_CRC1;
        } else {
            ++p.errors;
            p.state = PARSE_IDLE;
            if (c == kMavlinkStx) StartFrame(w);
        }
        break;
    case PARSE_GOT_CRC1:
        p.state = PARSE_IDLE;
        if (c == (w.checksum >> 8)) {
            p.received = 1;
            // index is at most 255, so CK_B lands at most at payload index 256 of 264.
            w.payload()[p.index + 1] = c;
            std::memcpy(out, &w, sizeof w);
        } else {
            ++p.errors;
            if (c == kMavlinkStx) StartFrame(w);
        }
        break;
    }

    if (p.received == 1) {
        p.lastSequence = w.seq;
        ++p.goodFrames;
    }
    status->nextSequence = static_cast<std::uint8_t>(p.lastSequence + 1);
    status->goodFrames = p.goodFrames;
    status->checksumErrors = p.errors;
    p.errors = 0;
    return p.received;
}

MavlinkParseState MavlinkParserState() { return static_cast<MavlinkParseState>(g_parser.state); }
