/*
 * Converts wide text to UTF-8 by hand, one code point at a time, and on Windows converts UTF-8
 * back through the system. Where wchar_t has 16 bits, surrogate pairs are joined before encoding;
 * where it has 32, each unit is taken as a code point. Neither function keeps state.
 */
#include "WideText.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace wide_text {

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            c &= 0xFFFF;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // A pair carries 20 bits on top of 0x10000: D83D DE00 gives 0x10000 + (0x3D <<
                    // 10) + 0x200 = 0x1F600, written below as F0 9F 98 80.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        // Must follow the joining above, so that only surrogates left without a partner are
        // replaced.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

#ifdef _WIN32
std::wstring FromUtf8(std::string_view text) {
    // MultiByteToWideChar rejects a zero length, so empty text is answered here.
    if (text.empty()) return {};
    // Without MB_ERR_INVALID_CHARS an invalid byte becomes U+FFFD.
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}
#endif

}  // namespace wide_text
