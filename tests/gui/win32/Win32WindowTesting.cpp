// The window tests' platform support on Win32.

#include <chrono>
#include <thread>

#include "ColorStaticST.h"
#include "Control.h"
#include "Dialog.h"
#include "Win32Api.h"
#include "Win32Color.h"
#include "Win32Controls.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace gui_test {

namespace {

using Clock = std::chrono::steady_clock;

// Handles every message waiting for the window thread, input included, as a user's session
// with the window would. Like the platform's own loops, it first has the statics a test changed
// outside any window's message invalidated.
void DispatchQueued() {
    ui::RedrawChangedStatics();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ui::win32::DispatchLoopMessage(msg);
    }
}

HWND HandleOf(const ui::Control& control) {
    return dynamic_cast<const ui::win32::Win32Control&>(control).MadeHandle();
}

COLORREF PixelOnScreen(HWND window, Point p) {
    POINT at{p.x, p.y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
    for (;;) {
        DispatchQueued();
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void Pause(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    do {
        DispatchQueued();
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    } while (Clock::now() < until);
    DispatchQueued();
}

void DispatchPending() { DispatchQueued(); }

::testing::AssertionResult ShowOnScreen(ui::Dialog& window) {
    HWND hwnd = window.Native().Handle();
    window.MakeNativeControls();
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    if (!WaitUntil([&] { return IsWindowVisible(hwnd) != 0; }))
        return ::testing::AssertionFailure() << "the window was never shown";
    Pause(50);  // the window system maps it and the first paint lands
    return ::testing::AssertionSuccess();
}

bool IsOnScreen(const ui::Dialog& window) {
    HWND hwnd = window.Native().Handle();
    return IsWindowVisible(hwnd) && !IsIconic(hwnd);
}

bool IsMinimized(const ui::Dialog& window) { return IsIconic(window.Native().Handle()) != 0; }

bool IsActive(const ui::Dialog& window) {
    return GetForegroundWindow() == window.Native().TopLevel();
}

bool UserCanResize(const ui::Dialog& window) {
    return (GetWindowLongW(window.Native().Handle(), GWL_STYLE) & WS_THICKFRAME) != 0;
}

bool HasSystemFrame(const ui::Dialog& window) {
    return (GetWindowLongW(window.Native().Handle(), GWL_STYLE) & WS_CAPTION) != 0;
}

ui::Color PaintedColour(const ui::Dialog& window, Point p) {
    return ui::win32::FromColorRef(PixelOnScreen(window.Native().Handle(), p));
}

ui::Color PaintedColour(const ui::Control& control, Point p) {
    return ui::win32::FromColorRef(PixelOnScreen(HandleOf(control), p));
}

namespace {

class Win32PaintWatch : public PaintWatch {
public:
    Win32PaintWatch(HWND control, std::function<void()> onPaint)
        : control_(control), onPaint_(std::move(onPaint)) {
        // The owner-drawn controls are painted through their window's WM_DRAWITEM, the others
        // through their own WM_PAINT: watching the control's own messages sees both.
        SetWindowSubclass(control_, &Win32PaintWatch::Proc, 7, reinterpret_cast<DWORD_PTR>(this));
    }
    ~Win32PaintWatch() override {
        if (IsWindow(control_)) RemoveWindowSubclass(control_, &Win32PaintWatch::Proc, 7);
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
        if (message == WM_PAINT) reinterpret_cast<Win32PaintWatch*>(data)->onPaint_();
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    HWND control_;
    std::function<void()> onPaint_;
};

}  // namespace

std::unique_ptr<PaintWatch> WatchPaints(ui::Control& control, std::function<void()> onPaint) {
    return std::make_unique<Win32PaintWatch>(HandleOf(control), std::move(onPaint));
}

void TakeFocusFromControls(ui::Dialog& window) { SetFocus(window.Native().TopLevel()); }

void PressEnter(ui::Dialog& window) {
    HWND hwnd = window.Native().Handle();
    MSG msg{hwnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    ui::win32::DispatchLoopMessage(msg);
}

void RequestClose(ui::Dialog& window) {
    SendMessageW(window.Native().Handle(), WM_CLOSE, 0, 0);
}

void DragWindow(ui::Dialog& window, Point p, int dx, int dy) {
    // Through the window under the point, as the mouse reaches it.
    HWND top = window.Native().Handle();
    POINT at{p.x, p.y};
    ClientToScreen(top, &at);
    HWND target = top;
    for (HWND child = ChildWindowFromPointEx(top, POINT{p.x, p.y}, CWP_SKIPINVISIBLE);
         child != nullptr && child != target;) {
        const LRESULT hit = SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        if (hit == HTTRANSPARENT) break;
        target = child;
        POINT inChild = at;
        ScreenToClient(target, &inChild);
        child = ChildWindowFromPointEx(target, inChild, CWP_SKIPINVISIBLE);
    }
    auto client = [&](POINT screen) {
        ScreenToClient(target, &screen);
        return MAKELPARAM(screen.x, screen.y);
    };
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, client(at));
    const POINT moved{at.x + dx, at.y + dy};
    SendMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, client(moved));
    SendMessageW(target, WM_LBUTTONUP, 0, client(moved));
    DispatchQueued();
}

}  // namespace gui_test
