#pragma once
// How well the controller's frames come through: frames lost on the way (gaps in the sequence
// numbers of each sender) and frames the parser rejected (checksum failures). A check that needs
// every frame (the self-test's complaints) compares two readings taken around it.

#include <atomic>
#include <cstdint>

/// A reading of the counters; each only grows.
struct LinkQuality {
    std::uint64_t lostFrames = 0;      ///< frames missing from a sender's sequence
    std::uint64_t rejectedFrames = 0;  ///< frames dropped for a bad checksum

    /// Whether nothing was lost or rejected between earlier and this reading.
    bool CleanSince(const LinkQuality& earlier) const {
        return lostFrames == earlier.lostFrames && rejectedFrames == earlier.rejectedFrames;
    }
};

/// Counts for one link. The On… operations are for the thread that parses (the serial reader),
/// OnPortOpening for the owner while no reader runs; Read for any thread.
class CLinkQualityCounter {
public:
    /// Senders whose sequence is followed (a controller is one, or a few components); the
    /// frames of further senders are not checked.
    static constexpr int kSenders = 8;

    /// A good frame from (sysid, compid) numbered seq.
    void OnGoodFrame(std::uint8_t sysid, std::uint8_t compid, std::uint8_t seq);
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
};
