// The stream requests of Orvel's connection, and RC_CHANNELS_RAW's channels.

#include "PeerStream.h"

#include "ConnectionStreams.h"
#include "MavLinkBridge.h"

std::vector<std::vector<std::uint8_t>> ConnectionStreamRequests() {
    CMavLinkBridge bridge;
    std::vector<std::vector<std::uint8_t>> frames;
    for (const ConnectionStream& stream : kConnectionStreams) {
        (bridge.*stream.request)(stream.rateHz);
        frames.emplace_back(bridge.m_TxBuffer, bridge.m_TxBuffer + bridge.m_TxLength);
    }
    return frames;
}

bool RcStreamReader::Decode(const __mavlink_message& frame, RcChannels& channels) {
    constexpr std::uint8_t kRcChannelsRaw = 35;
    constexpr std::uint8_t kLength = 22;  // time_boot_ms, chan1..8_raw, port, rssi
    if (frame.msgid != kRcChannelsRaw || frame.len != kLength) return false;
    const std::uint8_t* payload = frame.payload();
    for (std::size_t i = 0; i < channels.size(); ++i)
        channels[i] = static_cast<std::uint16_t>(payload[4 + 2 * i] | (payload[5 + 2 * i] << 8));
    return true;
}
