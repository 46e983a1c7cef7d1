#pragma once
// What the screen shows of a window, as a PNG file.

#include <string>

#include "Win32Api.h"

/// Writes the screen's pixels under window to path as a PNG; false when it could not.
bool SaveScreenPng(HWND window, const std::wstring& path);
