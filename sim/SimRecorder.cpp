#include "SimRecorder.h"

#include <algorithm>
#include <chrono>

void SimRecorder::Record(RecordedFrame frame) {
    {
        std::lock_guard lock(m_mutex);
        frame.number = m_total++;
        m_frames.push_back(std::move(frame));
        if (m_capacity != 0 && m_frames.size() > m_capacity) m_frames.pop_front();
    }
    m_changed.notify_all();
}

std::vector<RecordedFrame> SimRecorder::Frames() const {
    std::lock_guard lock(m_mutex);
    return {m_frames.begin(), m_frames.end()};
}

std::uint64_t SimRecorder::Total() const {
    std::lock_guard lock(m_mutex);
    return m_total;
}

void SimRecorder::Clear() {
    std::lock_guard lock(m_mutex);
    m_frames.clear();
}

bool SimRecorder::WaitFor(const Predicate& match, int timeoutMs, RecordedFrame* out,
                          std::uint64_t fromNumber) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(m_mutex);
    // Frames are scanned once each: the next wake-up starts where this scan stopped.
    std::uint64_t next = fromNumber;
    for (;;) {
        for (const RecordedFrame& f : m_frames) {
            if (f.number < next) continue;
            next = f.number + 1;
            if (match(f)) {
                if (out != nullptr) *out = f;
                return true;
            }
        }
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            // one last look: a frame may have arrived together with the deadline
            return std::any_of(m_frames.begin(), m_frames.end(), [&](const RecordedFrame& f) {
                if (f.number < next || !match(f)) return false;
                if (out != nullptr) *out = f;
                return true;
            });
        }
    }
}

std::vector<RecordedFrame> SimRecorder::Matching(const Predicate& match,
                                                 std::uint64_t fromNumber) const {
    std::lock_guard lock(m_mutex);
    std::vector<RecordedFrame> result;
    for (const RecordedFrame& f : m_frames)
        if (f.number >= fromNumber && match(f)) result.push_back(f);
    return result;
}

namespace simmatch {

SimRecorder::Predicate Id(std::uint8_t msgid) {
    return [msgid](const RecordedFrame& f) { return f.frame.msgid == msgid; };
}

SimRecorder::Predicate ParamSetOf(const std::string& name) {
    return [name](const RecordedFrame& f) {
        const auto* m = std::get_if<simwire::ParamSet>(&f.message);
        return m != nullptr && m->id == name;
    };
}

SimRecorder::Predicate ParamReadOf(const std::string& name) {
    return [name](const RecordedFrame& f) {
        const auto* m = std::get_if<simwire::ParamRequestRead>(&f.message);
        return m != nullptr && m->index == -1 && m->id == name;
    };
}

SimRecorder::Predicate CommandLongOf(std::uint16_t command) {
    return [command](const RecordedFrame& f) {
        const auto* m = std::get_if<simwire::CommandLong>(&f.message);
        return m != nullptr && m->command == command;
    };
}

}  // namespace simmatch
