#include "LinkLogEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

const char* SerialErrorText(SerialError error) {
    switch (error) {
    case SerialError::None: return "ok";
    case SerialError::NotFound: return "not found";
    case SerialError::PermissionDenied: return "permission denied";
    case SerialError::Busy: return "busy";
    case SerialError::NotSerial: return "not a serial port";
    case SerialError::UnsupportedSetting: return "setting refused";
    case SerialError::DeviceGone: return "device gone";
    case SerialError::NotOpen: return "not open";
    case SerialError::StillClosing: return "previous port still closing";
    case SerialError::Timeout: return "timed out";
    case SerialError::InvalidArgument: return "invalid argument";
    case SerialError::Other: break;
    }
    return "other failure";
}

std::size_t DescribeFrame(const char* direction, unsigned msgid, unsigned sysid, unsigned compid,
                          unsigned seq, unsigned len, char* out, std::size_t size) {
    const char* name = MavlinkMessageName(msgid);
    const int length = std::snprintf(out, size, "%s %s msgid=%u sys=%u comp=%u seq=%u len=%u", direction,
                                     name != nullptr ? name : "unknown", msgid, sysid, compid, seq, len);
    if (length < 0 || size == 0) return 0;
    return static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size - 1;
}

PortLister LoggedPortLister(PortLister ports, ILinkLog& log) {
    auto last = std::make_shared<std::vector<SerialPortInfo>>();
    auto first = std::make_shared<bool>(true);
    return [ports = std::move(ports), &log, last, first] {
        std::vector<SerialPortInfo> found = ports ? ports() : std::vector<SerialPortInfo>{};
        const auto same = [](const SerialPortInfo& a, const SerialPortInfo& b) {
            return a.device == b.device && a.displayName == b.displayName;
        };
        const bool changed = *first || found.size() != last->size() ||
                             !std::equal(found.begin(), found.end(), last->begin(), same);
        if (changed) {
            const auto now = std::chrono::steady_clock::now();
            log.Record(now, "ports found: " + std::to_string(found.size()));
            for (const SerialPortInfo& port : found)
                log.Record(now, "port " + port.device + " \"" + port.displayName + "\"");
            *last = found;
            *first = false;
        }
        return found;
    };
}
