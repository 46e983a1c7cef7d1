#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FrameBuilder.h"
#include "MavlinkParser.h"

namespace {

using testing_support::Append;
using testing_support::BuildFrame;
using testing_support::FrameSpec;

struct Fed {
    std::vector<__mavlink_message> frames;
    std::vector<std::size_t> completedAt;  // index of the byte that completed each frame
    int errors = 0;
    MavlinkParseStatus last{};
};

// The parser has one state for the whole process. Each test starts from a known state: 263 zero
// bytes end whatever frame is open (good or not), after which zeros are skipped.
class Parser : public ::testing::Test {
protected:
    void SetUp() override {
        Feed(std::vector<std::uint8_t>(kMavlinkMaxFrame, 0));
        ASSERT_TRUE(MavlinkParserState() == PARSE_IDLE || MavlinkParserState() == PARSE_UNINIT);
    }

    static Fed Feed(const std::vector<std::uint8_t>& bytes) {
        Fed fed;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            __mavlink_message out;
            std::memset(&out, 0xCD, sizeof out);
            const std::uint8_t got = ParseMavlinkByte(bytes[i], &out, &fed.last);
            fed.errors += fed.last.checksumErrors;
            if (got == 1) {
                fed.frames.push_back(out);
                fed.completedAt.push_back(i);
            } else {
                // out is written only when a frame completes.
                const auto* raw = reinterpret_cast<const std::uint8_t*>(&out);
                for (std::size_t k = 0; k < sizeof out; ++k) EXPECT_EQ(raw[k], 0xCD);
            }
        }
        return fed;
    }
};

std::vector<std::uint8_t> PayloadOf(std::size_t length, std::uint8_t fill) {
    std::vector<std::uint8_t> p(length);
    for (std::size_t i = 0; i < length; ++i) p[i] = static_cast<std::uint8_t>(fill + i);
    return p;
}

void ExpectSame(const __mavlink_message& got, const std::vector<std::uint8_t>& frame) {
    const std::size_t len = frame[1];
    EXPECT_EQ(got.magic, 0xFE);
    EXPECT_EQ(got.len, len);
    EXPECT_EQ(got.seq, frame[2]);
    EXPECT_EQ(got.sysid, frame[3]);
    EXPECT_EQ(got.compid, frame[4]);
    EXPECT_EQ(got.msgid, frame[5]);
    EXPECT_EQ(std::memcmp(got.payload(), frame.data() + 6, len), 0);
    EXPECT_EQ(got.payload()[len], frame[6 + len]);      // CK_A
    EXPECT_EQ(got.payload()[len + 1], frame[7 + len]);  // CK_B
    EXPECT_EQ(got.checksum, frame[6 + len] | (frame[7 + len] << 8));
}

TEST_F(Parser, DeliversFramesOfEveryLength) {
    for (const std::size_t len : {0u, 1u, 9u, 254u, 255u}) {
        const auto frame = BuildFrame({.msgid = 22, .payload = PayloadOf(len, 0xF0), .seq = 9});
        const Fed fed = Feed(frame);
        ASSERT_EQ(fed.frames.size(), 1u) << len;
        EXPECT_EQ(fed.completedAt[0], frame.size() - 1);  // on the last byte
        ExpectSame(fed.frames[0], frame);
        EXPECT_EQ(fed.errors, 0);
        EXPECT_EQ(fed.last.nextSequence, 10);
    }
}

TEST_F(Parser, ChecksumMatchesTheBytewiseStepForEveryLength) {
    // The parser checks whole frames four bytes at a time; the frames here are built with the
    // byte-by-byte step, over every length and so every remainder of the four-byte steps.
    std::uint32_t seed = 1;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (std::size_t len = 0; len <= kMavlinkMaxPayload; ++len) {
        std::vector<std::uint8_t> payload(len);
        for (auto& b : payload) b = next();
        const auto frame = BuildFrame(
            {.msgid = next(), .payload = payload, .seq = next(), .sysid = next(), .compid = next()});
        const Fed good = Feed(frame);
        ASSERT_EQ(good.frames.size(), 1u) << len;
        ExpectSame(good.frames[0], frame);
        if (len == 0) continue;
        auto bad = frame;
        bad[kMavlinkHeaderLength + next() % len] ^= 0x10;
        const Fed dropped = Feed(bad);
        EXPECT_TRUE(dropped.frames.empty()) << len;
        EXPECT_EQ(dropped.errors, 1) << len;
        // A checksum byte of 0xFE that failed has opened a frame: end it.
        Feed(std::vector<std::uint8_t>(kMavlinkMaxFrame, 0));
    }
}

TEST_F(Parser, StatesAreNumberedAsTheLinkDefinesThem) {
    const auto frame = BuildFrame({.msgid = 1, .payload = {7}});
    const int expected[] = {PARSE_GOT_STX,    PARSE_GOT_LENGTH, PARSE_GOT_SEQ,
                            PARSE_GOT_SYSID,  PARSE_GOT_COMPID, PARSE_GOT_MSGID,
                            PARSE_GOT_PAYLOAD, PARSE_GOT_CRC1,  PARSE_IDLE};
    EXPECT_EQ(PARSE_GOT_SEQ, 3);
    EXPECT_EQ(PARSE_GOT_LENGTH, 4);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        Feed({frame[i]});
        EXPECT_EQ(MavlinkParserState(), expected[i]) << i;
    }
}

TEST_F(Parser, StartByteInsideAFrameIsData) {
    // 0xFE as the length byte is length 254; 0xFE inside the payload does not restart.
    auto payload = PayloadOf(254, 0);
    payload[3] = 0xFE;
    payload[200] = 0xFE;
    const auto frame = BuildFrame({.msgid = 0xFE, .payload = payload, .seq = 0xFE, .sysid = 0xFE});
    ASSERT_EQ(frame[1], 0xFE);
    const Fed fed = Feed(frame);
    ASSERT_EQ(fed.frames.size(), 1u);
    ExpectSame(fed.frames[0], frame);
}

TEST_F(Parser, FramesBackToBackAndSplitAcrossCalls) {
    const auto a = BuildFrame({.msgid = 30, .payload = PayloadOf(28, 1), .seq = 1});
    const auto b = BuildFrame({.msgid = 35, .payload = PayloadOf(22, 2), .seq = 2});
    std::vector<std::uint8_t> both = a;
    Append(both, b);
    // Any cut point gives the same two frames, each on its own last byte.
    for (std::size_t cut = 0; cut <= both.size(); ++cut) {
        Fed first = Feed({both.begin(), both.begin() + cut});
        Fed second = Feed({both.begin() + cut, both.end()});
        ASSERT_EQ(first.frames.size() + second.frames.size(), 2u) << cut;
        first.frames.insert(first.frames.end(), second.frames.begin(), second.frames.end());
        ExpectSame(first.frames[0], a);
        ExpectSame(first.frames[1], b);
    }
}

TEST_F(Parser, NoiseOutsideFramesIsSkippedWithoutErrors) {
    std::vector<std::uint8_t> stream = {0x00, 0x55, 0xFF, 0x12, 0xFD};
    const auto frame = BuildFrame({.msgid = 0, .payload = PayloadOf(9, 3)});
    Append(stream, frame);
    Append(stream, {0x01, 0x02});
    const Fed fed = Feed(stream);
    ASSERT_EQ(fed.frames.size(), 1u);
    EXPECT_EQ(fed.errors, 0);
}

TEST_F(Parser, ChecksumFailuresDropTheFrameAndCountOnce) {
    const auto good = BuildFrame({.msgid = 22, .payload = PayloadOf(25, 4), .seq = 77});
    for (const std::size_t which : {good.size() - 2, good.size() - 1, std::size_t{8}}) {
        auto bad = good;
        bad[which] ^= 0x01;
        std::vector<std::uint8_t> stream = bad;
        Append(stream, good);
        const Fed fed = Feed(stream);
        ASSERT_EQ(fed.frames.size(), 1u) << which;
        ExpectSame(fed.frames[0], good);
        EXPECT_EQ(fed.errors, 1) << which;
    }
}

TEST_F(Parser, WrongChecksumByteEqualToStxOpensTheNextFrame) {
    const auto next = BuildFrame({.msgid = 0, .payload = PayloadOf(9, 5), .seq = 3});
    const auto broken = BuildFrame({.msgid = 1, .payload = PayloadOf(31, 6)});
    ASSERT_NE(broken[broken.size() - 2], 0xFE);
    ASSERT_NE(broken[broken.size() - 1], 0xFE);
    // The next frame's STX arrives where CK_A (then CK_B) was due: a wrong checksum byte that
    // opens the next frame at once.
    for (const std::size_t keep : {broken.size() - 2, broken.size() - 1}) {
        std::vector<std::uint8_t> stream(broken.begin(), broken.begin() + keep);
        Append(stream, next);
        const Fed fed = Feed(stream);
        ASSERT_EQ(fed.frames.size(), 1u) << keep;
        ExpectSame(fed.frames[0], next);
        EXPECT_EQ(fed.errors, 1);
    }
}

TEST_F(Parser, UnknownMessageIdIsCheckedWithExtraZero) {
    const auto frame = BuildFrame({.msgid = 200, .payload = PayloadOf(4, 7)});
    ASSERT_EQ(kMavlinkCrcExtra[200], 0);
    EXPECT_EQ(Feed(frame).frames.size(), 1u);
}

TEST_F(Parser, StatusCountsGoodFramesAndSequence) {
    const auto frame = BuildFrame({.msgid = 0, .payload = PayloadOf(9, 0), .seq = 255});
    const Fed one = Feed(frame);
    const std::uint16_t count = one.last.goodFrames;
    EXPECT_EQ(one.last.nextSequence, 0);  // 255 + 1 wraps
    const Fed two = Feed(frame);
    EXPECT_EQ(two.last.goodFrames, static_cast<std::uint16_t>(count + 1));
    const Fed noise = Feed({0x00});
    EXPECT_EQ(noise.last.goodFrames, two.last.goodFrames);
    EXPECT_EQ(noise.last.nextSequence, 0);
}

}  // namespace
