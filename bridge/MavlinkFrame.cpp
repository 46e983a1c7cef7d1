#include "MavlinkFrame.h"

// Published MAVLink 1.0 CRC_EXTRA values of the ardupilotmega dialect, by message id.
const std::array<std::uint8_t, 256> kMavlinkCrcExtra = {
     50, 124, 137,   0, 237, 217, 104, 119,   0,   0,   0,  89,   0,   0,   0,   0,  // 0..15
      0,   0,   0,   0, 214, 159, 220, 168,  24,  23, 170, 144,  67, 115,  39, 246,  // 16..31
    185, 104, 237, 244, 222, 212,   9, 254, 230,  28,  28, 132, 221, 232,  11, 153,  // 32..47
     41,  39, 214, 223, 141,  33,  15,   3, 100,  24, 239, 238,  30, 240, 183, 130,  // 48..63
    130,   0, 148,  21,   0,  52, 124,   0,   0,   0,  20,   0, 152, 143,   0,   0,  // 64..79
      0,   0,   0,   0,   0,   0,   0,   0,   0, 231, 183,  63,  54,   0,   0,   0,  // 80..95
      0,   0,   0,   0, 175, 102, 158, 208,  56,   0,   0,   0,   0,   0,   0,   0,  // 96..111
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 112..127
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 128..143
      0,   0,   0,   0,   0,   0, 134, 219, 208, 188,  84,  22,  19,  21, 134,   0,  // 144..159
     78,  68, 189, 127, 111,  21,  21, 144,   1,   0,   0,   0,   0,   0,   0,   0,  // 160..175
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 176..191
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 192..207
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 208..223
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 224..239
      0,   0,   0,   0,   0,   0,   0,   0,   0, 204,  49, 170,  44,  83,  46,   0,  // 240..255
};

namespace {

constexpr std::array<std::uint16_t, 256> BuildCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        // Folding byte i into a checksum whose low byte is 0 leaves (crc >> 8) ^ table[i].
        std::uint8_t t = static_cast<std::uint8_t>(i);
        t = static_cast<std::uint8_t>(t ^ (t << 4));
        table[i] = static_cast<std::uint16_t>((t << 8) ^ (t << 3) ^ (t >> 4));
    }
    return table;
}

}  // namespace

const std::array<std::uint16_t, 256> kMavlinkCrcTable = BuildCrcTable();

std::uint16_t MavlinkFrameChecksum(const std::uint8_t* frame, std::size_t payloadLength) {
    std::uint16_t crc = kMavlinkCrcInit;
    for (std::size_t i = 1; i < kMavlinkHeaderLength + payloadLength; ++i)
        MavlinkCrcAccumulate(frame[i], crc);
    MavlinkCrcAccumulate(kMavlinkCrcExtra[frame[5]], crc);
    return crc;
}
