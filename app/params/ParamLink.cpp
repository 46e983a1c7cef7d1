#include "ParamLink.h"

#include <algorithm>
#include <thread>

#include "MavLinkBridge.h"
#include "MavlinkParser.h"

namespace {

// A wait looks at the interrupt flag at least this often.
constexpr auto kInterruptPoll = std::chrono::milliseconds(100);

// After each read the reader pauses this long, so that the bytes of the next few milliseconds
// arrive as one read rather than a dozen: a download is about throughput, and a read of every
// few bytes as they trickle in at 115200 baud cost the tool more CPU than everything else it
// does. At 11,520 bytes per second the pause holds back about 115 bytes, far below the driver's
// 4096-byte queue, and adds at most this much to an echo's round trip.
constexpr auto kGatherPause = std::chrono::milliseconds(10);

}  // namespace

CParamLink::CParamLink(const std::atomic<bool>* interrupted) : m_interrupted(interrupted) {}

CParamLink::~CParamLink() { StopAndClose(); }

bool CParamLink::Open(const std::string& device, int baud) { return Connect(device, baud, true); }

bool CParamLink::Send(const CMavLinkBridge& bridge) {
    if (WriteToPort(reinterpret_cast<const char*>(bridge.m_TxBuffer), bridge.m_TxLength))
        return true;
    std::lock_guard lock(m_mutex);
    m_lost = true;
    return false;
}

LinkEvent CParamLink::Next(ParamValueMessage& out, Clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_values.empty()) {
            out = std::move(m_values.front());
            m_values.pop_front();
            return LinkEvent::Value;
        }
        if (m_lost) return LinkEvent::LinkLost;
        if (m_interrupted != nullptr && m_interrupted->load()) return LinkEvent::Interrupted;
        const auto now = Clock::now();
        if (now >= deadline) return LinkEvent::Timeout;
        m_arrived.wait_until(lock, std::min(deadline, now + kInterruptPoll));
    }
}

bool CParamLink::HeardController() const { return m_heard.load(); }

void CParamLink::OnDataReceived(const char* data, int length) {
    if (length == kLinkLost) {
        std::lock_guard lock(m_mutex);
        m_lost = true;
        m_arrived.notify_one();
        return;
    }
    if (length <= 0) return;
    __mavlink_message message;
    MavlinkParseStatus status;
    ParamValueMessage value;
    bool queued = false;
    ParseMavlinkChunk(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length),
                      &message, &status, [&](const __mavlink_message& frame, std::size_t) {
                          m_heard.store(true);
                          if (!ParamValueMessage::Decode(frame, value)) return;
                          std::lock_guard lock(m_mutex);
                          m_values.push_back(value);
                          queued = true;
                      });
    if (queued) {
        std::lock_guard lock(m_mutex);
        m_arrived.notify_one();
    }
    std::this_thread::sleep_for(kGatherPause);
}
