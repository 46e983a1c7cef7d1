// The face of the pages' Chinese texts: the expected faces in order, and on a system that has
// none of them a face that covers simplified Chinese, found by its character set. Win32 only:
// Qt's font matching is fontconfig's.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Win32Api.h"
#include "Win32Font.h"
#include "WideText.h"

namespace {

// Whether the face draws the character itself rather than the font's missing-glyph box.
bool DrawsItself(const std::wstring& face, wchar_t character) {
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    WORD glyph = 0xffff;
    GetGlyphIndicesW(screen, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return glyph != 0xffff;
}

TEST(Win32Font, TheFirstExpectedFaceThereIs_ElseAFaceWithChinese_ElseSimSunsSubstitute) {
    struct Case {
        std::set<std::wstring> installed;
        std::wstring anyChinese;
        std::wstring chosen;
    };
    const Case cases[] = {
        {{L"Microsoft YaHei UI", L"SimSun", L"Noto Sans CJK SC"}, L"SimHei", L"Microsoft YaHei UI"},
        {{L"SimSun", L"Noto Sans CJK SC"}, L"SimHei", L"SimSun"},
        {{L"WenQuanYi Micro Hei"}, L"AR PL UMing CN", L"WenQuanYi Micro Hei"},
        {{L"Tahoma"}, L"AR PL UMing CN", L"AR PL UMing CN"},
        {{}, L"", L"SimSun"},
    };
    for (const Case& c : cases) {
        const std::wstring chosen = ui::win32::ChooseFontFace(
            [&](const wchar_t* face) { return c.installed.count(face) > 0; },
            [&] { return c.anyChinese; });
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(Win32Font, AFaceFoundByTheChineseCharacterSet_DrawsChinese_AsTheChosenFaceDoes) {
    const std::wstring any = ui::win32::AnyChineseFace();
    ASSERT_FALSE(any.empty()) << "the test prefix has its CJK fonts";
    EXPECT_NE(any.front(), L'@') << "not a vertical writing form";
    for (const std::wstring& face : {any, std::wstring(ui::win32::FontFace())}) {
        SCOPED_TRACE(wide_text::ToUtf8(face));
        EXPECT_TRUE(DrawsItself(face, L'\u98de'));  // 飞
        EXPECT_TRUE(DrawsItself(face, L'\u63a7'));  // 控
    }
    // A face without Chinese and without linked faces (fontconfig's own, on every Debian): the
    // dialog faces are no such face, as Chinese faces are linked to them.
    EXPECT_FALSE(DrawsItself(L"DejaVu Sans", L'\u98de')) << "the check itself tells a missing glyph";
}

}  // namespace
