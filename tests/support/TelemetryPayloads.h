#pragma once
// Full-length MAVLink 1.0 payloads of the messages a flight controller streams, with every field
// at its wire offset, for building realistic frames in fuzz seeds and benchmarks.

#include <cstdint>
#include <vector>

#include "FrameBuilder.h"

namespace testing_support {

/// HEARTBEAT of a multirotor (type 2) running an ArduPilot-style autopilot (3).
inline std::vector<std::uint8_t> HeartbeatPayload(std::uint32_t customMode, std::uint8_t baseMode,
                                                  std::uint8_t systemStatus) {
    return Payload(MAVLINK_MSG_LEN_HEARTBEAT)
        .Put<std::uint32_t>(0, customMode)
        .Put<std::uint8_t>(4, 2)
        .Put<std::uint8_t>(5, 3)
        .Put<std::uint8_t>(6, baseMode)
        .Put<std::uint8_t>(7, systemStatus)
        .Put<std::uint8_t>(8, 3);
}

/// SYS_STATUS; load in 0.1 %, battery in millivolts and centiamperes.
inline std::vector<std::uint8_t> SysStatusPayload(std::uint16_t loadPermille,
                                                  std::uint16_t batteryMillivolts,
                                                  std::int16_t currentCentiamperes,
                                                  std::int8_t remainingPercent) {
    return Payload(MAVLINK_MSG_LEN_SYS_STATUS)
        .Put<std::uint32_t>(0, 0x0020FC2F)  // sensors present
        .Put<std::uint32_t>(4, 0x0020FC2F)  // enabled
        .Put<std::uint32_t>(8, 0x0020FC2F)  // healthy
        .Put<std::uint16_t>(12, loadPermille)
        .Put<std::uint16_t>(14, batteryMillivolts)
        .Put<std::int16_t>(16, currentCentiamperes)
        .Put<std::int8_t>(30, remainingPercent);
}

/// ATTITUDE; angles in radians, rates in radians per second.
inline std::vector<std::uint8_t> AttitudePayload(std::uint32_t timeMs, float roll, float pitch,
                                                 float yaw, float rollSpeed, float pitchSpeed,
                                                 float yawSpeed) {
    return Payload(MAVLINK_MSG_LEN_ATTITUDE)
        .Put<std::uint32_t>(0, timeMs)
        .Put<float>(4, roll)
        .Put<float>(8, pitch)
        .Put<float>(12, yaw)
        .Put<float>(16, rollSpeed)
        .Put<float>(20, pitchSpeed)
        .Put<float>(24, yawSpeed);
}

/// RC_CHANNELS_RAW of port 0; channels in microseconds, rssi 0..254 (255 unknown).
inline std::vector<std::uint8_t> RcChannelsRawPayload(std::uint32_t timeMs,
                                                      const std::uint16_t (&channels)[8],
                                                      std::uint8_t rssi) {
    Payload payload(MAVLINK_MSG_LEN_RC_CHANNELS_RAW);
    payload.Put<std::uint32_t>(0, timeMs);
    for (std::size_t i = 0; i < 8; ++i) payload.Put<std::uint16_t>(4 + 2 * i, channels[i]);
    return payload.Put<std::uint8_t>(20, 0).Put<std::uint8_t>(21, rssi);
}

/// PARAM_VALUE; name is cut to 16 characters (a 16-character name has no NUL).
inline std::vector<std::uint8_t> ParamValuePayload(const char* name, float value,
                                                   std::uint16_t count, std::uint16_t index,
                                                   std::uint8_t type) {
    return Payload(MAVLINK_MSG_LEN_PARAM_VALUE)
        .Put<float>(0, value)
        .Put<std::uint16_t>(4, count)
        .Put<std::uint16_t>(6, index)
        .PutText(8, name, kMavlinkParamIdLength)
        .Put<std::uint8_t>(24, type);
}

/// STATUSTEXT; text is cut to 50 bytes (a 50-byte text has no NUL).
inline std::vector<std::uint8_t> StatusTextPayload(std::uint8_t severity, const char* text) {
    return Payload(MAVLINK_MSG_LEN_STATUSTEXT)
        .Put<std::uint8_t>(0, severity)
        .PutText(1, text, kMavlinkStatusTextLength);
}

/// SCALED_PRESSURE; pressures in hPa, temperature in 0.01 degree Celsius.
inline std::vector<std::uint8_t> ScaledPressurePayload(std::uint32_t timeMs, float pressAbs,
                                                       float pressDiff, std::int16_t temperature) {
    return Payload(MAVLINK_MSG_LEN_SCALED_PRESSURE)
        .Put<std::uint32_t>(0, timeMs)
        .Put<float>(4, pressAbs)
        .Put<float>(8, pressDiff)
        .Put<std::int16_t>(12, temperature);
}

/// GPS_RAW_INT; position in 1e-7 degree and millimetres, speed in cm/s, course in 0.01 degree.
struct GpsFix {
    std::uint64_t timeUs;
    std::int32_t lat;
    std::int32_t lon;
    std::int32_t altMm;
    std::uint16_t eph;
    std::uint16_t epv;
    std::uint16_t velCmS;
    std::uint16_t cog;
    std::uint8_t fixType;
    std::uint8_t satellites;
};

inline std::vector<std::uint8_t> GpsRawIntPayload(const GpsFix& fix) {
    return Payload(MAVLINK_MSG_LEN_GPS_RAW_INT)
        .Put<std::uint64_t>(0, fix.timeUs)
        .Put<std::int32_t>(8, fix.lat)
        .Put<std::int32_t>(12, fix.lon)
        .Put<std::int32_t>(16, fix.altMm)
        .Put<std::uint16_t>(20, fix.eph)
        .Put<std::uint16_t>(22, fix.epv)
        .Put<std::uint16_t>(24, fix.velCmS)
        .Put<std::uint16_t>(26, fix.cog)
        .Put<std::uint8_t>(28, fix.fixType)
        .Put<std::uint8_t>(29, fix.satellites);
}

}  // namespace testing_support
