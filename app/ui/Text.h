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

/// text without the blanks (space, tab, line ends) at either end.
std::string_view Trimmed(std::string_view text);

}  // namespace ui
