// The Win32 implementation of what every control takes: each control is a child window as well,
// made when its window's controls are first needed, which follows the control's state.

#include "ColorStaticST.h"
#include "Control.h"
#include "Dialog.h"
#include "Win32Controls.h"
#include "Win32Window.h"

namespace ui {

namespace {

win32::Win32Control& Native(Control& control) {
    return dynamic_cast<win32::Win32Control&>(control);
}
const win32::Win32Control& Native(const Control& control) {
    return dynamic_cast<const win32::Win32Control&>(control);
}

// The window that a press at screen point at reaches, starting from top: the topmost shown
// child under it that does not let the mouse through (a static without Notify answers
// WM_NCHITTEST with HTTRANSPARENT), down to the innermost one.
HWND WindowUnder(HWND top, POINT at) {
    HWND window = top;
    for (;;) {
        HWND found = nullptr;
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            RECT r;
            ::GetWindowRect(child, &r);
            if (!PtInRect(&r, at)) continue;
            const LRESULT hit = SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
            if (hit == HTTRANSPARENT) continue;
            found = child;
            break;
        }
        if (found == nullptr) return window;
        window = found;
    }
}

}  // namespace

void Control::NativeEnabled() { Native(*this).FollowEnabled(); }

void Control::NativeShown() { Native(*this).FollowShown(); }

void Control::NativePlaced() { Native(*this).FollowPlace(); }

void Control::NativeFont() { Native(*this).FollowFont(); }

FontSpec Control::GetFont() const { return font_; }

void Control::UpdateWindow() {
    RedrawChangedStatics();
    // A control that is not made is on no screen: nothing to draw.
    if (HWND hwnd = Native(*this).Handle())
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Control::Click() {
    const win32::Win32Control& control = Native(*this);
    HWND hwnd = control.Handle();
    // A control that is not made is not on screen yet, so it takes no click.
    if (hwnd == nullptr || !::IsWindowVisible(hwnd)) return;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The mouse reaches what is under it at that point: a control that lets clicks through
    // hands them to the window beneath, as it does the user's; a disabled one takes none.
    HWND target = WindowUnder(control.Window().TopLevel(), centre);
    if (!::IsWindowEnabled(target)) return;
    POINT at = centre;
    ScreenToClient(target, &at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(target, WM_LBUTTONUP, 0, where);
}

}  // namespace ui
