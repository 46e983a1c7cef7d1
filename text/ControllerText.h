#pragma once
// The 8-bit texts of the controller (status texts) as wide text. No OLE or Windows type here, so
// that the Windows decoder can include <windows.h> beside it.

#include <cstddef>
#include <cstdint>
#include <string>

/// Decodes an 8-bit text of the controller; replaces the contents of text. Linux: each valid
/// UTF-8 sequence as its character, every other byte as the Latin-1 character of its value, so no
/// byte is ever dropped. Windows: in the system's ANSI code page (MultiByteToWideChar, CP_ACP),
/// as Windows programs show such text.
void DecodeControllerText(const std::uint8_t* bytes, std::size_t length, std::wstring& text);
