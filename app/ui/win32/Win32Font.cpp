#include "Win32Font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ui::win32 {

namespace {

constexpr int kDefaultPixelHeight = 12;

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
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

const wchar_t* FontFace() {
    // Every Windows from 8 on has the first; older ones the second. The last two are what a
    // Linux machine running the program under Wine brings (the install script's CJK fonts).
    static const wchar_t* face = [] {
        for (const wchar_t* candidate :
             {L"Microsoft YaHei UI", L"SimSun", L"Noto Sans CJK SC", L"WenQuanYi Micro Hei"})
            if (Installed(candidate)) return candidate;
        return L"SimSun";  // the system's font substitution finds the nearest
    }();
    return face;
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
