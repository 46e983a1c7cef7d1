#pragma once
// The Win32 implementation's conversion between the windows' colours and the system's COLORREF
// (0x00BBGGRR): the one place where the two meet.

#include "Color.h"
#include "Win32Api.h"

namespace ui::win32 {

constexpr COLORREF ToColorRef(Color c) { return RGB(c.Red(), c.Green(), c.Blue()); }
constexpr Color FromColorRef(COLORREF c) { return Color(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace ui::win32
