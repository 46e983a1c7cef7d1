#pragma once
// How well the controller's frames come through: frames lost on the way (gaps in the sequence
// numbers of each sender), frames the parser rejected (checksum failures), and pauses in which
// the controller sent nothing for longer than kPauseMs. A check that needs every frame (the
// self-test's complaints) compares two readings taken around it.

#include <atomic>
#include <cstdint>

/// A reading of the counters; each only grows.
struct LinkQuality {
    std::uint64_t lostFrames = 0;      ///< frames missing from a sender's sequence
    std::uint64_t rejectedFrames = 0;  ///< frames dropped for a bad checksum
    std::uint64_t pauses = 0;          ///< gaps between good frames longer than kPauseMs

    /// Whether nothing was lost, rejected or paused between earlier and this reading.
    bool CleanSince(const LinkQuality& earlier) const {
        return lostFrames == earlier.lostFrames && rejectedFrames == earlier.rejectedFrames &&
               pauses == earlier.pauses;
    }
};

/// Counts for one link. The On… operations are for the thread that parses (the serial reader),
/// OnPortOpening for the owner while no reader runs; Read for any thread.
class CLinkQualityCounter {
public:
    /// A pause longer than this counts: the controller streams several frames a second.
    static constexpr std::int64_t kPauseMs = 1000;
    /// Senders whose sequence is followed; frames of further senders count for pauses only.
    static constexpr int kSenders = 8;

    /// A good frame from (sysid, compid) numbered seq, parsed at nowNs; the previous good frame
    /// (or the opening of the port) was at previousNs. Both steady-clock nanoseconds.
    void OnGoodFrame(std::uint8_t sysid, std::uint8_t compid, std::uint8_t seq, std::int64_t nowNs,
                     std::int64_t previousNs);
    /// count frames failed their checksum.
    void OnRejectedFrames(std::uint64_t count);
    /// A new connection: every sender's sequence starts afresh (the controller may have
    /// restarted); the counts stay.
    void OnPortOpening();

    LinkQuality Read() const;

private:
    struct Sender {
        bool used;
        std::uint8_t sysid;
        std::uint8_t compid;
        std::uint8_t lastSeq;
    };
    Sender m_senders[kSenders] = {};  ///< parsing thread only
    std::atomic<std::uint64_t> m_lost{0};
    std::atomic<std::uint64_t> m_rejected{0};
    std::atomic<std::uint64_t> m_pauses{0};
};
