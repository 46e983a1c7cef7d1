#include "Language.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using texts::Language;

TEST(Language, OfLocale_ChineseForEveryChineseLocaleOnly) {
    const struct {
        std::string_view locale;
        Language expected;
    } cases[] = {
        {"zh", Language::Chinese},          {"zh_CN.UTF-8", Language::Chinese},
        {"zh_TW.Big5", Language::Chinese},  {"zh-Hans-CN", Language::Chinese},
        {"zh.GBK", Language::Chinese},      {"zh@pinyin", Language::Chinese},
        {"ZH-tw", Language::Chinese},       {"en_US.UTF-8", Language::English},
        {"en-GB", Language::English},       {"C", Language::English},
        {"C.UTF-8", Language::English},     {"POSIX", Language::English},
        {"", Language::English},            {"z", Language::English},
        {"zu_ZA", Language::English},  // Zulu: begins with z, is not Chinese
        {"zha", Language::English},    // Zhuang's three-letter code
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts::LanguageOfLocale(c.locale), c.expected) << c.locale;
}

}  // namespace
