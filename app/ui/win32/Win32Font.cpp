#include "Win32Font.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>

namespace ui::win32 {

namespace {

constexpr int kDefaultPixelHeight = 12;

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first face that covers simplified Chinese, leaving out the vertical writing forms ("@").
int CALLBACK FirstChinese(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    if (font->lfFaceName[0] == L'@') return 1;
    *reinterpret_cast<std::wstring*>(found) = font->lfFaceName;
    return 0;
}

bool Installed(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

std::wstring AnyChineseFace() {
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    std::wstring found;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FirstChinese, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring ChooseFontFace(const std::function<bool(const wchar_t*)>& installed,
                            const std::function<std::wstring()>& anyChinese) {
    // Every Windows from 8 on has the first; older ones the second. The last two are what a
    // Linux machine running the program under Wine brings (the install script's CJK fonts).
    for (const wchar_t* candidate :
         {L"Microsoft YaHei UI", L"SimSun", L"Noto Sans CJK SC", L"WenQuanYi Micro Hei"})
        if (installed(candidate)) return candidate;
    // A system stripped of those still draws the pages' Chinese in a face that has it.
    if (std::wstring face = anyChinese(); !face.empty()) return face;
    return L"SimSun";  // no Chinese face at all: the system's substitute for it draws what it can
}

const wchar_t* FontFace() {
    static const std::wstring face = ChooseFontFace(Installed, AnyChineseFace);
    return face.c_str();
}

HFONT FontFor(const FontSpec& wanted, double scale) {
    const int pixels = wanted.pixelHeight > 0 ? wanted.pixelHeight : kDefaultPixelHeight;
    const int height = static_cast<int>(std::lround(pixels * scale));
    const int weight = std::clamp(wanted.weight, 100, 900);
    static std::map<std::tuple<int, int, bool>, HFONT> cache;
    const auto key = std::make_tuple(height, weight, wanted.underline);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A negative height is the characters' height, as a pixel size is.
    HFONT font = CreateFontW(-height, 0, 0, 0, weight, FALSE, wanted.underline ? TRUE : FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FontFace());
    cache.emplace(key, font);
    return font;
}

}  // namespace ui::win32
