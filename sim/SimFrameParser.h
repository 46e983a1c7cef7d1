#pragma once
// The simulated controller's own MAVLink 1.0 receive parser. The application's parser keeps one
// process-wide state for the assistant's link; the simulator often runs in the same process (in
// the integration tests), so it needs a parser object of its own.

#include <array>
#include <cstdint>

#include "MavlinkFrame.h"

/// One frame whose checksum matched.
struct SimReceivedFrame {
    std::uint8_t len = 0;
    std::uint8_t seq = 0;
    std::uint8_t sysid = 0;
    std::uint8_t compid = 0;
    std::uint8_t msgid = 0;
    std::array<std::uint8_t, kMavlinkMaxPayload> payload{};  ///< len bytes, the rest zero
};

/// Byte-at-a-time parser. Resynchronises like the MAVLink C library: outside a frame everything
/// but 0xFE is skipped, and a failing checksum byte that is 0xFE opens the next frame. Not
/// thread-safe: one thread feeds one parser.
class SimFrameParser {
public:
    /// Feeds one byte. Returns true when it completed a frame with a good checksum; out then
    /// holds that frame (out is written only then).
    bool Push(std::uint8_t c, SimReceivedFrame& out);

    /// Forgets a partly received frame (the link was replaced).
    void Reset();

    std::uint64_t GoodFrames() const { return m_goodFrames; }
    std::uint64_t ChecksumErrors() const { return m_checksumErrors; }

private:
    enum class Expect { Stx, Length, Seq, SysId, CompId, MsgId, Payload, CkA, CkB };

    void Begin();
    void Fail(std::uint8_t c);

    Expect m_expect = Expect::Stx;
    SimReceivedFrame m_frame;
    std::uint16_t m_crc = kMavlinkCrcInit;
    std::size_t m_index = 0;
    std::uint64_t m_goodFrames = 0;
    std::uint64_t m_checksumErrors = 0;
};
