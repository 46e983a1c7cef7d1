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

/// A value read from text: a finite number as written, which each type stores in its own way
/// (see StoredValue); or a value that is no finite number (NaN, an infinity), which only a float
/// holds and which is kept as the float's 32 bits exactly: the sign and the payload of a NaN as
/// well, so that a controller's NaN is written back as the very bits it reported.
struct ParamNumber {
    double finite = 0;               ///< when nonFinite is empty
    std::optional<float> nonFinite;  ///< NaN or an infinity, bit for bit
};

/// The value a controller stores when asked for wanted in type: an integer type rounds to the
/// nearest integer (halves away from zero); real32 converts to the nearest float. Empty when the
/// number lies outside an integer type's range or beyond the float range, or is not finite.
std::optional<float> StoredValue(double wanted, std::uint8_t type);

/// The same for a value read from text: NaN and the infinities are stored as they are by a float
/// (and a type the tool does not know), and by no integer type.
std::optional<float> StoredValue(const ParamNumber& wanted, std::uint8_t type);

/// True when a and b are the same value as the controller keeps type: integers compared after
/// rounding, floats by their bits (so 0 and -0 differ). A value that is no finite number is the
/// same only as the same 32 bits, in every type: NaN equals the NaN of the same sign and payload
/// and nothing else, so that what a backup saved compares equal to what the controller still
/// holds, and any other NaN is a difference that the two texts show.
bool SameStoredValue(float a, float b, std::uint8_t type);

/// The value as text: an integer type's integral value as the integer it stands for, without a
/// decimal point and saturated to the type's range (see SaturatesInType), so that the text reads
/// back into the type; a finite float as the shortest decimal that reads back to the same 32-bit
/// float; an infinity as "inf" or "-inf"; a NaN as "nan" (the quiet NaN every processor makes,
/// payload 0x400000) or, for any other payload, "nan(0x000001)": the 23 payload bits in hex,
/// with "-" before either when the sign bit is set. Each text reads back to the same 32 bits.
std::string FormatParamValue(float value, std::uint8_t type);

/// True when value, of an integer type, lies beyond the type's range as the float it travelled
/// in (an int32's 2147483647 arrives as 2147483648): FormatParamValue writes the range's end.
bool SaturatesInType(float value, std::uint8_t type);

/// Space, tab, carriage return and line feed: what separates a file's words and is ignored
/// around a name or a value, in a file and on the command line alike.
bool IsParamBlank(char c);
/// text without the blanks at its ends.
std::string_view TrimParamBlanks(std::string_view text);

/// Reads a value, the one grammar of files and the command line: blanks around it are ignored;
/// then one optional sign and either a decimal number (digits, decimal point, exponent) within
/// the 32-bit float range, or "inf", "infinity", "nan" or "nan(0xHHHHHH)" (a NaN's 23 payload
/// bits, not zero), in any case. False for anything else: text around it or inside it, a second
/// sign, 1e39, hex numbers.
bool ParseParamValue(std::string_view text, ParamNumber& value);

/// A value read from text, written back as FormatParamValue writes a float ("300", "nan").
std::string FormatParamNumber(const ParamNumber& value);

/// True when value is NaN or an infinity.
bool IsNonFinite(float value);

/// The firmware's version and type (FWVERSION, KAVOVERSION): facts of the controller, saved and
/// compared but never written back.
bool IsIdentityParam(std::string_view name);

/// A name the controller could hold: 1 to 16 ASCII letters, digits and underscores (the same
/// under every locale).
bool IsValidParamName(std::string_view name);

/// A name as received, safe to print one a line: every byte that is not a printable ASCII
/// character other than a space written as \xNN, so that a controller's odd name can neither
/// split a line of a listing or a file nor send escape sequences to a terminal.
std::string PrintableName(std::string_view name);
