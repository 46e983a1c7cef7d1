#include "SimClock.h"

#include <chrono>

std::int64_t SteadySimClock::NowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ManualSimClock::AdvanceUs(std::int64_t deltaUs) {
    if (deltaUs > 0) m_nowUs.fetch_add(deltaUs, std::memory_order_acq_rel);
}
