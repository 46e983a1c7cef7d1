// The controller's 8-bit texts on Linux: UTF-8 where the bytes are UTF-8, Latin-1 elsewhere.

#include <cstdint>
#include <string>

#include "ControllerText.h"

namespace {

// Length of a valid UTF-8 sequence starting at bytes[0], or 0 if none starts there.
std::size_t Utf8SequenceLength(const std::uint8_t* bytes, std::size_t available, char32_t& out) {
    const std::uint8_t lead = bytes[0];
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (length > available) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

}  // namespace

void DecodeControllerText(const std::uint8_t* bytes, std::size_t length, std::wstring& text) {
    text.clear();  // keeps its capacity: no allocation once the longest text has been seen
    std::size_t i = 0;
    while (i < length) {
        char32_t character;
        const std::size_t used = Utf8SequenceLength(bytes + i, length - i, character);
        if (used == 0) {
            text.push_back(static_cast<wchar_t>(bytes[i]));  // Latin-1
            ++i;
        } else {
            text.push_back(static_cast<wchar_t>(character));
            i += used;
        }
    }
}
