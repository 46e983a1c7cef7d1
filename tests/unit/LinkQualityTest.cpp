// The link's counts of lost and spoiled frames: gaps in each sender's sequence numbers, which
// wrap at 256, and the checksum failures the parser reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LinkQuality.h"

namespace {

struct Frame {
    std::uint8_t sysid, compid, seq;
};

TEST(LinkQuality, SequenceGaps_CountEachSendersMissingFrames) {
    const struct {
        const char* what;
        std::vector<Frame> frames;
        std::uint64_t lost;
    } cases[] = {
        {"contiguous across the wrap", {{1, 1, 254}, {1, 1, 255}, {1, 1, 0}, {1, 1, 1}}, 0},
        {"two frames missing", {{1, 1, 10}, {1, 1, 13}}, 2},
        {"missing across the wrap", {{1, 1, 255}, {1, 1, 2}}, 2},
        {"a repeated number: 255 lost on the way round", {{1, 1, 7}, {1, 1, 7}}, 255},
        {"two components, each contiguous, interleaved", {{1, 1, 5}, {1, 2, 90}, {1, 1, 6}, {1, 2, 91}}, 0},
        {"another system's gap is counted too", {{1, 1, 5}, {2, 1, 0}, {1, 1, 6}, {2, 1, 4}}, 3},
        {"the first frame of a sender loses nothing", {{1, 1, 200}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLinkQualityCounter counter;
        for (const Frame& f : c.frames) counter.OnGoodFrame(f.sysid, f.compid, f.seq);
        EXPECT_EQ(counter.Read().lostFrames, c.lost);
        EXPECT_EQ(counter.Read().rejectedFrames, 0u);
    }
}

TEST(LinkQuality, ANewConnection_StartsEverySequenceAfresh_AndKeepsTheCounts) {
    CLinkQualityCounter counter;
    counter.OnGoodFrame(1, 1, 10);
    counter.OnGoodFrame(1, 1, 12);
    counter.OnRejectedFrames(3);
    const LinkQuality before = counter.Read();
    EXPECT_EQ(before.lostFrames, 1u);
    EXPECT_EQ(before.rejectedFrames, 3u);
    counter.OnPortOpening();
    counter.OnGoodFrame(1, 1, 0);  // the controller restarted: numbered from 0 again
    counter.OnGoodFrame(1, 1, 1);
    EXPECT_TRUE(counter.Read().CleanSince(before));
    counter.OnRejectedFrames(1);
    EXPECT_FALSE(counter.Read().CleanSince(before));
}

TEST(LinkQuality, SendersBeyondTheTable_AreNotFollowed) {
    CLinkQualityCounter counter;
    for (int s = 0; s < CLinkQualityCounter::kSenders; ++s)
        counter.OnGoodFrame(1, static_cast<std::uint8_t>(s), 0);
    counter.OnGoodFrame(9, 9, 0);
    counter.OnGoodFrame(9, 9, 50);  // not followed: no count
    counter.OnGoodFrame(1, 0, 2);   // followed: one lost
    EXPECT_EQ(counter.Read().lostFrames, 1u);
}

}  // namespace
