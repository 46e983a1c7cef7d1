#include "ParamValues.h"

#include <algorithm>
#include <bit>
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

// A float's fields. Values that are no finite number are taken apart and put together by their
// bits, never by arithmetic, which would quiet a signalling NaN.
constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kExponentBits = 0x7F800000u;
constexpr std::uint32_t kPayloadBits = 0x007FFFFFu;
constexpr std::uint32_t kQuietNaNPayload = 0x00400000u;

// The character checks of the C library follow the locale; these do not.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (AsciiLower(text[i]) != lower[i]) return false;
    return true;
}

bool StartsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && EqualsIgnoringCase(text.substr(0, lower.size()), lower);
}

// "inf", "infinity", "nan" or "nan(0xHHHHHH)" without a sign: the float's bits with the sign
// bit clear.
std::optional<std::uint32_t> NonFiniteBits(std::string_view text) {
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity")) return kExponentBits;
    if (!StartsIgnoringCase(text, "nan")) return std::nullopt;
    text.remove_prefix(3);
    if (text.empty()) return kExponentBits | kQuietNaNPayload;
    if (!StartsIgnoringCase(text, "(0x") || text.back() != ')') return std::nullopt;
    const std::string_view digits = text.substr(3, text.size() - 4);
    std::uint32_t payload = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), payload, 16);
    // A payload of 0 would be an infinity; one beyond 23 bits is not a float's.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        payload == 0 || payload > kPayloadBits)
        return std::nullopt;
    return kExponentBits | payload;
}

// A decimal number without a sign: a digit or the decimal point first (refusing a second sign,
// "+", "e5"); from_chars refuses the rest that is not a whole number ("1e", "0x1", "1,5").
bool ParseUnsignedDecimal(std::string_view text, double& value) {
    if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.')) return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed,
                                        std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(parsed) || parsed >= kFloatOverflow) return false;
    value = parsed;
    return true;
}

}  // namespace

bool IsNonFinite(float value) {
    return (std::bit_cast<std::uint32_t>(value) & kExponentBits) == kExponentBits;
}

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

std::optional<float> StoredValue(const ParamNumber& wanted, std::uint8_t type) {
    if (!wanted.nonFinite) return StoredValue(wanted.finite, type);
    const ParamTypeInfo* info = FindParamType(type);
    if (info != nullptr && info->integer) return std::nullopt;
    return wanted.nonFinite;
}

bool SameStoredValue(float a, float b, std::uint8_t type) {
    if (IsNonFinite(a) || IsNonFinite(b)) return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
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
    if (IsNonFinite(value)) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        const std::uint32_t payload = bits & kPayloadBits;
        std::string text = (bits & kSignBit) != 0 ? "-" : "";
        if (payload == 0) return text + "inf";
        if (payload == kQuietNaNPayload) return text + "nan";
        char hex[24];
        std::snprintf(hex, sizeof hex, "nan(0x%06x)", static_cast<unsigned>(payload));
        return text + hex;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool IsParamBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimParamBlanks(std::string_view text) {
    while (!text.empty() && IsParamBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsParamBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseParamValue(std::string_view text, ParamNumber& value) {
    text = TrimParamBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (const std::optional<std::uint32_t> bits = NonFiniteBits(text)) {
        value = {0, std::bit_cast<float>(*bits | (negative ? kSignBit : 0))};
        return true;
    }
    double magnitude = 0;
    if (!ParseUnsignedDecimal(text, magnitude)) return false;
    value = {negative ? -magnitude : magnitude, std::nullopt};
    return true;
}

std::string FormatParamNumber(const ParamNumber& value) {
    if (value.nonFinite) return FormatParamValue(*value.nonFinite, MAV_PARAM_TYPE_REAL32);
    // Parsed numbers lie within the float range, so the conversion is defined.
    return FormatParamValue(static_cast<float>(value.finite), MAV_PARAM_TYPE_REAL32);
}

bool IsIdentityParam(std::string_view name) { return name == "FWVERSION" || name == "KAVOVERSION"; }

bool IsValidParamName(std::string_view name) {
    if (name.empty() || name.size() > 16) return false;
    for (const char c : name)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_')) return false;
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
