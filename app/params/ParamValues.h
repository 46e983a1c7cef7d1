#pragma once
// The controller's parameter types and the one set of rules for their values: how a number is
// stored in a type, when two values are the same as the controller keeps them, and how a value
// is written and read as text in a parameter file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One MAV_PARAM_TYPE as the tool knows it.
struct ParamTypeInfo {
    std::uint8_t type;  ///< MAV_PARAM_TYPE
    const char* name;   ///< "int16", "real32", ...
    bool integer;       ///< kept as an integer by the controller
    double low, high;   ///< range of an integer type; unused for real32
};

/// The type's description, or null for a type the tool does not know (64-bit and real64 types,
/// which a MAVLink 1.0 float cannot carry); such values are treated like real32.
const ParamTypeInfo* FindParamType(std::uint8_t type);

/// "int16", or "type N" for an unknown type.
std::string ParamTypeName(std::uint8_t type);

/// The value a controller stores when asked for wanted in type: an integer type rounds to the
/// nearest integer (halves away from zero); real32 converts to the nearest float. Empty when the
/// number lies outside an integer type's range or beyond the float range.
std::optional<float> StoredValue(double wanted, std::uint8_t type);

/// True when a and b are the same value as the controller keeps type: integers compared after
/// rounding, floats by their bits (so 0 and -0 differ, and NaN equals nothing but the same NaN).
bool SameStoredValue(float a, float b, std::uint8_t type);

/// The value as text: an integer type's integral value as the integer it stands for, without a
/// decimal point and saturated to the type's range (see SaturatesInType), so that the text reads
/// back into the type; anything else as the shortest decimal that reads back to the same 32-bit
/// float.
std::string FormatParamValue(float value, std::uint8_t type);

/// True when value, of an integer type, lies beyond the type's range as the float it travelled
/// in (an int32's 2147483647 arrives as 2147483648): FormatParamValue writes the range's end.
bool SaturatesInType(float value, std::uint8_t type);

/// Reads a whole decimal number (one optional sign, digits, decimal point, exponent) that is
/// finite as a 32-bit float. False for anything else: text around it, a second sign, nan, inf,
/// 1e39, hex. The one grammar of files and the command line.
bool ParseParamValue(std::string_view text, double& value);

/// The firmware's version and type (FWVERSION, KAVOVERSION): facts of the controller, saved and
/// compared but never written back.
bool IsIdentityParam(std::string_view name);

/// A name the controller could hold: 1 to 16 letters, digits and underscores.
bool IsValidParamName(std::string_view name);

/// A name as received, safe to print one a line: every byte that is not a printable ASCII
/// character other than a space written as \xNN, so that a controller's odd name can neither
/// split a line of a listing or a file nor send escape sequences to a terminal.
std::string PrintableName(std::string_view name);
