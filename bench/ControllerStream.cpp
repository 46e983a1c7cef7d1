#include "ControllerStream.h"

#include <cmath>
#include <iterator>

#include "FrameBuilder.h"
#include "TelemetryPayloads.h"

namespace {

using namespace testing_support;

class StreamWriter {
public:
    explicit StreamWriter(ControllerStream& stream) : stream_(stream) {}

    void Add(std::uint8_t msgid, const std::vector<std::uint8_t>& payload) {
        Append(stream_.bytes, BuildFrame({.msgid = msgid, .payload = payload, .seq = seq_++}));
        ++stream_.frames;
        ++stream_.framesById[msgid];
    }

private:
    ControllerStream& stream_;
    std::uint8_t seq_ = 0;
};

struct Parameter {
    const char* name;
    float value;
    std::uint8_t type;  // MAV_PARAM_TYPE
};

// The connection's reads, answered in order (FWVERSION is asked first and last).
constexpr Parameter kBurstAnswers[] = {
    {"FWVERSION", 312, 6},       {"FRAME", 1, 2},           {"SHAPE", 1, 2},
    {"KAVOVERSION", 2, 6},       {"RC_TYPE", 0, 2},         {"RATE_RLL_D", 0.004f, 9},
    {"RATE_PIT_D", 0.004f, 9},   {"RATE_YAW_P", 0.2f, 9},   {"FS_BATT_VOLTAGE", 10.5f, 9},
    {"FS_BATT_WARNING", 11.1f, 9}, {"FS_BATT_ENABLE", 1, 2}, {"BATT_VOLT_MULT", 10.1f, 9},
    {"MOT_SPIN_ARMED", 70, 4},   {"RTL_ALT", 1500, 6},      {"SERIAL2_PROTOCOL", 1, 2},
    {"FWVERSION", 312, 6},
};

// Later single parameters: read-backs after writes and the stick calibration's results.
constexpr Parameter kLaterParameters[] = {
    {"RTL_ALT", 3000, 6}, {"RC1_MIN", 1102, 4},     {"RC1_MAX", 1898, 4},
    {"RC3_TRIM", 1100, 4}, {"FS_BATT_VOLTAGE", 10.8f, 9},
};

constexpr const char* kStatusTexts[] = {
    "PreArm: RC not calibrated",
    "PreArm: Compass not calibrated",
    "Calibration successful",
    "PreArm: Need 3D Fix",
    "Place vehicle level and press any key.",
};

constexpr std::uint16_t kParameterCount = 612;

}  // namespace

ControllerStream BuildControllerStream(int seconds) {
    ControllerStream stream;
    stream.seconds = seconds;
    StreamWriter out(stream);

    for (std::size_t i = 0; i < std::size(kBurstAnswers); ++i) {
        const auto& p = kBurstAnswers[i];
        out.Add(MAVLINK_MSG_ID_PARAM_VALUE,
                ParamValuePayload(p.name, p.value, kParameterCount,
                                  static_cast<std::uint16_t>(100 + i), p.type));
    }

    std::uint32_t noise = 12345;  // small deterministic jitter for GPS and pressure
    auto jitter = [&noise](int range) {
        noise = noise * 1103515245u + 12345u;
        return static_cast<int>((noise >> 16) % (2 * range + 1)) - range;
    };

    const int ticks = seconds * 10;  // 100 ms steps: the fastest stream's period
    for (int tick = 0; tick < ticks; ++tick) {
        const std::uint32_t timeMs = 20000u + static_cast<std::uint32_t>(tick) * 100u;
        const double t = tick / 10.0;

        std::uint16_t channels[8];
        for (int i = 0; i < 4; ++i)
            channels[i] = static_cast<std::uint16_t>(1500 + 400 * std::sin(0.7 * t + i));
        channels[4] = 1300;  // flight-mode switch
        channels[5] = 1000;
        channels[6] = t > 30 ? 1900 : 1100;  // return-home switch
        channels[7] = 1000;
        out.Add(MAVLINK_MSG_ID_RC_CHANNELS_RAW, RcChannelsRawPayload(timeMs, channels, 210));

        if (tick % 2 == 0) {
            const float roll = static_cast<float>(0.15 * std::sin(0.9 * t));
            const float pitch = static_cast<float>(0.1 * std::cos(0.6 * t));
            const float yaw = static_cast<float>(std::fmod(0.05 * t, 6.283) - 3.1416);
            out.Add(MAVLINK_MSG_ID_ATTITUDE,
                    AttitudePayload(timeMs, roll, pitch, yaw,
                                    static_cast<float>(0.135 * std::cos(0.9 * t)),
                                    static_cast<float>(-0.06 * std::sin(0.6 * t)), 0.05f));
            out.Add(MAVLINK_MSG_ID_SCALED_PRESSURE,
                    ScaledPressurePayload(timeMs, 1013.25f + 0.01f * jitter(20), 0.0f,
                                          static_cast<std::int16_t>(2650 + jitter(5))));
            out.Add(MAVLINK_MSG_ID_GPS_RAW_INT,
                    GpsRawIntPayload({timeMs * 1000ull, 399041300 + jitter(30),
                                      1163974700 + jitter(30), 43500 + jitter(200), 121, 200,
                                      static_cast<std::uint16_t>(35 + jitter(5)), 9000, 3,
                                      11}));
        }
        if (tick % 10 == 0) {
            out.Add(MAVLINK_MSG_ID_SYS_STATUS,
                    SysStatusPayload(230, static_cast<std::uint16_t>(12400 - tick / 2), 150,
                                     static_cast<std::int8_t>(95 - tick / 200)));
            out.Add(MAVLINK_MSG_ID_HEARTBEAT, HeartbeatPayload(0, 0x51, 3));
        }
        if (tick % 40 == 39) {
            const auto& p = kLaterParameters[(tick / 40) % std::size(kLaterParameters)];
            out.Add(MAVLINK_MSG_ID_PARAM_VALUE,
                    ParamValuePayload(p.name, p.value, kParameterCount, 0xFFFF, p.type));
        }
        if (tick % 60 == 59) {
            out.Add(MAVLINK_MSG_ID_STATUSTEXT,
                    StatusTextPayload(4, kStatusTexts[(tick / 60) % std::size(kStatusTexts)]));
        }
    }
    return stream;
}
