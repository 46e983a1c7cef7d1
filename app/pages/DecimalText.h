#pragma once
// Numbers typed by the user, read the way the pages have always read them: leading blanks, an
// optional sign, then as much of a decimal number as the text starts with. Text that does not
// start with a number reads as 0. Only decimal digits count: "inf", "nan" and hexadecimal
// forms read as 0, so a typed text can never become NaN.

#include <string>
#include <cstdint>
#include <optional>

/// The decimal number text starts with (digits, an optional decimal point and fraction, an
/// optional exponent), or 0. A number too large for a double reads as plus or minus infinity,
/// one too small as 0; never NaN. Any thread.
double ReadDecimal(const std::string& text);

/// The decimal integer text starts with (digits only, so "12.7" reads as 12), or 0; saturates
/// at the int32 limits. Any thread.
std::int32_t ReadDecimalInteger(const std::string& text);

/// The number text is, when the whole of it (blanks around it aside) is a plain decimal number:
/// an optional sign, digits with an optional decimal point and fraction. Nothing for an empty
/// text, letters, an exponent or anything after the number, which the writes refuse rather than
/// read as 0. Any thread.
std::optional<double> ParseDecimal(const std::string& text);

/// value formatted "%.2f", as the pages show every decimal number.
std::string FormatTwoDecimals(double value);
