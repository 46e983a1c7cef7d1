#pragma once
// The Win32 implementation's fonts: the pages' Chinese texts in a face every Windows has,
// Microsoft YaHei UI, or SimSun where it is missing, or the CJK faces of a Linux machine under
// Wine, or else any face with simplified Chinese; sizes in pixels as the pages give them.

#include <functional>
#include <string>

#include "Font.h"
#include "Win32Api.h"

namespace ui::win32 {

/// The font wanted (pixel height 0: the default 12 pixels) at a display scale; cached for the
/// life of the process. Window thread only.
HFONT FontFor(const FontSpec& wanted, double scale);

/// The face FontFor uses on this system: ChooseFontFace of what the system has, chosen once.
const wchar_t* FontFace();

/// The face for the pages' texts, given which faces are installed and, for a system without any
/// of the expected ones, the name of some face that covers simplified Chinese (empty: none).
std::wstring ChooseFontFace(const std::function<bool(const wchar_t*)>& installed,
                            const std::function<std::wstring()>& anyChinese);

/// The first face the system enumerates for simplified Chinese (GB2312), or empty.
std::wstring AnyChineseFace();

}  // namespace ui::win32
