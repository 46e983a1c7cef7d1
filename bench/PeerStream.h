#pragma once
// What the comparison programs (win32_peer_window, qt_peer_viewer) share with Orvel: the stream
// requests of its connection, and the channels of RC_CHANNELS_RAW out of the received bytes, by
// the same parser. Each peer brings its own port, reader and window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MavlinkFrame.h"
#include "MavlinkParser.h"

/// RC_CHANNELS_RAW's eight channels, microseconds.
using RcChannels = std::array<std::uint16_t, 8>;

/// The REQUEST_DATA_STREAM frames Orvel sends when it connects, in its order and at its rates,
/// packed by the same bridge.
std::vector<std::vector<std::uint8_t>> ConnectionStreamRequests();

/// The pause Orvel makes after each frame it writes, milliseconds.
inline constexpr int kPauseAfterFrameMs = 20;

/// Turns received bytes into RC_CHANNELS_RAW channel values. One reader thread.
class RcStreamReader {
public:
    /// Parses length bytes of data (a frame may run across calls) and calls onChannels for
    /// every good RC_CHANNELS_RAW, while parsing.
    template <typename OnChannels>
    void Feed(const std::uint8_t* data, std::size_t length, OnChannels&& onChannels) {
        ParseMavlinkChunk(data, length, &frame_, &status_,
                          [&](const __mavlink_message& frame, std::size_t) {
                              RcChannels channels;
                              if (Decode(frame, channels)) onChannels(channels);
                          });
    }

private:
    static bool Decode(const __mavlink_message& frame, RcChannels& channels);

    __mavlink_message frame_{};
    MavlinkParseStatus status_{};
};
