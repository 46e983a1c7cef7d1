#pragma once
// Downloads the controller's whole parameter table: PARAM_REQUEST_LIST, then every index that
// did not arrive is asked for by index (PARAM_REQUEST_READ), in rounds, until the table is
// complete or ParamTiming::attempts rounds in a row bring nothing new. The parameter count and
// the indices come from the PARAM_VALUE fields; PARAM_VALUEs without a valid index are ignored.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ParamTiming.h"
#include "ParamValueMessage.h"

class CMavLinkBridge;
class CParamLink;
class CProgress;

/// One parameter as the controller reported it.
struct ParamEntry {
    std::string name;
    float value = 0;
    std::uint8_t type = 0;  ///< MAV_PARAM_TYPE
};

class CParamDownload {
public:
    /// All three are the caller's and must outlive the download.
    CParamDownload(CParamLink& link, CMavLinkBridge& bridge, CProgress& progress,
                   const ParamTiming& timing);

    /// Runs the download. Done: Table() is complete. Otherwise Table() holds what arrived and
    /// Missing() the indices that did not (for NoAnswer both are empty).
    ExchangeOutcome Run();

    /// The parameters received, in index order; only complete after Done.
    std::vector<ParamEntry> Table() const;
    /// Indices that never arrived, ascending.
    std::vector<std::uint16_t> Missing() const;
    /// The controller's parameter count (0 before any answer).
    std::size_t Count() const { return m_table.size(); }
    /// Request rounds by index that were needed (0 when the list came whole).
    int Rounds() const { return m_rounds; }

private:
    /// Stores a received value; true when it filled an index that was missing.
    bool Accept(const ParamValueMessage& value);
    ExchangeOutcome ReceiveList();
    /// One round of requests by index for what is missing; got counts what it brought.
    ExchangeOutcome RequestRound(std::size_t& got);
    bool Complete() const { return m_known && m_received == m_table.size(); }

    CParamLink& m_link;
    CMavLinkBridge& m_bridge;
    CProgress& m_progress;
    ParamTiming m_timing;
    bool m_known = false;  ///< the count has been learnt from a PARAM_VALUE
    std::vector<std::optional<ParamEntry>> m_table;
    std::size_t m_received = 0;
    int m_rounds = 0;
};
