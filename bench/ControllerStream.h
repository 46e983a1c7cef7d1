#pragma once
// A realistic receive stream: what the flight controller sends once a connection has asked for
// its parameters and telemetry streams.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ControllerStream {
    std::vector<std::uint8_t> bytes;
    std::size_t frames = 0;
    std::array<std::size_t, 256> framesById{};  ///< frame count by message id
    double seconds = 0;                         ///< controller time the stream covers
};

/// seconds of controller output: first the answers to the connection's 16 parameter reads,
/// then the streams at the rates the connection requests (RC_CHANNELS_RAW 10 Hz; ATTITUDE,
/// SCALED_PRESSURE and GPS_RAW_INT 5 Hz; SYS_STATUS and HEARTBEAT 1 Hz), a PARAM_VALUE every
/// 4 s and a STATUSTEXT every 6 s, with moving sticks and attitude. One sequence counter, as one
/// sender has. Deterministic.
ControllerStream BuildControllerStream(int seconds);
