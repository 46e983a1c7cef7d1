#pragma once
// The Win32 implementation's fonts: the pages' Chinese texts in a face every Windows has,
// Microsoft YaHei UI, or SimSun where it is missing, or the CJK faces of a Linux machine under
// Wine; sizes in pixels as the pages give them.

#include "Font.h"
#include "Win32Api.h"

namespace ui::win32 {

/// The font wanted (pixel height 0: the default 12 pixels) at a display scale; cached for the
/// life of the process. Window thread only.
HFONT FontFor(const FontSpec& wanted, double scale);

/// The face FontFor uses on this system.
const wchar_t* FontFace();

}  // namespace ui::win32
