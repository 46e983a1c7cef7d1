#include "SimLink.h"

#include <climits>

// The transmit queue and its pacing, the same on every platform; the device is the platform's.

bool SimLink::Enqueue(const std::uint8_t* bytes, std::size_t length, bool unpaced) {
    if (!IsOpen() || !m_peerPresent) return false;
    if (!unpaced && Pending() + length > m_options.txCapacityBytes) return false;
    if (m_head > 0 && m_head >= m_tx.size() / 2) {
        m_tx.erase(m_tx.begin(), m_tx.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    m_tx.insert(m_tx.end(), bytes, bytes + length);
    if (unpaced) m_allowance += static_cast<double>(length);
    return true;
}

double SimLink::Cap() const {
    // Up to 50 ms of line time saved up while idle, so a frame after a pause leaves at once
    // but a long pause does not turn into a burst.
    const double rate = m_options.lineRateBytesPerSecond;
    return rate / 20.0 > 64.0 ? rate / 20.0 : 64.0;
}

void SimLink::Refill(std::int64_t nowUs) {
    if (m_options.lineRateBytesPerSecond == 0) return;
    if (!m_refilled) {
        m_refilled = true;
        m_lastRefillUs = nowUs;
    }
    if (nowUs <= m_lastRefillUs) return;
    const double rate = m_options.lineRateBytesPerSecond;
    const double cap = Cap();
    const double earned = static_cast<double>(nowUs - m_lastRefillUs) * rate / 1e6;
    if (m_allowance < cap) m_allowance = m_allowance + earned < cap ? m_allowance + earned : cap;
    m_lastRefillUs = nowUs;
}

std::size_t SimLink::Flush(std::int64_t nowUs) {
    if (!IsOpen() || Pending() == 0) return 0;
    Refill(nowUs);
    std::size_t budget = Pending();
    if (m_options.lineRateBytesPerSecond != 0) {
        const auto allowed = static_cast<std::size_t>(m_allowance);
        if (allowed < budget) budget = allowed;
    }
    const std::size_t written = WriteSome(m_tx.data() + m_head, budget);
    m_head += written;
    if (m_options.lineRateBytesPerSecond != 0) m_allowance -= static_cast<double>(written);
    if (m_head == m_tx.size()) {
        m_tx.clear();
        m_head = 0;
    }
    return written;
}

std::size_t SimLink::Discard() {
    const std::size_t dropped = Pending();
    m_tx.clear();
    m_head = 0;
    // Credit left by a discarded burst must not let later paced frames through unpaced.
    if (m_allowance > Cap()) m_allowance = Cap();
    return dropped;
}

std::int64_t SimLink::NextWriteUs(std::int64_t nowUs) const {
    if (Pending() == 0) return INT64_MAX;
    if (m_options.lineRateBytesPerSecond == 0 || m_allowance >= 1.0) return nowUs;
    const double missing = 1.0 - m_allowance;
    return nowUs + static_cast<std::int64_t>(missing * 1e6 / m_options.lineRateBytesPerSecond) + 1;
}
