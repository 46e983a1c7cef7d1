#pragma once
// Telemetry scheduling: the 1 Hz heartbeat that always runs, and the MAVLink 1.0 data streams
// that REQUEST_DATA_STREAM starts and stops. Not thread-safe; the controller guards it.
//
// Stream grouping (ArduCopter's, cut to the messages the assistant decodes):
//   1  RAW_SENSORS      SCALED_PRESSURE
//   2  EXTENDED_STATUS  SYS_STATUS, GPS_RAW_INT
//   3  RC_CHANNELS      RC_CHANNELS_RAW
//   10 EXTRA1           ATTITUDE
//   4 RAW_CONTROLLER, 6 POSITION, 11 EXTRA2, 12 EXTRA3: rates are kept, nothing is sent for them
// Stream 0 (ALL) sets every stream to the requested rate.

#include <array>
#include <cstdint>
#include <vector>

enum class SimTelemetry : std::uint8_t {
    Heartbeat,
    SysStatus,
    GpsRawInt,
    RcChannelsRaw,
    Attitude,
    ScaledPressure,
};

class SimStreams {
public:
    /// The scheduler's fastest rate; faster requests are served at this rate.
    static constexpr std::uint16_t kMaxRateHz = 50;
    static constexpr std::int64_t kHeartbeatPeriodUs = 1000000;

    /// The heartbeat starts at once; every stream is stopped.
    explicit SimStreams(std::int64_t nowUs = 0);

    /// Applies one REQUEST_DATA_STREAM like ArduCopter: start_stop 0 stops (rate 0), 1 sets the
    /// requested rate (0 stops as well), any other start_stop value is ignored. Returns false for
    /// a stream id it does not know or an ignored request. A started stream sends at once.
    bool Request(std::uint8_t streamId, std::uint16_t rateHz, std::uint8_t startStop,
                 std::int64_t nowUs);

    /// Rate of a stream in messages per second (0: stopped or unknown id).
    std::uint16_t RateHz(std::uint8_t streamId) const;

    /// Appends every message whose time has come. A stream that fell behind sends once and
    /// resumes its period from now: a late controller does not catch up in a burst.
    void Collect(std::int64_t nowUs, std::vector<SimTelemetry>& due);

    /// The earliest time at which Collect will have something.
    std::int64_t NextDueUs() const;

    /// Stops every stream and restarts the heartbeat at nowUs (a reboot).
    void Reset(std::int64_t nowUs);

private:
    struct Stream {
        std::uint8_t id;
        std::uint16_t rateHz = 0;
        std::int64_t dueUs = 0;
    };
    static constexpr std::size_t kStreams = 8;

    Stream* FindStream(std::uint8_t id);
    static void Set(Stream& stream, std::uint16_t rateHz, std::int64_t nowUs);
    static bool Take(std::int64_t& dueUs, std::int64_t periodUs, std::int64_t nowUs);

    std::array<Stream, kStreams> m_streams;
    std::int64_t m_heartbeatDueUs;
};
