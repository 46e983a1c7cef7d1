#pragma once
// Writes parameters and confirms each by its PARAM_VALUE echo. Several PARAM_SETs are in flight
// at once, so that the writes keep the line busy; one whose echo does not come, or comes with
// another value, is sent again, a bounded number of times. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ParamTiming.h"

class CMavLinkBridge;
class CParamLink;
class CProgress;

/// One parameter to write, in the type the controller keeps it in.
struct ParamChange {
    std::string name;
    std::uint8_t type = 0;  ///< MAV_PARAM_TYPE of the controller's parameter
    float oldValue = 0;     ///< what the controller held
    float newValue = 0;     ///< what it is to hold, already as StoredValue made it
};

/// Where one change ended.
enum class WriteState {
    NotSent,      ///< never sent
    Unconfirmed,  ///< sent, but no echo came (it may or may not have been stored)
    Confirmed,    ///< the echo holds the new value
    Refused,      ///< the echo holds another value: the controller did not take it
};

class CParamWriter {
public:
    /// All three are the caller's and must outlive the writer.
    CParamWriter(CParamLink& link, CMavLinkBridge& bridge, CProgress& progress,
                 const ParamTiming& timing);

    /// Writes every change. Done when each has its final state (see States()); LinkLost or
    /// Interrupted stop at once, and NoAnswer once the controller has sent no PARAM_VALUE for
    /// timing.silence, leaving what was in flight Unconfirmed and the rest NotSent.
    ExchangeOutcome Run(const std::vector<ParamChange>& changes);

    /// One state per change, in the order given to Run.
    const std::vector<WriteState>& States() const { return m_states; }
    /// For a Refused change, the value the controller answered with.
    const std::vector<float>& Answers() const { return m_answers; }

private:
    struct InFlight {
        std::size_t change;
        int attempts;
        bool answered;  ///< an echo came, with another value
        std::chrono::steady_clock::time_point deadline;
    };

    bool SendChange(const ParamChange& change);

    CParamLink& m_link;
    CMavLinkBridge& m_bridge;
    CProgress& m_progress;
    ParamTiming m_timing;
    std::vector<WriteState> m_states;
    std::vector<float> m_answers;
};
