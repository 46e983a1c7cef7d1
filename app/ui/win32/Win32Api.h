#pragma once
// The Windows API for the Win32 implementation of the window platform: the system's headers,
// Unicode throughout, and without the macros that would rename the platform's own operations
// (SendMessage, MessageBox, SetWindowText, ...) in the files that include both. The Win32 code
// calls the W functions by their full names.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
#include <commctrl.h>

#undef SendMessage
#undef MessageBox
#undef SetWindowText
#undef GetWindowText
#undef SetDlgItemText
#undef GetDlgItemText
#undef LoadIcon
#undef LoadBitmap
#undef IDOK
#undef IDCANCEL

#include <string>
#include <string_view>

#include "WideText.h"

namespace ui::win32 {

/// UTF-8 to the UTF-16 of the W functions; invalid bytes become U+FFFD.
inline std::wstring ToWide(std::string_view text) { return wide_text::FromUtf8(text); }
/// UTF-16 from the W functions to UTF-8; a lone surrogate becomes U+FFFD.
inline std::string FromUtf16(std::wstring_view text) { return wide_text::ToUtf8(text); }

/// The window's text as UTF-8.
std::string WindowText(HWND window);

}  // namespace ui::win32
