// A window's text across the Windows API: UTF-16 in the W functions, UTF-8 in the platform
// (the conversion is WideText.h's).

#include <vector>

#include "Win32Api.h"

namespace ui::win32 {

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, buffer.data(), length + 1);
    return FromUtf16(std::wstring_view(buffer.data(), static_cast<std::size_t>(got)));
}

}  // namespace ui::win32
