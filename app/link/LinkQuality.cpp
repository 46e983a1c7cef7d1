#include "LinkQuality.h"

void CLinkQualityCounter::OnGoodFrame(std::uint8_t sysid, std::uint8_t compid, std::uint8_t seq) {
    for (Sender& sender : m_senders) {
        if (sender.used && (sender.sysid != sysid || sender.compid != compid)) continue;
        if (sender.used) {
            // Sequence numbers wrap at 256; whatever lies between the last and this one is lost.
            const auto gap = static_cast<std::uint8_t>(seq - sender.lastSeq - 1);
            if (gap != 0) m_lost.fetch_add(gap, std::memory_order_relaxed);
        } else {
            sender = Sender{true, sysid, compid, seq};
        }
        sender.lastSeq = seq;
        return;
    }
}

void CLinkQualityCounter::OnRejectedFrames(std::uint64_t count) {
    if (count != 0) m_rejected.fetch_add(count, std::memory_order_relaxed);
}

void CLinkQualityCounter::OnPortOpening() {
    for (Sender& sender : m_senders) sender.used = false;
}

LinkQuality CLinkQualityCounter::Read() const {
    LinkQuality quality;
    quality.lostFrames = m_lost.load(std::memory_order_relaxed);
    quality.rejectedFrames = m_rejected.load(std::memory_order_relaxed);
    return quality;
}
