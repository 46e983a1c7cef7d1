// The Win32 implementation's message box: the system's own, whose loop keeps handling the
// messages other threads send.

#include "Platform.h"
#include "Win32Api.h"
#include "Win32Window.h"

namespace ui {

void platform::ShowMessageBox(Dialog* owner, const std::string& text) {
    HWND window = owner != nullptr ? owner->Native().TopLevel() : nullptr;
    std::wstring title = L"Orvel";
    if (window != nullptr && GetWindowTextLengthW(window) > 0)
        title = win32::ToWide(win32::WindowText(window));
    MessageBoxW(window, win32::ToWide(text).c_str(), title.c_str(), MB_OK);
}

}  // namespace ui
