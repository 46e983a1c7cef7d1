// Structured fuzzing of the receive path: the input describes frames (see FrameItems.h), which
// are built with correct checksums so that every message decoder is reached, with noise and
// corruption whose outcome is known in advance. Each byte is then fed to the parser, which must
// deliver exactly the frames that arrive intact, each on its last byte, count exactly one error
// for each broken frame, and hand each delivered frame to a decoder that keeps its invariants.
// Then the same bytes in pieces, through the chunk entry point, must give exactly the same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameBuilder.h"
#include "FrameItems.h"
#include "FuzzChecks.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"

namespace {

using namespace fuzzing;

class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The bytes to feed and, for each byte, what the parser must report on it.
struct Plan {
    std::vector<std::uint8_t> bytes;
    std::vector<int> delivers;  // index into frames, or -1
    std::vector<std::uint8_t> errors;
    std::vector<std::vector<std::uint8_t>> frames;  // delivered frames as sent, from STX

    // True when a checksum byte that failed was 0xFE: the parser has opened a new frame on it and
    // takes the next byte as LEN.
    bool frameOpen = false;
    std::uint8_t seq = 0;

    void Push(std::uint8_t b) {
        bytes.push_back(b);
        delivers.push_back(-1);
        errors.push_back(0);
    }

    // Queues frame (whose checksum bytes may be wrong) and records what the parser must do with
    // it. After a failed CK_A the parser waits for a start byte, so CK_B is left out: it would be
    // seen as one if it were 0xFE.
    void AddFrame(const std::vector<std::uint8_t>& frame) {
        const std::size_t len = frame[1];
        const std::size_t ckA = kMavlinkHeaderLength + len;
        const std::uint16_t crc = MavlinkFrameChecksum(frame.data(), len);
        std::size_t last = ckA + 1;
        bool good = false;
        if (frame[ckA] != (crc & 0xFF)) {
            last = ckA;
        } else if (frame[ckA + 1] != (crc >> 8)) {
            last = ckA + 1;
        } else {
            good = true;
        }
        // An open frame already has its start byte.
        for (std::size_t i = frameOpen ? 1 : 0; i <= last; ++i) Push(frame[i]);
        if (good) {
            delivers.back() = static_cast<int>(frames.size());
            frames.push_back(frame);
            frameOpen = false;
        } else {
            errors.back() = 1;
            frameOpen = frame[last] == kMavlinkStx;
        }
    }

    void AddItem(InputReader& in) {
        const std::uint8_t control = in.Next();
        const std::uint8_t idByte = in.Next();
        const std::uint8_t lengthByte = in.Next();
        const std::uint8_t kind = control & kItemKindMask;

        const std::uint8_t msgid =
            (control & kItemDecodedId) != 0
                ? kDecodedMessageIds[idByte % std::size(kDecodedMessageIds)]
                : idByte;
        const std::uint8_t len =
            (control & kItemOwnLength) != 0 ? OwnPayloadLength(msgid, lengthByte) : lengthByte;

        if ((control & kItemNoise) != 0) {
            const std::size_t count = in.Next() & 0x0F;
            for (std::size_t i = 0; i < count; ++i) {
                std::uint8_t b = in.Next();
                if (b == kMavlinkStx) b = 0xFD;
                // Noise after an opened frame would be its header; the bytes are still consumed
                // so that the rest of the input reads the same.
                if (!frameOpen) Push(b);
            }
        }
        std::uint8_t position = 0;
        std::uint8_t mask = 1;
        if (kind == kCorruptByte) {
            position = in.Next();
            mask = in.Next();
            if (mask == 0) mask = 1;
        }

        std::vector<std::uint8_t> payload(len);
        for (auto& b : payload) b = in.Next();
        const std::size_t nameOffset = 8;
        if ((control & kItemKnownName) != 0 && msgid == MAVLINK_MSG_ID_PARAM_VALUE &&
            len >= nameOffset + kMavlinkParamIdLength) {
            const char* name = kKnownNames[payload[nameOffset] % std::size(kKnownNames)];
            std::memset(payload.data() + nameOffset, 0, kMavlinkParamIdLength);
            std::memcpy(payload.data() + nameOffset, name, strnlen(name, kMavlinkParamIdLength));
        }

        auto frame = testing_support::BuildFrame(
            {.msgid = msgid, .payload = payload, .seq = seq++, .sysid = 1, .compid = 1});
        if (kind == kCorruptByte) {
            // Anything after LEN: LEN itself would change where the frame ends.
            frame[2 + position % (frame.size() - 2)] ^= mask;
        } else if (kind == kStartByteAsCkA) {
            frame[kMavlinkHeaderLength + len] = kMavlinkStx;
        }
        AddFrame(frame);
    }
};

void ExpectDelivered(const __mavlink_message& got, const std::vector<std::uint8_t>& frame) {
    const std::size_t len = frame[1];
    FUZZ_REQUIRE(got.magic == kMavlinkStx);
    FUZZ_REQUIRE(got.len == len);
    FUZZ_REQUIRE(got.seq == frame[2]);
    FUZZ_REQUIRE(got.sysid == frame[3]);
    FUZZ_REQUIRE(got.compid == frame[4]);
    FUZZ_REQUIRE(got.msgid == frame[5]);
    // Payload, then CK_A and CK_B right after it.
    FUZZ_REQUIRE(std::memcmp(got.payload(), frame.data() + kMavlinkHeaderLength, len + 2) == 0);
    FUZZ_REQUIRE(got.checksum == (frame[6 + len] | (frame[7 + len] << 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One bridge for the whole run, as in the program: fields left by earlier frames stay.
    static CMavLinkBridge bridge;

    Plan plan;
    InputReader in(data, size);
    while (!in.AtEnd()) plan.AddItem(in);
    if (plan.frameOpen) {
        // Close the frame that a 0xFE checksum byte opened with a whole heartbeat.
        plan.AddFrame(testing_support::BuildFrame({.msgid = MAVLINK_MSG_ID_HEARTBEAT,
                                                   .payload = std::vector<std::uint8_t>(9, 0),
                                                   .seq = plan.seq}));
    }
    FUZZ_REQUIRE(!plan.frameOpen);

    ResyncParser();
    __mavlink_message msg;
    MavlinkParseStatus status;
    // A zero byte between frames changes nothing; it shows the count of good frames so far.
    FUZZ_REQUIRE(ParseMavlinkByte(0, &msg, &status) == 0);
    std::uint16_t goodFrames = status.goodFrames;

    for (std::size_t i = 0; i < plan.bytes.size(); ++i) {
        const std::uint8_t got = ParseMavlinkByte(plan.bytes[i], &msg, &status);
        FUZZ_REQUIRE(status.checksumErrors == plan.errors[i]);
        const int expected = plan.delivers[i];
        FUZZ_REQUIRE(got == (expected >= 0 ? 1 : 0));
        if (got != 1) continue;
        const auto& frame = plan.frames[static_cast<std::size_t>(expected)];
        ExpectDelivered(msg, frame);
        ++goodFrames;
        FUZZ_REQUIRE(status.goodFrames == goodFrames);
        FUZZ_REQUIRE(status.nextSequence == static_cast<std::uint8_t>(frame[2] + 1));
        bridge.HandleMessage(&msg);
        CheckDecoded(bridge, msg);
    }
    const MavlinkParseState state = MavlinkParserState();
    FUZZ_REQUIRE(state == PARSE_IDLE || state == PARSE_UNINIT);

    CheckChunksMatchBytes(plan.bytes, testing_support::TraceBytes(plan.bytes), PieceSeed(data, size));
    return 0;
}
