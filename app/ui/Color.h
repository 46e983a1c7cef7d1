#pragma once
// Colours as the windows pass them: 0x00BBGGRR.

#include <cstdint>

// On Windows the type is the system's own (a 32-bit unsigned long there), so that both name the
// same type in every file; where the system's headers came first, its RGB and Get?Value macros
// mean what these functions do.
#if defined(_WIN32)
using COLORREF = unsigned long;
#else
using COLORREF = std::uint32_t;
#endif

#ifndef RGB
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>(c >> 16); }
#endif

namespace ui {

// The colours the windows use by name.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPowderBlue = RGB(176, 224, 230);   ///< unselected colour buttons and labels
constexpr COLORREF kOrangeBrown = RGB(205, 133, 63);   ///< group titles
constexpr COLORREF kDarkRed = RGB(139, 0, 0);          ///< column headings
constexpr COLORREF kDimGrey = RGB(105, 105, 105);      ///< menu and overview backgrounds
/// The transparent colour passed with every LoadBmps call; no image contains it.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

}  // namespace ui
