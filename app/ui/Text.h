#pragma once
// The text of the window platform: UTF-8 in a std::string, the encoding of the program's own
// texts and of what the controller sends. Each implementation of the platform converts it to
// its toolkit's text in one place; everything above the platform uses only this.

#include <string>
#include <string_view>

namespace ui {

/// printf's formatting into a text (UTF-8 arguments stay UTF-8). Any thread.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

/// Whether part occurs in text.
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The controller's decoded text (wide characters: UTF-32 where wchar_t has 32 bits, UTF-16
/// where it has 16) as UTF-8; an invalid code point or a lone surrogate becomes U+FFFD.
std::string FromWide(std::wstring_view text);

/// text without the blanks (space, tab, line ends) at either end.
std::string_view Trimmed(std::string_view text);

}  // namespace ui
