// The controller's 8-bit texts on Windows: in the system's ANSI code page, as the Windows
// programs the controller's firmware is made with show them (code page 936 on a Chinese Windows).

#include <windows.h>

#include <cstdint>
#include <string>

#include "ControllerText.h"

void DecodeControllerText(const std::uint8_t* bytes, std::size_t length, std::wstring& text) {
    text.clear();  // keeps its capacity: no allocation once the longest text has been seen
    if (length == 0) return;
    const auto* narrow = reinterpret_cast<const char*>(bytes);
    const int size = static_cast<int>(length);  // at most a status text's 50 bytes
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, narrow, size, nullptr, 0);
    if (wide <= 0) return;
    text.resize(static_cast<std::size_t>(wide));
    ::MultiByteToWideChar(CP_ACP, 0, narrow, size, text.data(), wide);
}
