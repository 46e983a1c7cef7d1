#pragma once
// Every field of a PARAM_VALUE, for a reader that needs the parameter's type, index and the
// controller's parameter count (the bridge's HandleMessage keeps only the name and the value).

#include <cstdint>
#include <string>

#include "MavlinkFrame.h"

struct ParamValueMessage {
    std::string name;         ///< param_id up to its first NUL, at most 16 bytes
    float value = 0;          ///< param_value as sent: an integer parameter's value as a float
    std::uint8_t type = 0;    ///< param_type, a MAV_PARAM_TYPE
    std::uint16_t count = 0;  ///< param_count: how many parameters the controller has
    std::uint16_t index = 0;  ///< param_index: 0..count-1, or 65535 for an unindexed report

    /// Fills out from msg when it is a PARAM_VALUE and returns true; false for any other
    /// message, leaving out as it was. Fields a frame shorter than the message does not carry
    /// read as zero. Any thread; msg is the caller's.
    static bool Decode(const __mavlink_message& msg, ParamValueMessage& out);
};
