#pragma once
// Builds MAVLink 1.0 frames byte by byte for tests, with a correct or a deliberately wrong
// checksum.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "MavlinkFrame.h"

namespace testing_support {

struct FrameSpec {
    std::uint8_t msgid = 0;
    std::vector<std::uint8_t> payload;
    std::uint8_t seq = 0;
    std::uint8_t sysid = 1;
    std::uint8_t compid = 1;
};

inline std::vector<std::uint8_t> BuildFrame(const FrameSpec& frameSpec) {
    std::vector<std::uint8_t> frame;
    frame.reserve(frameSpec.payload.size() + 8);
    frame.push_back(kMavlinkStx);
    frame.push_back(static_cast<std::uint8_t>(frameSpec.payload.size()));
    frame.push_back(frameSpec.seq);
    frame.push_back(frameSpec.sysid);
    frame.push_back(frameSpec.compid);
    frame.push_back(frameSpec.msgid);
    frame.insert(frame.end(), frameSpec.payload.begin(), frameSpec.payload.end());
    const std::uint16_t crc = MavlinkFrameChecksum(frame.data(), frameSpec.payload.size());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

/// A payload of the given length with fields written at wire offsets.
class Payload {
public:
    explicit Payload(std::size_t length) : bytes_(length, 0) {}
    template <typename T>
    Payload& Put(std::size_t offset, T value) {
        mavwire::Put<T>(bytes_.data(), offset, value);
        return *this;
    }
    Payload& PutText(std::size_t offset, const char* text, std::size_t width) {
        for (std::size_t i = 0; i < width && text[i] != '\0'; ++i)
            bytes_[offset + i] = static_cast<std::uint8_t>(text[i]);
        return *this;
    }
    operator std::vector<std::uint8_t>() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

inline void Append(std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& more) {
    stream.insert(stream.end(), more.begin(), more.end());
}

}  // namespace testing_support
