#include "ParamDownload.h"

#include "MavLinkBridge.h"
#include "ParamLink.h"
#include "Progress.h"

namespace {

// The controller's component: the autopilot, as the assistant addresses it.
constexpr int kComponent = 1;

ExchangeOutcome OutcomeOf(LinkEvent event) {
    return event == LinkEvent::LinkLost ? ExchangeOutcome::LinkLost : ExchangeOutcome::Interrupted;
}

}  // namespace

CParamDownload::CParamDownload(CParamLink& link, CMavLinkBridge& bridge, CProgress& progress,
                               const ParamTiming& timing)
    : m_link(link), m_bridge(bridge), m_progress(progress), m_timing(timing) {}

ExchangeOutcome CParamDownload::Run() {
    m_progress.Begin("downloading", 0);
    ExchangeOutcome outcome = ReceiveList();
    // A round that brings nothing may just have lost its few answers, as any other frame can be
    // lost: only so many such rounds in a row end the download.
    int emptyRounds = 0;
    while (outcome == ExchangeOutcome::Done && !Complete()) {
        ++m_rounds;
        std::size_t got = 0;
        outcome = RequestRound(got);
        emptyRounds = got == 0 ? emptyRounds + 1 : 0;
        if (outcome == ExchangeOutcome::Done && emptyRounds >= m_timing.attempts)
            outcome = ExchangeOutcome::Incomplete;
    }
    if (m_known) m_progress.Finish(m_received, m_table.size());
    return outcome;
}

bool CParamDownload::Accept(const ParamValueMessage& value) {
    if (!m_known) {
        m_known = true;
        m_table.resize(value.count);
    }
    // 65535 marks a report without an index; an index beyond the count belongs to no table.
    if (value.index >= m_table.size() || value.count != m_table.size()) return false;
    std::optional<ParamEntry>& slot = m_table[value.index];
    const bool filled = !slot.has_value();
    slot = ParamEntry{value.name, value.value, value.type};  // a later report is newer
    if (filled) ++m_received;
    return filled;
}

ExchangeOutcome CParamDownload::ReceiveList() {
    for (int attempt = 0; attempt < m_timing.listAttempts && !m_known; ++attempt) {
        m_bridge.RequestParameterList(kComponent);
        if (!m_link.Send(m_bridge)) return ExchangeOutcome::LinkLost;
        auto deadline = CParamLink::Clock::now() + m_timing.listAnswer;
        for (;;) {
            ParamValueMessage value;
            const LinkEvent event = m_link.Next(value, deadline);
            if (event == LinkEvent::Timeout) break;
            if (event != LinkEvent::Value) return OutcomeOf(event);
            Accept(value);
            m_progress.Update(m_received, m_table.size());
            if (Complete()) return ExchangeOutcome::Done;
            deadline = CParamLink::Clock::now() + m_timing.listQuiet;
        }
    }
    return m_known ? ExchangeOutcome::Done : ExchangeOutcome::NoAnswer;
}

ExchangeOutcome CParamDownload::RequestRound(std::size_t& got) {
    const std::vector<std::uint16_t> missing = Missing();
    std::vector<bool> inFlight(m_table.size(), false);
    std::size_t next = 0;
    std::size_t waiting = 0;
    auto deadline = CParamLink::Clock::now() + m_timing.roundQuiet;
    for (;;) {
        while (waiting < m_timing.requestWindow && next < missing.size()) {
            m_bridge.RequestParameterByIndex(kComponent, missing[next]);
            if (!m_link.Send(m_bridge)) return ExchangeOutcome::LinkLost;
            inFlight[missing[next++]] = true;
            ++waiting;
        }
        ParamValueMessage value;
        const LinkEvent event = m_link.Next(value, deadline);
        if (event == LinkEvent::Timeout) {
            // The requests in flight are taken as lost. Nothing at all in this round: the
            // controller gives no more, and asking for the rest would only take longer.
            if (got == 0 || next == missing.size()) return ExchangeOutcome::Done;
            waiting = 0;
            deadline = CParamLink::Clock::now() + m_timing.roundQuiet;
            continue;
        }
        if (event != LinkEvent::Value) return OutcomeOf(event);
        const bool wasInFlight = value.index < inFlight.size() && inFlight[value.index];
        if (Accept(value)) {
            ++got;
            m_progress.Update(m_received, m_table.size());
            if (Complete()) return ExchangeOutcome::Done;
        }
        if (wasInFlight) {
            inFlight[value.index] = false;
            if (waiting > 0) --waiting;
            deadline = CParamLink::Clock::now() + m_timing.roundQuiet;
        }
    }
}

std::vector<ParamEntry> CParamDownload::Table() const {
    std::vector<ParamEntry> table;
    for (const auto& slot : m_table)
        if (slot) table.push_back(*slot);
    return table;
}

std::vector<std::uint16_t> CParamDownload::Missing() const {
    std::vector<std::uint16_t> missing;
    for (std::size_t i = 0; i < m_table.size(); ++i)
        if (!m_table[i]) missing.push_back(static_cast<std::uint16_t>(i));
    return missing;
}
