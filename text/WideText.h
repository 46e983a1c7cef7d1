#pragma once
// UTF-8, the text of our code, to and from wide text: the UTF-16 of Windows' wide functions, and
// the controller's decoded texts (ControllerText.h; UTF-32 where wchar_t has 32 bits). No
// Windows type here: the conversions to and from UTF-16 on Windows are the system's own.

#include <string>
#include <string_view>

namespace wide_text {

/// text (UTF-16 where wchar_t has 16 bits, UTF-32 where it has 32) as UTF-8; an invalid code
/// point or a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);

#ifdef _WIN32
/// text (UTF-8) as UTF-16; an invalid sequence becomes U+FFFD.
std::wstring FromUtf8(std::string_view text);
#endif

}  // namespace wide_text
