#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "Text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
    const char* p;
    const char* end;
    bool AtDigit() const { return p < end && IsDigit(*p); }
    bool At(char c) const { return p < end && *p == c; }
};

// Skips blanks and reads an optional sign; true for a minus.
bool SkipBlanksAndSign(Cursor& c) {
    while (c.p < c.end && IsBlank(*c.p)) ++c.p;
    const bool negative = c.At('-');
    if (negative || c.At('+')) ++c.p;
    return negative;
}

}  // namespace

std::optional<double> ParseDecimal(const std::string& text) {
    const std::string_view trimmed = ui::Trimmed(text);
    Cursor c{trimmed.data(), trimmed.data() + trimmed.size()};
    if (c.At('-') || c.At('+')) ++c.p;
    bool digits = false;
    while (c.AtDigit()) ++c.p, digits = true;
    if (c.At('.')) ++c.p;
    while (c.AtDigit()) ++c.p, digits = true;
    if (!digits || c.p != c.end) return std::nullopt;
    return ReadDecimal(text);
}

double ReadDecimal(const std::string& text) {
    Cursor c{text.data(), text.data() + text.size()};
    const bool negative = SkipBlanksAndSign(c);

    const char* const start = c.p;
    // The decimal exponent of the first significant digit, for telling overflow from underflow.
    long long leadingExponent = 0;
    bool significant = false;
    int digits = 0;
    for (; c.AtDigit(); ++c.p, ++digits) {
        if (*c.p != '0') significant = true;
        if (significant) ++leadingExponent;
    }
    if (c.At('.')) {
        ++c.p;
        for (; c.AtDigit(); ++c.p, ++digits) {
            if (significant) continue;
            --leadingExponent;
            if (*c.p != '0') significant = true;
        }
    }
    if (digits == 0) return 0.0;
    if (significant && leadingExponent > 0) --leadingExponent;

    // An exponent counts only when at least one digit follows its letter and optional sign.
    long long exponent = 0;
    if (c.At('e') || c.At('E')) {
        Cursor e{c.p + 1, c.end};
        const bool negativeExponent = e.At('-');
        if (negativeExponent || e.At('+')) ++e.p;
        if (e.AtDigit()) {
            for (; e.AtDigit(); ++e.p)
                if (exponent < 100000) exponent = exponent * 10 + (*e.p - '0');
            if (negativeExponent) exponent = -exponent;
            c.p = e.p;
        }
    }

    double value = 0;
    const std::from_chars_result read = std::from_chars(start, c.p, value);
    if (read.ec != std::errc()) {
        // Out of range: the well-formed number is too large or too small for a double.
        value = (significant && leadingExponent + exponent > 0)
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    return negative ? -value : value;
}

std::int32_t ReadDecimalInteger(const std::string& text) {
    Cursor c{text.data(), text.data() + text.size()};
    const bool negative = SkipBlanksAndSign(c);
    // Accumulated as a magnitude up to one past the int32 range, so both limits saturate.
    constexpr long long kLimit = 2147483648LL;
    long long magnitude = 0;
    for (; c.AtDigit(); ++c.p)
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (*c.p - '0');
    if (negative) return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                                             : static_cast<std::int32_t>(-magnitude);
    return magnitude >= kLimit - 1 ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(magnitude);
}

std::string FormatTwoDecimals(double value) { return ui::Format("%.2f", value); }
