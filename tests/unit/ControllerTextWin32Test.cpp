// The controller's texts on Windows: in the system's ANSI code page. The test runs with the
// Chinese code page (936, GBK), as on the Windows of the controller's users: Wine takes it from
// the locale the test is started in (tests/windows/CMakeLists.txt).

#include <windows.h>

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

TEST(ControllerText, InTheAnsiCodePage) {
    ASSERT_EQ(::GetACP(), 936u) << "the test is meant for the Chinese code page";
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::wstring expected;
    };
    const Row rows[] = {
        {{'P', 'r', 'e', 'A', 'r', 'm'}, L"PreArm"},
        {{0xD5, 0xFD, 0xB3, 0xA3}, L"\u6B63\u5E38"},                    // 正常 in GBK
        {{0xD0, 0xA3, 0xD7, 0xBC, 0xB3, 0xC9, 0xB9, 0xA6}, L"\u6821\u51C6\u6210\u529F"},  // 校准成功
        {{'A', 0xB4, 0xC5, 'B'}, L"A\u78C1B"},                          // 磁 between ASCII
    };
    for (const auto& row : rows) EXPECT_EQ(Decoded(row.bytes), row.expected);
    // A lead byte cut off at the end of the field is not dropped silently.
    EXPECT_EQ(Decoded({'o', 'k', 0xB4}).size(), 3u);
    EXPECT_TRUE(Decoded({}).empty());
}

}  // namespace
