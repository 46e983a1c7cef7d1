#include "SimStreams.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kAll = 0;
constexpr std::uint8_t kRawSensors = 1;
constexpr std::uint8_t kExtendedStatus = 2;
constexpr std::uint8_t kRcChannels = 3;
constexpr std::uint8_t kExtra1 = 10;

}  // namespace

SimStreams::SimStreams(std::int64_t nowUs)
    : m_streams{{{1}, {2}, {3}, {4}, {6}, {10}, {11}, {12}}}, m_heartbeatDueUs(nowUs) {}

SimStreams::Stream* SimStreams::FindStream(std::uint8_t id) {
    for (Stream& s : m_streams)
        if (s.id == id) return &s;
    return nullptr;
}

void SimStreams::Set(Stream& stream, std::uint16_t rateHz, std::int64_t nowUs) {
    stream.rateHz = std::min(rateHz, kMaxRateHz);
    stream.dueUs = nowUs;
}

bool SimStreams::Request(std::uint8_t streamId, std::uint16_t rateHz, std::uint8_t startStop,
                         std::int64_t nowUs) {
    if (startStop > 1) return false;
    const std::uint16_t rate = startStop == 0 ? 0 : rateHz;
    if (streamId == kAll) {
        for (Stream& s : m_streams) Set(s, rate, nowUs);
        return true;
    }
    Stream* stream = FindStream(streamId);
    if (stream == nullptr) return false;
    Set(*stream, rate, nowUs);
    return true;
}

std::uint16_t SimStreams::RateHz(std::uint8_t streamId) const {
    for (const Stream& s : m_streams)
        if (s.id == streamId) return s.rateHz;
    return 0;
}

bool SimStreams::Take(std::int64_t& dueUs, std::int64_t periodUs, std::int64_t nowUs) {
    if (nowUs < dueUs) return false;
    dueUs += periodUs;
    if (dueUs <= nowUs) dueUs = nowUs + periodUs;
    return true;
}

void SimStreams::Collect(std::int64_t nowUs, std::vector<SimTelemetry>& due) {
    if (Take(m_heartbeatDueUs, kHeartbeatPeriodUs, nowUs)) due.push_back(SimTelemetry::Heartbeat);
    for (Stream& s : m_streams) {
        if (s.rateHz == 0 || !Take(s.dueUs, 1000000 / s.rateHz, nowUs)) continue;
        switch (s.id) {
        case kRawSensors: due.push_back(SimTelemetry::ScaledPressure); break;
        case kExtendedStatus:
            due.push_back(SimTelemetry::SysStatus);
            due.push_back(SimTelemetry::GpsRawInt);
            break;
        case kRcChannels: due.push_back(SimTelemetry::RcChannelsRaw); break;
        case kExtra1: due.push_back(SimTelemetry::Attitude); break;
        default: break;  // streams whose messages the assistant does not decode
        }
    }
}

std::int64_t SimStreams::NextDueUs() const {
    std::int64_t next = m_heartbeatDueUs;
    for (const Stream& s : m_streams)
        if (s.rateHz != 0) next = std::min(next, s.dueUs);
    return next;
}

void SimStreams::Reset(std::int64_t nowUs) {
    for (Stream& s : m_streams) s.rateHz = 0;
    m_heartbeatDueUs = nowUs;
}
