#pragma once
// Turning a decoded float into an integer. Values from the controller can be NaN, infinite or far
// outside int32; a plain cast of those is undefined behaviour. Every conversion of a received
// number to an integer goes through this helper.

#include <cmath>
#include <cstdint>
#include <limits>

/// Truncates toward zero, saturating at the int32 limits; NaN gives 0.
constexpr std::int32_t TruncateToInt32(double value) {
    if (value != value) return 0;  // NaN
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
