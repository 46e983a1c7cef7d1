#pragma once
// The simulated controller's time base. Everything it schedules (heartbeat, streams, calibration
// steps, transmitter scripts, line pacing) reads one clock, so a test can run it on a clock it
// advances by hand and count exactly what a stretch of time produces.

#include <atomic>
#include <cstdint>

/// A monotonic time source in microseconds. Any thread may call NowUs.
class SimClock {
public:
    virtual ~SimClock() = default;
    /// Microseconds since an arbitrary fixed point; never goes backwards.
    virtual std::int64_t NowUs() const = 0;
};

/// The host's steady clock.
class SteadySimClock final : public SimClock {
public:
    std::int64_t NowUs() const override;
};

/// A clock that moves only when told to. Thread-safe: a test thread advances it while the
/// controller's thread reads it.
class ManualSimClock final : public SimClock {
public:
    explicit ManualSimClock(std::int64_t startUs = 0) : m_nowUs(startUs) {}
    std::int64_t NowUs() const override { return m_nowUs.load(std::memory_order_acquire); }
    /// Moves the clock forward by deltaUs (negative values are ignored: time never goes back).
    void AdvanceUs(std::int64_t deltaUs);
    void AdvanceMs(std::int64_t deltaMs) { AdvanceUs(deltaMs * 1000); }

private:
    std::atomic<std::int64_t> m_nowUs;
};
