// ParseMavlinkChunk against ParseMavlinkByte: streams that exercise every branch of the state
// machine, cut into pieces at every position or at random, fed by chunk, by byte or mixed.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrameBuilder.h"
#include "MavlinkParser.h"
#include "ParserEquivalence.h"

namespace {

using testing_support::Append;
using testing_support::BuildFrame;
using testing_support::ByteTrace;
using testing_support::CompareWithBytewise;
using testing_support::Piece;
using testing_support::RandomPieces;
using testing_support::TraceBytes;

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint8_t Byte() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(state_ >> 16);
    }
    // Random bytes, one in four of them a start byte.
    std::vector<std::uint8_t> StxRich(std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = Byte() % 4 == 0 ? kMavlinkStx : Byte();
        return bytes;
    }
    std::vector<std::uint8_t> Frame(std::size_t length) {
        return BuildFrame({.msgid = Byte(), .payload = StxRich(length), .seq = Byte(),
                           .sysid = Byte(), .compid = Byte()});
    }

private:
    std::uint32_t state_;
};

// A frame whose checksum byte (0: CK_A, 1: CK_B) is a wrong 0xFE, followed by the next frame
// without its start byte: the failing 0xFE must open that frame.
std::vector<std::uint8_t> WrongChecksumByteAsStx(Random& random, int which) {
    std::vector<std::uint8_t> frame;
    do {
        frame = random.Frame(20);
    } while (frame[26 + which] == kMavlinkStx);
    frame[26 + which] = kMavlinkStx;
    frame.resize(27 + which);
    const auto next = random.Frame(9);
    frame.insert(frame.end(), next.begin() + 1, next.end());
    return frame;
}

struct NamedStream {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<NamedStream> TrickyStreams() {
    Random random(7);
    std::vector<NamedStream> streams;

    std::vector<std::uint8_t> starts;  // 0xFE as LEN, header fields and payload bytes
    Append(starts, BuildFrame({.msgid = 0xFE, .payload = std::vector<std::uint8_t>(0xFE, 0xFE),
                               .seq = 0xFE, .sysid = 0xFE, .compid = 0xFE}));
    Append(starts, BuildFrame({.msgid = 0xFE, .payload = {0xFE}, .seq = 0xFE}));
    Append(starts, random.Frame(0));
    Append(starts, random.Frame(0));
    Append(starts, random.Frame(255));
    streams.push_back({"start bytes inside frames", starts});

    std::vector<std::uint8_t> wrongStx;
    Append(wrongStx, WrongChecksumByteAsStx(random, 0));
    Append(wrongStx, WrongChecksumByteAsStx(random, 1));
    Append(wrongStx, WrongChecksumByteAsStx(random, 0));
    streams.push_back({"wrong checksum bytes equal to 0xFE", wrongStx});

    std::vector<std::uint8_t> broken = {0x00, 0x55, 0xFD, 0xFF};
    for (const std::size_t corrupt : {6u, 26u, 27u}) {  // a payload byte, CK_A, CK_B
        auto frame = random.Frame(20);
        frame[corrupt] ^= 0x01;
        Append(broken, frame);
        Append(broken, random.Frame(3));
    }
    auto cutOff = random.Frame(40);
    cutOff.resize(17);  // swallows the start of the next frame, which then fails
    Append(broken, cutOff);
    Append(broken, random.Frame(12));
    Append(broken, random.StxRich(30));
    Append(broken, random.Frame(1));
    streams.push_back({"noise and broken frames", broken});

    std::vector<std::uint8_t> noise;
    for (int i = 0; i < 600; ++i) noise.push_back(random.Byte());
    streams.push_back({"random bytes", noise});
    return streams;
}

std::vector<Piece> CutAt(std::size_t size, std::size_t cut, bool firstChunk, bool secondChunk) {
    return {{cut, firstChunk}, {size - cut, secondChunk}};
}

// Both pieces by chunk, and each one by chunk with the other byte by byte, so that a state left
// by either entry point is continued by the other.
std::string CompareEveryCut(const std::vector<std::uint8_t>& bytes) {
    const ByteTrace ref = TraceBytes(bytes);
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        for (const auto& [first, second] : {std::pair{true, true}, {true, false}, {false, true}}) {
            const std::string difference =
                CompareWithBytewise(bytes, CutAt(bytes.size(), cut, first, second), ref);
            if (!difference.empty())
                return difference + " (cut " + std::to_string(cut) + ", " +
                       (first ? "chunk" : "byte") + "|" + (second ? "chunk" : "byte") + ")";
        }
    }
    return "";
}

TEST(ParserChunk, CutAtEveryPositionOfEveryFrameLength_MatchesByteAtATime) {
    Random random(3);
    for (std::size_t len = 0; len <= kMavlinkMaxPayload; ++len) {
        auto bytes = random.Frame(len);
        Append(bytes, random.Frame(2));
        ASSERT_EQ(TraceBytes(bytes).frames.size(), 2u) << len;
        EXPECT_EQ(CompareEveryCut(bytes), "") << "length " << len;
    }
}

TEST(ParserChunk, TrickyStreamsCutAtEveryPosition_MatchByteAtATime) {
    for (const auto& stream : TrickyStreams()) EXPECT_EQ(CompareEveryCut(stream.bytes), "") << stream.name;
}

TEST(ParserChunk, StreamsInRandomPieces_MatchByteAtATime) {
    auto streams = TrickyStreams();
    Random random(11);
    std::vector<std::uint8_t> everyLength;
    for (std::size_t len = 0; len <= kMavlinkMaxPayload; ++len) Append(everyLength, random.Frame(len));
    streams.push_back({"every length back to back", everyLength});

    for (const auto& stream : streams) {
        const ByteTrace ref = TraceBytes(stream.bytes);
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            for (const std::size_t maxLength : {1u, 7u, 64u, 300u, 5000u}) {
                for (const bool mixed : {false, true}) {
                    const auto pieces = RandomPieces(stream.bytes.size(), seed, maxLength, mixed);
                    EXPECT_EQ(CompareWithBytewise(stream.bytes, pieces, ref), "")
                        << stream.name << ", seed " << seed << ", pieces up to " << maxLength
                        << (mixed ? ", mixed" : "");
                }
            }
        }
        // And the whole stream as one chunk.
        EXPECT_EQ(CompareWithBytewise(stream.bytes, {{stream.bytes.size(), true}}, ref), "")
            << stream.name;
    }
}

TEST(ParserChunk, NullSink_CountsFramesAndLeavesTheLastInTheRecord) {
    Random random(5);
    std::vector<std::uint8_t> bytes = random.Frame(10);
    auto broken = random.Frame(4);
    broken[8] ^= 0x40;
    Append(bytes, broken);
    const auto last = random.Frame(30);
    Append(bytes, last);
    testing_support::ResetParserForComparison();

    __mavlink_message out;
    MavlinkParseStatus status;
    const MavlinkChunkCounts counts =
        ParseMavlinkChunk(bytes.data(), bytes.size(), &out, &status, nullptr, nullptr);
    EXPECT_EQ(counts.goodFrames, 2u);
    EXPECT_EQ(counts.checksumErrors, 1u);
    EXPECT_EQ(status.checksumErrors, 0);  // the last byte completed a frame
    EXPECT_EQ(status.nextSequence, static_cast<std::uint8_t>(last[2] + 1));
    EXPECT_EQ(out.len, 30);
    EXPECT_EQ(std::memcmp(out.payload(), last.data() + kMavlinkHeaderLength, 32), 0);
}

}  // namespace
