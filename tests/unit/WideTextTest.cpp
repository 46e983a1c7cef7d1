// UTF-8 from wide text as the controller's decoded texts and Windows' W functions give it, and
// back on Windows: every character kept, what is no character at all replaced by U+FFFD.

#include <gtest/gtest.h>

#include <string>

#include "WideText.h"

namespace {

TEST(WideText, ToUtf8KeepsEveryCharacterAndReplacesWhatIsNone) {
    struct Row {
        std::wstring wide;
        std::string utf8;
    };
    const Row rows[] = {
        {L"", ""},
        {L"COM7", "COM7"},
        {std::wstring{L'x', L'\0', L'y'}, std::string("x\0y", 3)},
        {L"\u00E9\u6821\u51C6", "\xC3\xA9\xE6\xA0\xA1\xE5\x87\x86"},
        {L"\U0001F6E9", "\xF0\x9F\x9B\xA9"},  // a surrogate pair where wchar_t has 16 bits
        {std::wstring{wchar_t(0xD800), L'a'}, "\xEF\xBF\xBD" "a"},  // lone high surrogate
        {std::wstring{L'a', wchar_t(0xDFFF)}, "a\xEF\xBF\xBD"},     // lone low surrogate
    };
    for (const Row& row : rows) EXPECT_EQ(wide_text::ToUtf8(row.wide), row.utf8);
    if constexpr (sizeof(wchar_t) == 4) {  // no code point above U+10FFFF
        EXPECT_EQ(wide_text::ToUtf8(std::wstring(1, wchar_t(0x110000))), "\xEF\xBF\xBD");
    }
}

#ifdef _WIN32
TEST(WideText, FromUtf8RoundTripsAndReplacesInvalidBytes) {
    for (const std::string text : {"", "COM7", "\xE6\xA0\xA1\xE5\x87\x86", "\xF0\x9F\x9B\xA9"})
        EXPECT_EQ(wide_text::ToUtf8(wide_text::FromUtf8(text)), text);
    EXPECT_EQ(wide_text::FromUtf8("a\xFF" "b"), std::wstring(L"a\uFFFDb"));
}
#endif

}  // namespace
