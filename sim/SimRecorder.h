#pragma once
// Everything the simulated controller received, decoded, in order, with its time, so that a test
// asserts exactly what the assistant sent. Thread-safe: the controller's thread records, any
// thread reads and waits.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "SimFrameParser.h"
#include "SimMessages.h"

struct RecordedFrame {
    std::uint64_t number = 0;  ///< 0 for the first frame received, counting on across Clear
    std::int64_t timeUs = 0;   ///< controller clock when the frame's last byte was read
    SimReceivedFrame frame;    ///< the raw frame
    simwire::IncomingMessage message;  ///< its decoding; std::monostate if not understood
};

class SimRecorder {
public:
    using Predicate = std::function<bool(const RecordedFrame&)>;

    /// capacity: frames kept, the oldest forgotten first; 0 keeps everything.
    explicit SimRecorder(std::size_t capacity = 0) : m_capacity(capacity) {}

    /// Controller's thread. Numbers the frame and wakes the waiters.
    void Record(RecordedFrame frame);

    /// A copy of the frames kept, oldest first.
    std::vector<RecordedFrame> Frames() const;
    /// How many frames were recorded in all (the next frame's number).
    std::uint64_t Total() const;
    /// Forgets the frames kept; numbering goes on.
    void Clear();

    /// Waits up to timeoutMs milliseconds for a kept frame numbered fromNumber or later that
    /// matches; on success copies it to out (if given) and returns true.
    bool WaitFor(const Predicate& match, int timeoutMs, RecordedFrame* out = nullptr,
                 std::uint64_t fromNumber = 0) const;

    /// Frames numbered fromNumber or later that match, oldest first.
    std::vector<RecordedFrame> Matching(const Predicate& match, std::uint64_t fromNumber = 0) const;

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<RecordedFrame> m_frames;
    std::uint64_t m_total = 0;
};

/// Predicates for WaitFor and Matching.
namespace simmatch {

/// Any frame of that message id.
SimRecorder::Predicate Id(std::uint8_t msgid);
/// A PARAM_SET of that parameter.
SimRecorder::Predicate ParamSetOf(const std::string& name);
/// A PARAM_REQUEST_READ of that parameter (by name).
SimRecorder::Predicate ParamReadOf(const std::string& name);
/// A COMMAND_LONG with that command.
SimRecorder::Predicate CommandLongOf(std::uint16_t command);

}  // namespace simmatch
