#pragma once
// What must hold after every frame the receive path decodes, checked by the fuzz targets. A
// violation aborts, which libFuzzer reports as a crash with the input that caused it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "ParamValueMessage.h"
#include "ParserEquivalence.h"

#define FUZZ_REQUIRE(condition)                                                       \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: violated: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

namespace fuzzing {

/// Ends whatever frame the process-wide parser has open, so that each input starts from the same
/// state whatever the previous input left. Zero bytes never start a frame, and no frame is longer
/// than 263 bytes; a frame these zeros happen to complete is dropped.
inline void ResyncParser() {
    __mavlink_message discarded;
    MavlinkParseStatus status;
    for (std::size_t i = 0; i <= kMavlinkMaxFrame; ++i) {
        const MavlinkParseState state = MavlinkParserState();
        if (state == PARSE_IDLE || state == PARSE_UNINIT) return;
        ParseMavlinkByte(0, &discarded, &status);
    }
    FUZZ_REQUIRE(!"parser still inside a frame after 264 zero bytes");
}

/// Feeds bytes again in pieces cut from seed, through ParseMavlinkChunk and byte by byte, and
/// requires exactly what ParseMavlinkByte reported on every byte (ref): once in pieces of up to 64
/// bytes, once in pieces of up to the whole input.
inline void CheckChunksMatchBytes(const std::vector<std::uint8_t>& bytes,
                                  const testing_support::ByteTrace& ref, std::uint32_t seed) {
    for (const std::size_t maxLength : {std::size_t{64}, bytes.size()}) {
        const std::string difference = testing_support::CompareWithBytewise(
            bytes, testing_support::RandomPieces(bytes.size(), seed, maxLength, true), ref);
        if (!difference.empty()) std::fprintf(stderr, "chunks: %s\n", difference.c_str());
        FUZZ_REQUIRE(difference.empty());
    }
}

/// A seed for cutting an input into pieces, the same for the same input.
inline std::uint32_t PieceSeed(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 2166136261u;
    for (std::size_t i = 0; i < size && i < 16; ++i) seed = (seed ^ data[i]) * 16777619u;
    return seed ^ static_cast<std::uint32_t>(size);
}

/// The update code a decoder must leave for a PARAM_VALUE of this name.
inline int ExpectedParamKind(std::string_view name) {
    struct Named {
        std::string_view name;
        int kind;
    };
    static constexpr Named kNamed[] = {
        {"FRAME", 2},          {"SHAPE", 3},           {"KAVOVERSION", 4},
        {"RC_TYPE", 5},        {"RATE_RLL_D", 6},      {"RATE_PIT_D", 7},
        {"RATE_YAW_P", 8},     {"BATT_VOLT_MULT", 9},  {"FS_BATT_ENABLE", 10},
        {"FS_BATT_WARNING", 11}, {"FS_BATT_VOLTAGE", 12}, {"RTL_ALT", 13},
        {"MOT_SPIN_ARMED", 16}, {"FWVERSION", 20},
    };
    int kind = UK_NONE;
    for (const auto& entry : kNamed)
        if (entry.name == name) kind = entry.kind;
    if (name.find("SERIAL2_PROTOCOL") != std::string_view::npos) kind = 17;
    return kind;
}

/// Same value, NaN equal to NaN.
inline bool Same(double a, double b) { return (a != a && b != b) || a == b; }

/// TruncateToInt32 must give the truncated value inside int32, the limit outside, 0 for NaN.
inline void CheckTruncation(double value) {
    const std::int32_t got = TruncateToInt32(value);
    if (std::isnan(value)) {
        FUZZ_REQUIRE(got == 0);
    } else if (value >= 2147483648.0) {
        FUZZ_REQUIRE(got == std::numeric_limits<std::int32_t>::max());
    } else if (value <= -2147483649.0) {
        FUZZ_REQUIRE(got == std::numeric_limits<std::int32_t>::min());
    } else {
        FUZZ_REQUIRE(static_cast<double>(got) == std::trunc(value));
    }
}

/// Checks the bridge against the record it has just decoded: the update code belongs to the
/// message, every decoded field carries the frame's bytes at its wire offset (zero past the end of
/// a short frame), the texts keep to their field widths.
inline void CheckDecoded(const CMavLinkBridge& bridge, const __mavlink_message& msg) {
    using mavwire::Get;
    // What the decoder may read: the frame's payload, and zeros for fields a short frame does not
    // carry. Behind len the record holds the checksum and earlier frames' bytes.
    std::uint8_t p[kMavlinkMaxPayload] = {};
    std::memcpy(p, msg.payload(), msg.len);
    FUZZ_REQUIRE(bridge.m_UpdateKind >= UK_NONE && bridge.m_UpdateKind <= UK_FWVERSION);
    if (msg.msgid != MAVLINK_MSG_ID_PARAM_VALUE) {
        ParamValueMessage untouched;
        FUZZ_REQUIRE(!ParamValueMessage::Decode(msg, untouched) && untouched.name.empty());
    }
    switch (msg.msgid) {
    case MAVLINK_MSG_ID_SYS_STATUS:
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_SYS_STATUS);
        FUZZ_REQUIRE(bridge.m_BatteryVoltage ==
                     static_cast<float>(Get<std::uint16_t>(p, 14) / 1000.0));
        CheckTruncation(bridge.m_BatteryVoltage);
        break;
    case MAVLINK_MSG_ID_ATTITUDE: {
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_ATTITUDE);
        const double angles[] = {bridge.m_Roll,      bridge.m_Pitch,      bridge.m_Yaw,
                                 bridge.m_RollSpeed, bridge.m_PitchSpeed, bridge.m_YawSpeed};
        for (std::size_t i = 0; i < 6; ++i) {
            FUZZ_REQUIRE(Same(angles[i], Get<float>(p, 4 + 4 * i) * 57.3));
            CheckTruncation(angles[i]);
        }
        break;
    }
    case MAVLINK_MSG_ID_RC_CHANNELS_RAW:
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_RC_CHANNELS);
        for (std::size_t i = 0; i < 8; ++i)
            FUZZ_REQUIRE(bridge.m_RcRaw[i] == Get<std::uint16_t>(p, 4 + 2 * i));
        break;
    case MAVLINK_MSG_ID_PARAM_VALUE: {
        const char* field = reinterpret_cast<const char*>(p + 8);
        const std::string_view name(field, strnlen(field, kMavlinkParamIdLength));
        FUZZ_REQUIRE(bridge.m_UpdateKind == ExpectedParamKind(name));
        FUZZ_REQUIRE(bridge.m_ParamName.size() == name.size());
        FUZZ_REQUIRE(bridge.m_ParamName.size() <= kMavlinkParamIdLength);
        for (std::size_t i = 0; i < name.size(); ++i)
            FUZZ_REQUIRE(bridge.m_ParamName[i] ==
                         static_cast<wchar_t>(static_cast<unsigned char>(name[i])));
        FUZZ_REQUIRE(bridge.m_ParamValue.Type() == VT_R4);
        const float value = bridge.m_ParamValue.ToFloat(0);
        FUZZ_REQUIRE(std::memcmp(&value, p, sizeof value) == 0);  // bit for bit, NaNs included
        CheckTruncation(value);
        // Every field, as the parameter tool reads them.
        ParamValueMessage record;
        FUZZ_REQUIRE(ParamValueMessage::Decode(msg, record));
        FUZZ_REQUIRE(record.name == name);
        FUZZ_REQUIRE(std::memcmp(&record.value, p, sizeof record.value) == 0);
        FUZZ_REQUIRE(record.count == Get<std::uint16_t>(p, 4));
        FUZZ_REQUIRE(record.index == Get<std::uint16_t>(p, 6));
        FUZZ_REQUIRE(record.type == p[24]);
        break;
    }
    case MAVLINK_MSG_ID_STATUSTEXT: {
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_STATUSTEXT);
        FUZZ_REQUIRE(bridge.m_StatusSeverity == p[0]);
        const void* nul = std::memchr(p + 1, 0, kMavlinkStatusTextLength);
        const std::size_t bytes = nul != nullptr ? static_cast<const std::uint8_t*>(nul) - (p + 1)
                                                 : kMavlinkStatusTextLength;
        // Every character comes from at least one byte and no byte is dropped.
        FUZZ_REQUIRE(bridge.m_StatusText.size() <= bytes);
        FUZZ_REQUIRE(bridge.m_StatusText.size() * 4 >= bytes);
        FUZZ_REQUIRE(bridge.m_StatusText.size() <= kMavlinkStatusTextLength);
        for (const wchar_t c : bridge.m_StatusText) FUZZ_REQUIRE(c != 0);
        // Plain ASCII passes character for character.
        bool ascii = true;
        for (std::size_t i = 0; i < bytes; ++i) ascii = ascii && p[1 + i] < 0x80;
        if (ascii) {
            FUZZ_REQUIRE(bridge.m_StatusText.size() == bytes);
            for (std::size_t i = 0; i < bytes; ++i)
                FUZZ_REQUIRE(bridge.m_StatusText[i] == static_cast<wchar_t>(p[1 + i]));
        }
        break;
    }
    case MAVLINK_MSG_ID_SCALED_PRESSURE:
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_SCALED_PRESSURE);
        FUZZ_REQUIRE(Same(bridge.m_PressAbs, Get<float>(p, 4)));
        FUZZ_REQUIRE(Same(bridge.m_PressDiff, Get<float>(p, 8)));
        FUZZ_REQUIRE(bridge.m_Temperature == Get<std::int16_t>(p, 12));
        CheckTruncation(bridge.m_PressAbs);
        CheckTruncation(bridge.m_PressDiff);
        break;
    case MAVLINK_MSG_ID_GPS_RAW_INT:
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_GPS_RAW);
        FUZZ_REQUIRE(bridge.m_GpsLat == static_cast<float>(Get<std::int32_t>(p, 8)));
        FUZZ_REQUIRE(bridge.m_GpsLon == static_cast<float>(Get<std::int32_t>(p, 12)));
        FUZZ_REQUIRE(bridge.m_GpsAlt == static_cast<float>(Get<std::int32_t>(p, 16)));
        FUZZ_REQUIRE(bridge.m_GpsEpv == Get<std::uint16_t>(p, 22));
        FUZZ_REQUIRE(bridge.m_GpsVel == Get<std::uint16_t>(p, 24));
        FUZZ_REQUIRE(bridge.m_GpsFixType == p[28]);
        FUZZ_REQUIRE(bridge.m_GpsSatellites == p[29]);
        // Coordinates near the int32 limits round up to 2^31 as floats.
        CheckTruncation(bridge.m_GpsLat);
        CheckTruncation(bridge.m_GpsLon);
        CheckTruncation(bridge.m_GpsAlt);
        break;
    default:
        FUZZ_REQUIRE(bridge.m_UpdateKind == UK_NONE);
        break;
    }
}

}  // namespace fuzzing
