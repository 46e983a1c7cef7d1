#include "SimParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FloatToInt.h"

namespace {

struct Row {
    const char* name;
    SimParamType type;
    float factoryValue;
};

// Firmware and frame first, then the rate controller, battery, return home, motors, ports, the
// transmitter ranges and the calibration choices. The index of a parameter is its row.
constexpr Row kRows[] = {
    {"FWVERSION", SimParamType::Int16, 326},
    {"KAVOVERSION", SimParamType::Int16, 123},
    {"FRAME", SimParamType::Int8, 1},   // X
    {"SHAPE", SimParamType::Int8, 1},   // quadcopter
    {"RC_TYPE", SimParamType::Int8, 2},  // PPM
    {"RATE_RLL_P", SimParamType::Real32, 0.15f},
    {"RATE_RLL_I", SimParamType::Real32, 0.1f},
    {"RATE_RLL_D", SimParamType::Real32, 0.004f},
    {"RATE_PIT_P", SimParamType::Real32, 0.15f},
    {"RATE_PIT_I", SimParamType::Real32, 0.1f},
    {"RATE_PIT_D", SimParamType::Real32, 0.004f},
    {"RATE_YAW_P", SimParamType::Real32, 0.2f},
    {"BATT_VOLT_MULT", SimParamType::Real32, 10.1f},
    {"FS_BATT_ENABLE", SimParamType::Int8, 0},
    {"FS_BATT_WARNING", SimParamType::Real32, 10.5f},
    {"FS_BATT_VOLTAGE", SimParamType::Real32, 10.0f},
    {"RTL_ALT", SimParamType::Int32, 1500},  // centimetres
    {"MOT_SPIN_ARMED", SimParamType::Int16, 70},
    {"SERIAL2_PROTOCOL", SimParamType::Int8, 1},  // MAVLink
    {"RC1_MIN", SimParamType::Int16, 1100},
    {"RC1_MAX", SimParamType::Int16, 1900},
    {"RC1_TRIM", SimParamType::Int16, 1500},
    {"RC2_MIN", SimParamType::Int16, 1100},
    {"RC2_MAX", SimParamType::Int16, 1900},
    {"RC2_TRIM", SimParamType::Int16, 1500},
    {"RC3_MIN", SimParamType::Int16, 1100},
    {"RC3_MAX", SimParamType::Int16, 1900},
    {"RC3_TRIM", SimParamType::Int16, 1500},
    {"RC4_MIN", SimParamType::Int16, 1100},
    {"RC4_MAX", SimParamType::Int16, 1900},
    {"RC4_TRIM", SimParamType::Int16, 1500},
    {"RC5_MIN", SimParamType::Int16, 1100},
    {"RC5_MAX", SimParamType::Int16, 1900},
    {"RC5_TRIM", SimParamType::Int16, 1500},
    {"RC6_MIN", SimParamType::Int16, 1100},
    {"RC6_MAX", SimParamType::Int16, 1900},
    {"RC6_TRIM", SimParamType::Int16, 1500},
    {"RC7_MIN", SimParamType::Int16, 1100},
    {"RC7_MAX", SimParamType::Int16, 1900},
    {"RC7_TRIM", SimParamType::Int16, 1500},
    {"RC8_MIN", SimParamType::Int16, 1100},
    {"RC8_MAX", SimParamType::Int16, 1900},
    {"RC8_TRIM", SimParamType::Int16, 1500},
    {"INS_CAL_TYPE", SimParamType::Int8, 1},      // 1 level, 0 six positions
    {"COMPASS_CAL_TYPE", SimParamType::Int8, 1},  // 1 two faces, 0 six faces
};

// One numbered group of the extra parameters; the group number goes where %u stands. Integer and
// float kinds alternate, so any count of extra parameters has both types.
struct ExtraKind {
    const char* format;
    SimParamType type;
    float factoryValue;
};

constexpr ExtraKind kExtraKinds[] = {
    {"SERVO%u_MIN", SimParamType::Int16, 1100},   {"PID%u_P", SimParamType::Real32, 0.135f},
    {"SERVO%u_MAX", SimParamType::Int16, 1900},   {"PID%u_I", SimParamType::Real32, 0.09f},
    {"SERVO%u_TRIM", SimParamType::Int16, 1500},  {"PID%u_D", SimParamType::Real32, 0.0036f},
    {"SERVO%u_REV", SimParamType::Int8, 0},       {"PID%u_FLTT", SimParamType::Real32, 20},
    {"SERVO%u_FUNC", SimParamType::Int16, 0},     {"PID%u_IMAX", SimParamType::Real32, 0.5f},
};

struct Range {
    double low, high;
};

Range RangeOf(SimParamType type) {
    switch (type) {
    case SimParamType::Uint8: return {0, 255};
    case SimParamType::Int8: return {-128, 127};
    case SimParamType::Uint16: return {0, 65535};
    case SimParamType::Int16: return {-32768, 32767};
    case SimParamType::Uint32: return {0, 4294967295.0};
    case SimParamType::Int32: return {-2147483648.0, 2147483647.0};
    case SimParamType::Real32: break;
    }
    return {0, 0};
}

}  // namespace

SimParameters::SimParameters(std::size_t extraParameters) {
    const std::size_t total = std::min(std::size(kRows) + extraParameters, kMaxCount);
    m_table.reserve(total);
    for (const Row& row : kRows) m_table.push_back({row.name, row.type, row.factoryValue, row.factoryValue});
    for (std::size_t i = 0; m_table.size() < total; ++i) {
        const ExtraKind& kind = kExtraKinds[i % std::size(kExtraKinds)];
        const unsigned group = static_cast<unsigned>(i / std::size(kExtraKinds) + 1);
        char name[32];  // at most "SERVO6554_TRIM": within the 16 characters of param_id
        std::snprintf(name, sizeof name, kind.format, group);
        m_table.push_back({name, kind.type, kind.factoryValue, kind.factoryValue});
    }
    for (std::size_t i = 0; i < m_table.size(); ++i) m_index.emplace(m_table[i].name, i);
}

const SimParameter* SimParameters::At(std::size_t index) const {
    return index < m_table.size() ? &m_table[index] : nullptr;
}

std::optional<std::size_t> SimParameters::IndexOf(std::string_view name) const {
    const auto found = m_index.find(name);
    if (found == m_index.end()) return std::nullopt;
    return found->second;
}

const SimParameter* SimParameters::Find(std::string_view name) const {
    const auto index = IndexOf(name);
    return index ? &m_table[*index] : nullptr;
}

float SimParameters::Value(std::string_view name, float fallback) const {
    const SimParameter* p = Find(name);
    return p != nullptr ? p->value : fallback;
}

bool SimParameters::AtFactoryValue(std::string_view name) const {
    const SimParameter* p = Find(name);
    return p != nullptr && p->value == p->factoryValue;
}

float SimParameters::ConvertToType(float value, SimParamType type) {
    if (type == SimParamType::Real32) return value;
    const Range range = RangeOf(type);
    double v = value;
    v += v < 0 ? -0.01 : 0.01;  // 2.9999998 means 3, not 2
    if (v < range.low) v = range.low;
    if (v > range.high) v = range.high;
    if (type == SimParamType::Uint32) return static_cast<float>(static_cast<std::uint32_t>(v));
    return static_cast<float>(TruncateToInt32(v));
}

bool SimParameters::Set(std::string_view name, float value) {
    if (!std::isfinite(value)) return false;
    const auto index = IndexOf(name);
    if (!index) return false;
    SimParameter& p = m_table[*index];
    p.value = ConvertToType(value, p.type);
    return true;
}

void SimParameters::ResetToFactory() {
    for (SimParameter& p : m_table) p.value = p.factoryValue;
}
