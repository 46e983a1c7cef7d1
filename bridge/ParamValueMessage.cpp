#include "ParamValueMessage.h"

#include <algorithm>
#include <cstring>

bool ParamValueMessage::Decode(const __mavlink_message& msg, ParamValueMessage& out) {
    if (msg.msgid != MAVLINK_MSG_ID_PARAM_VALUE) return false;
    // Behind len the record holds the checksum and bytes of earlier frames: never fields.
    std::uint8_t p[MAVLINK_MSG_LEN_PARAM_VALUE] = {};
    std::memcpy(p, msg.payload(), std::min<std::size_t>(msg.len, sizeof p));
    out.value = mavwire::Get<float>(p, 0);
    out.count = mavwire::Get<std::uint16_t>(p, 4);
    out.index = mavwire::Get<std::uint16_t>(p, 6);
    const char* id = reinterpret_cast<const char*>(p + 8);
    out.name.assign(id, strnlen(id, kMavlinkParamIdLength));
    out.type = p[24];
    return true;
}
