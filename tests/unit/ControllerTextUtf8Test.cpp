// The controller's texts on Linux: UTF-8 where the bytes are UTF-8, every other byte as its
// Latin-1 character, so that nothing is dropped.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControllerText.h"

namespace {

std::wstring Decoded(const std::vector<std::uint8_t>& bytes) {
    std::wstring text;
    DecodeControllerText(bytes.data(), bytes.size(), text);
    return text;
}

TEST(ControllerText, Utf8WhereValid_Latin1ForEveryOtherByte) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::wstring expected;
    };
    const Row rows[] = {
        {{0xE6, 0xA0, 0xA1, 0xE5, 0x87, 0x86}, L"\u6821\u51C6"},  // valid UTF-8
        {{0x41, 0xE9, 0x42}, L"A\u00E9B"},                         // Latin-1 byte
        {{0xE6, 0xA0, 0x41}, L"\u00E6\u00A0A"},                    // cut sequence
        {{0xC0, 0xAF}, L"\u00C0\u00AF"},                           // overlong form
        {{0xED, 0xA0, 0x80}, L"\u00ED\u00A0\u0080"},               // surrogate
        {{0xF4, 0x90, 0x80, 0x80}, L"\u00F4\u0090\u0080\u0080"},   // above U+10FFFF
        {{0xF0, 0x9F, 0x9B, 0xA9}, L"\U0001F6E9"},                 // four bytes
        {{0xFF, 0xFE}, L"\u00FF\u00FE"},
    };
    for (const auto& row : rows) EXPECT_EQ(Decoded(row.bytes), row.expected);

    std::vector<std::uint8_t> cut;  // a 3-byte character cut by the 50-byte field
    for (int i = 0; i < 16; ++i) cut.insert(cut.end(), {0xE6, 0xA0, 0xA1});
    cut.insert(cut.end(), {0xE6, 0xA0});
    EXPECT_EQ(Decoded(cut), std::wstring(16, L'\u6821') + L"\u00E6\u00A0");
}

}  // namespace
