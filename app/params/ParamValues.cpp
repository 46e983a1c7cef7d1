#include "ParamValues.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "MavLinkBridge.h"

namespace {

constexpr ParamTypeInfo kTypes[] = {
    {MAV_PARAM_TYPE_UINT8, "uint8", true, 0, 255},
    {MAV_PARAM_TYPE_INT8, "int8", true, -128, 127},
    {MAV_PARAM_TYPE_UINT16, "uint16", true, 0, 65535},
    {MAV_PARAM_TYPE_INT16, "int16", true, -32768, 32767},
    {MAV_PARAM_TYPE_UINT32, "uint32", true, 0, 4294967295.0},
    {MAV_PARAM_TYPE_INT32, "int32", true, -2147483648.0, 2147483647.0},
    {MAV_PARAM_TYPE_REAL32, "real32", false, 0, 0},
};

constexpr double kFloatMax = std::numeric_limits<float>::max();
// Numbers below this round to FLT_MAX at most; from it on, to infinity.
constexpr double kFloatOverflow = 3.4028235677973366e38;

}  // namespace

const ParamTypeInfo* FindParamType(std::uint8_t type) {
    for (const ParamTypeInfo& info : kTypes)
        if (info.type == type) return &info;
    return nullptr;
}

std::string ParamTypeName(std::uint8_t type) {
    const ParamTypeInfo* info = FindParamType(type);
    return info != nullptr ? info->name : "type " + std::to_string(type);
}

std::optional<float> StoredValue(double wanted, std::uint8_t type) {
    if (!std::isfinite(wanted) || std::fabs(wanted) >= kFloatOverflow) return std::nullopt;
    const ParamTypeInfo* info = FindParamType(type);
    if (info != nullptr && info->integer) {
        const double rounded = std::round(wanted);
        if (rounded < info->low || rounded > info->high) return std::nullopt;
        return static_cast<float>(rounded);
    }
    // Between FLT_MAX and the overflow point the conversion rounds down to FLT_MAX; clamped by
    // hand so that it is never a conversion out of range.
    if (std::fabs(wanted) > kFloatMax) return static_cast<float>(std::copysign(kFloatMax, wanted));
    return static_cast<float>(wanted);
}

bool SameStoredValue(float a, float b, std::uint8_t type) {
    const ParamTypeInfo* info = FindParamType(type);
    if (info != nullptr && info->integer) return std::round(a) == std::round(b);
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

namespace {

// An integer type's integral value as the integer it stands for: a 32-bit integer near its
// type's end travels as the float next to it (2147483647 as 2147483648), which the type cannot
// hold; the integer the controller keeps is the end itself.
std::optional<double> IntegerOf(float value, std::uint8_t type) {
    const ParamTypeInfo* info = FindParamType(type);
    if (info == nullptr || !info->integer || !std::isfinite(value) || value != std::trunc(value))
        return std::nullopt;
    return std::clamp(static_cast<double>(value), info->low, info->high);
}

}  // namespace

bool SaturatesInType(float value, std::uint8_t type) {
    const std::optional<double> integer = IntegerOf(value, type);
    return integer && *integer != static_cast<double>(value);
}

std::string FormatParamValue(float value, std::uint8_t type) {
    if (const std::optional<double> integer = IntegerOf(value, type))
        return std::to_string(static_cast<long long>(*integer));
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool ParseParamValue(std::string_view text, double& value) {
    // One sign at most, then a digit or the decimal point: refuses "+-5", "-+5", "--5", "+",
    // "nan" and "inf" here; from_chars refuses the rest that is not a whole number ("1e", "0x1").
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
            return false;
        if (negative) {
            double magnitude = 0;
            if (!ParseParamValue(text, magnitude)) return false;
            value = -magnitude;
            return true;
        }
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed,
                                        std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(parsed) || std::fabs(parsed) >= kFloatOverflow) return false;
    value = parsed;
    return true;
}

bool IsIdentityParam(std::string_view name) { return name == "FWVERSION" || name == "KAVOVERSION"; }

bool IsValidParamName(std::string_view name) {
    if (name.empty() || name.size() > 16) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string PrintableName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '\\' && byte != '#') {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}
