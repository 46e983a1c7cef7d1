// Text across the Windows API: UTF-8 in the platform, UTF-16 in the W functions.

#include <vector>

#include "Text.h"
#include "Win32Api.h"

namespace ui::win32 {

std::wstring ToWide(std::string_view text) {
    if (text.empty()) return {};
    // Without MB_ERR_INVALID_CHARS an invalid byte becomes U+FFFD.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string FromUtf16(std::wstring_view text) { return ui::FromWide(text); }

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, buffer.data(), length + 1);
    return FromUtf16(std::wstring_view(buffer.data(), static_cast<std::size_t>(got)));
}

}  // namespace ui::win32
