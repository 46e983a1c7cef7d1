#pragma once
// How long the tool waits for the controller and how often it asks again, and how an exchange
// with it ended. One set of numbers for the download, the writes and single reads.

#include <chrono>
#include <cstddef>

struct ParamTiming {
    /// The first answer to PARAM_REQUEST_LIST, per request.
    std::chrono::milliseconds listAnswer{1500};
    /// PARAM_REQUEST_LIST is sent at most this often before the controller counts as silent.
    int listAttempts = 2;
    /// A list that sends nothing new for this long has ended; what is missing is then asked
    /// for by index.
    std::chrono::milliseconds listQuiet{500};
    /// A round of requests by index that brings nothing new for this long has ended.
    std::chrono::milliseconds roundQuiet{300};
    /// Requests by index in flight at once: enough to keep the line busy, few enough that the
    /// controller's transmit buffer takes every answer.
    std::size_t requestWindow = 16;
    /// The PARAM_VALUE echo of a PARAM_SET, or the answer to a read by name.
    std::chrono::milliseconds echo{500};
    /// A PARAM_SET or a read by name is sent at most this often, and a download ends after
    /// this many rounds of requests by index in a row that bring nothing new.
    int attempts = 3;
    /// PARAM_SETs awaiting their echo at once.
    std::size_t writeWindow = 8;
    /// Writes stop when the controller has sent no PARAM_VALUE for this long, as a download
    /// counts it silent after listAnswer * listAttempts.
    std::chrono::milliseconds silence{3000};
};

/// How an exchange with the controller ended.
enum class ExchangeOutcome {
    Done,         ///< everything asked for came
    NoAnswer,     ///< nothing came within the time-outs (writes: for ParamTiming::silence)
    Incomplete,   ///< some came, some did not, and asking again brought nothing new
    LinkLost,     ///< the device hung up
    Interrupted,  ///< Ctrl-C
};
