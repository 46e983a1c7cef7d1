#include "ParamWriter.h"

#include <algorithm>

#include "MavLinkBridge.h"
#include "ParamLink.h"
#include "ParamValues.h"
#include "Progress.h"

namespace {

constexpr int kComponent = 1;

}  // namespace

CParamWriter::CParamWriter(CParamLink& link, CMavLinkBridge& bridge, CProgress& progress,
                           const ParamTiming& timing)
    : m_link(link), m_bridge(bridge), m_progress(progress), m_timing(timing) {}

bool CParamWriter::SendChange(const ParamChange& change) {
    m_bridge.SetParameterOfType(kComponent, change.name.c_str(), change.newValue,
                                static_cast<MAV_PARAM_TYPE>(change.type));
    return m_link.Send(m_bridge);
}

ExchangeOutcome CParamWriter::Run(const std::vector<ParamChange>& changes) {
    m_states.assign(changes.size(), WriteState::NotSent);
    m_answers.assign(changes.size(), 0.0f);
    std::vector<InFlight> inFlight;
    std::size_t next = 0;
    std::size_t finished = 0;
    m_progress.Begin("writing", changes.size());
    auto lastHeard = CParamLink::Clock::now();
    const auto finish = [&](std::vector<InFlight>::iterator at, WriteState state) {
        m_states[at->change] = state;
        ++finished;
        m_progress.Update(finished, changes.size());
        return inFlight.erase(at);
    };
    for (;;) {
        while (inFlight.size() < m_timing.writeWindow && next < changes.size()) {
            if (!SendChange(changes[next])) return ExchangeOutcome::LinkLost;
            m_states[next] = WriteState::Unconfirmed;
            inFlight.push_back({next++, 1, false, CParamLink::Clock::now() + m_timing.echo});
        }
        if (inFlight.empty()) break;

        const auto earliest = std::min_element(
            inFlight.begin(), inFlight.end(),
            [](const InFlight& a, const InFlight& b) { return a.deadline < b.deadline; });
        ParamValueMessage echo;
        const LinkEvent event = m_link.Next(echo, earliest->deadline);
        if (event == LinkEvent::LinkLost) return ExchangeOutcome::LinkLost;
        if (event == LinkEvent::Interrupted) return ExchangeOutcome::Interrupted;

        if (event == LinkEvent::Value) lastHeard = CParamLink::Clock::now();
        if (CParamLink::Clock::now() - lastHeard >= m_timing.silence) {
            // A controller that takes the writes but answers none: nothing more is sent blind.
            return ExchangeOutcome::NoAnswer;
        }
        if (event == LinkEvent::Value) {
            const auto at = std::find_if(inFlight.begin(), inFlight.end(), [&](const InFlight& w) {
                return changes[w.change].name == echo.name;
            });
            if (at == inFlight.end()) continue;  // another parameter's report
            const ParamChange& change = changes[at->change];
            if (SameStoredValue(echo.value, change.newValue, change.type)) {
                finish(at, WriteState::Confirmed);
                continue;
            }
            // Another value: perhaps a report sent before the write arrived. Asking again
            // settles it; the deadline below decides.
            at->answered = true;
            m_answers[at->change] = echo.value;
            at->deadline = CParamLink::Clock::now();
        }

        const auto now = CParamLink::Clock::now();
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            if (it->deadline > now) {
                ++it;
            } else if (it->attempts < m_timing.attempts) {
                if (!SendChange(changes[it->change])) return ExchangeOutcome::LinkLost;
                ++it->attempts;
                it->deadline = now + m_timing.echo;
                ++it;
            } else {
                it = finish(it, it->answered ? WriteState::Refused : WriteState::Unconfirmed);
            }
        }
    }
    m_progress.Finish(finished, changes.size());
    return ExchangeOutcome::Done;
}
