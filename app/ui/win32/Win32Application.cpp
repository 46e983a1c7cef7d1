// The Win32 implementation's application: the common controls and COM for the window thread,
// the program's InitInstance, then the message loop.

#include <objbase.h>

#include "Application.h"
#include "Win32Api.h"
#include "Win32Window.h"

namespace ui {

namespace win32 {

void StartPlatform() {
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

}  // namespace win32

void WinApp::SetRegistryKey(const std::string&) {
    // Nothing is stored, so the key is never opened.
}

int RunApplication(int, char**, WinApp& app) {
    win32::StartPlatform();
    if (!app.InitInstance()) return 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) win32::DispatchLoopMessage(msg);
    return static_cast<int>(msg.wParam);
}

}  // namespace ui
