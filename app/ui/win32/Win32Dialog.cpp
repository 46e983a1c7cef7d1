// The Win32 implementation of the window: NativeWindow, and the operations of ui::Dialog that
// need the window.

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform.h"
#include "Win32Bitmaps.h"
#include "Win32Color.h"
#include "Win32Controls.h"
#include "Win32Window.h"
#include "WindowScale.h"

#include <dbt.h>  // after the system header it builds on, which Win32Window.h brings

namespace ui {

namespace {

constexpr wchar_t kClassName[] = L"OrvelWindow";
// A message of another thread, sent with SendMessageW: wParam points to the CrossThreadCall.
constexpr UINT kCrossThreadMessage = WM_APP + 1;
// A call posted with PostCall: wParam is its key.
constexpr UINT kPostedCallMessage = WM_APP + 2;
// Window timers of the dialog are its ids plus one (0 is a valid id of ours, not of Windows');
// the delayed posted calls use the ids from here on.
constexpr UINT_PTR kPostedTimerBase = 0x40000000;

// How deep the window thread is in the window procedures of its windows.
thread_local int windowProcDepth = 0;

struct CrossThreadCall {
    unsigned id;
    WPARAM wParam;
    LPARAM lParam;
};

void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced by the window's own at creation
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    static_cast<void>(registered);
}

// The display's scale as the system reports it for a new top-level window: the primary
// monitor's, from the system's DPI (the manifest makes the program DPI aware).
double SystemScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace

// ---- The window ----

NativeWindow::NativeWindow(Dialog& dialog, NativeWindow* parent)
    : dialog_(dialog), parent_(parent) {
    RegisterClassOnce();
    scale_ = parent != nullptr ? parent->scale_ : SystemScale();
    monitorScale_ = scale_;
    const DWORD style = parent != nullptr
                            ? (WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS)
                            : (WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN);
    const DWORD exStyle = parent != nullptr ? WS_EX_CONTROLPARENT : WS_EX_APPWINDOW;
    hwnd_ = CreateWindowExW(exStyle, kClassName, L"", style, 0, 0, 0, 0,
                            parent != nullptr ? parent->hwnd_ : nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeWindow::WindowProc));
    // A page comes after the controls of its window, so it lies above them.
    if (parent != nullptr) {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        controlsBefore_ = parent->order_.size();
        parent->pages_.push_back(this);
    } else {
        // Serial ports arriving and leaving (USB adapters, the controller's own port): the
        // interface class of COM ports, GUID_DEVINTERFACE_COMPORT.
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = {0x86E0D1E0, 0x8089, 0x11D0,
                                 {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
        deviceNotification_ =
            RegisterDeviceNotificationW(hwnd_, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
}

NativeWindow::~NativeWindow() {
    if (parent_ != nullptr) std::erase(parent_->pages_, this);
    if (deviceNotification_ != nullptr) UnregisterDeviceNotification(deviceNotification_);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
}

NativeWindow* NativeWindow::FromHandle(HWND hwnd) {
    wchar_t name[32] = {};
    if (hwnd == nullptr || GetClassNameW(hwnd, name, 32) == 0 || lstrcmpW(name, kClassName) != 0)
        return nullptr;
    return reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HWND NativeWindow::TopLevel() const {
    const NativeWindow* window = this;
    while (window->parent_ != nullptr) window = window->parent_;
    return window->hwnd_;
}

int NativeWindow::ToDevice(int pixels) const {
    return static_cast<int>(std::lround(pixels * scale_));
}

int NativeWindow::FromDevice(int pixels) const {
    return static_cast<int>(std::lround(pixels / scale_));
}

namespace win32 {

namespace {

// A device coordinate placed at oldScale, placed at scale: the layout coordinate x was placed at
// round(x * oldScale), which round(... / oldScale) gives back exactly, since no scale is below 1.
int PlacedAgain(LONG device, double oldScale, double scale) {
    return static_cast<int>(std::lround(std::lround(device / oldScale) * scale));
}

}  // namespace

void PlaceAgain(HWND hwnd, double oldScale, double scale) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    const int left = PlacedAgain(r.left, oldScale, scale);
    const int top = PlacedAgain(r.top, oldScale, scale);
    ::MoveWindow(hwnd, left, top, PlacedAgain(r.right, oldScale, scale) - left,
                 PlacedAgain(r.bottom, oldScale, scale) - top, FALSE);
}

}  // namespace win32

void NativeWindow::Rescale(double scale) {
    const double old = scale_;
    if (scale <= 0 || scale == old) return;
    scale_ = scale;
    for (win32::Win32Control* control : order_) control->Rescale(old);
    for (NativeWindow* page : pages_) {
        win32::PlaceAgain(page->hwnd_, old, scale);
        page->Rescale(scale);
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void NativeWindow::SetLayoutSize(int width, int height) {
    layoutSize_ = {width, height};
    FitToMonitor(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY));
}

void NativeWindow::FitToMonitor(HMONITOR monitor, std::optional<POINT> at) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (parent_ != nullptr || layoutSize_.cx <= 0 || !GetMonitorInfoW(monitor, &info)) return;
    monitor_ = monitor;
    const RECT& work = info.rcWork;
    Rescale(FitScale(monitorScale_, layoutSize_.cx, layoutSize_.cy, work.right - work.left,
                     work.bottom - work.top));
    RECT now;
    ::GetWindowRect(hwnd_, &now);
    const int width = ToDevice(layoutSize_.cx);
    const int height = ToDevice(layoutSize_.cy);
    POINT place = at.value_or(POINT{now.left, now.top});
    // Wholly inside the work area where it fits there; where it cannot, its top left corner
    // (the logo, and the title a user drags it by) stays on screen.
    place.x = std::max(std::min<LONG>(place.x, work.right - width), work.left);
    place.y = std::max(std::min<LONG>(place.y, work.bottom - height), work.top);
    SetWindowPos(hwnd_, nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    monitorScale_ = dpi / 96.0;
    if (layoutSize_.cx <= 0) {
        // No size of its own yet: laid out at the monitor's scale, placed where suggested.
        Rescale(monitorScale_);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Where the system suggests, at the scale that fits the monitor of the suggestion.
        FitToMonitor(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST),
                     POINT{suggested.left, suggested.top});
    }
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

RECT NativeWindow::ToDevice(const Rect& place) const {
    const int left = ToDevice(place.x);
    const int top = ToDevice(place.y);
    return {left, top, ToDevice(place.x + place.width), ToDevice(place.y + place.height)};
}

void NativeWindow::SetBackground(Color colour) {
    background_ = win32::ToColorRef(colour);
    if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
    backgroundBrush_ = CreateSolidBrush(*background_);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void NativeWindow::Adopt(win32::Win32Control* control) { order_.push_back(control); }

void NativeWindow::Register(HWND hwnd, win32::Win32Control* control) { controls_[hwnd] = control; }

void NativeWindow::Unregister(win32::Win32Control* control) {
    std::erase(order_, control);
    if (control->Handle() != nullptr) controls_.erase(control->Handle());
}

void NativeWindow::MakeControls() {
    if (controlsMade_) return;
    controlsMade_ = true;
    // Each control goes to the top as it is made; a page made after some of the controls goes
    // to the top again where it came in among them, so that what lies above what is as it
    // would have been with every control made with its row.
    auto raisePagesBefore = [this](std::size_t controls) {
        for (NativeWindow* page : pages_)
            if (page->controlsBefore_ == controls && controls > 0)
                SetWindowPos(page->hwnd_, HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_DEFERERASE);
    };
    for (std::size_t i = 0; i < order_.size(); ++i) {
        raisePagesBefore(i);
        order_[i]->Make();
    }
    raisePagesBefore(order_.size());
}

win32::Win32Control* NativeWindow::ControlOf(HWND control) const {
    const auto it = controls_.find(control);
    return it != controls_.end() ? it->second : nullptr;
}

void NativeWindow::StartTimer(unsigned id, int elapseMs) {
    // Setting a running id again replaces it with the new period, as Windows does.
    if (SetTimer(hwnd_, static_cast<UINT_PTR>(id) + 1, static_cast<UINT>(std::max(elapseMs, 1)),
                 nullptr) != 0)
        timers_.insert(id);
}

bool NativeWindow::StopTimer(unsigned id) {
    if (timers_.erase(id) == 0) return false;
    KillTimer(hwnd_, static_cast<UINT_PTR>(id) + 1);
    return true;
}

void NativeWindow::Post(std::function<void()> call, int delayMs) {
    const std::uint64_t key = nextPosted_++;
    posted_.emplace(key, std::move(call));
    if (delayMs <= 0) {
        PostMessageW(hwnd_, kPostedCallMessage, static_cast<WPARAM>(key), 0);
    } else {
        SetTimer(hwnd_, kPostedTimerBase + static_cast<UINT_PTR>(key), static_cast<UINT>(delayMs),
                 nullptr);
    }
}

void NativeWindow::RunPosted(std::uint64_t key) {
    const auto it = posted_.find(key);
    if (it == posted_.end()) return;
    std::function<void()> call = std::move(it->second);
    posted_.erase(it);
    call();  // may destroy this window: nothing of it is used afterwards
}

int NativeWindow::RunModal() {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    const bool wasModal = std::exchange(modal_, true);
    ended_ = false;
    MSG msg;
    while (!ended_) {
        RedrawChangedStatics();  // what was set outside any window's message (before the loop)
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The process is quitting: leave the loop, and the quit to the loop outside it.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        win32::DispatchLoopMessage(msg);
    }
    modal_ = wasModal;
    return result_;
}

void NativeWindow::EndModal(int result) {
    result_ = result;
    ShowWindow(hwnd_, SW_HIDE);
    if (modal_) {
        ended_ = true;
        PostMessageW(hwnd_, WM_NULL, 0, 0);  // wakes the loop
    }
}

bool NativeWindow::DeliverFromOtherThread(unsigned id, WPARAM wParam, LPARAM lParam) {
    // A real window message: the window thread handles it in whatever loop it runs, and a
    // window destroyed before that answers 0, "not routed".
    CrossThreadCall call{id, wParam, lParam};
    return SendMessageW(hwnd_, kCrossThreadMessage, reinterpret_cast<::WPARAM>(&call), 0) != 0;
}

Point NativeWindow::PointerOnScreen(LPARAM lParam) const {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd_, &at);
    return {at.x, at.y};
}

void NativeWindow::DragEnded() {
    // The button's release gives the pointer back; when another window took it, it is gone.
    if (GetCapture() == hwnd_) ReleaseCapture();
    // Dragged onto a monitor of the same scale (no WM_DPICHANGED) but another size.
    if (HMONITOR now = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST); now != monitor_)
        FitToMonitor(now);
}

void NativeWindow::OnKey(WindowKey key) { dialog_.OnKey(key); }

void NativeWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    if (background_) FillRect(dc, &paint.rcPaint, backgroundBrush_);
    EndPaint(hwnd_, &paint);
}

LRESULT CALLBACK NativeWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The statics the message's handler changed are invalidated when the outermost window
    // procedure returns, whichever loop runs it (the system's own, a message box's, among
    // them), and so before that loop can paint.
    struct Outermost {
        Outermost() { ++windowProcDepth; }
        ~Outermost() {
            if (--windowProcDepth == 0) RedrawChangedStatics();
        }
    } outermost;
    return window->Handle(message, wParam, lParam);
}

LRESULT NativeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kCrossThreadMessage: {
            const auto* call = reinterpret_cast<const CrossThreadCall*>(wParam);
            const HWND topLevel = TopLevel();
            const bool routed = dialog_.Deliver(call->id, call->wParam, call->lParam);
            // The handler may have closed the window: only its handle is used afterwards.
            RedrawChangedStatics();
            win32::PaintIfOverdue(topLevel);
            return routed ? 1 : 0;
        }
        case kPostedCallMessage:
            RunPosted(static_cast<std::uint64_t>(wParam));
            return 0;
        case WM_TIMER:
            if (wParam >= kPostedTimerBase) {
                KillTimer(hwnd_, wParam);
                RunPosted(static_cast<std::uint64_t>(wParam - kPostedTimerBase));
            } else if (timers_.count(static_cast<unsigned>(wParam - 1)) != 0) {
                dialog_.OnTimer(static_cast<unsigned>(wParam - 1));
            }
            return 0;
        case WM_DPICHANGED:
            // The window went to a monitor of another scale: laid out, written and drawn at
            // that monitor's, from the image set of that scale.
            if (parent_ == nullptr)
                OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the background
        case WM_PAINT:
            Paint();
            return 0;
        case WM_COMMAND:
            if (auto* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
                control->OnCommand(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_HSCROLL:
            if (auto* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
                control->OnScroll();
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (auto* control = ControlOf(header->hwndFrom)) return control->OnNotify(*header);
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (auto* control = ControlOf(item->hwndItem)) {
                // Drawn off screen, then copied in one piece: no flicker of what lies beneath.
                const int width = item->rcItem.right - item->rcItem.left;
                const int height = item->rcItem.bottom - item->rcItem.top;
                HDC buffer = CreateCompatibleDC(item->hDC);
                HBITMAP pixels = CreateCompatibleBitmap(item->hDC, width, height);
                HGDIOBJ previous = SelectObject(buffer, pixels);
                control->Draw(buffer, *item);
                BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, height, buffer, 0, 0,
                       SRCCOPY);
                SelectObject(buffer, previous);
                DeleteObject(pixels);
                DeleteDC(buffer);
                return TRUE;
            }
            break;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (auto* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = control->OnColor(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_SETCURSOR:
            if (auto* control = ControlOf(reinterpret_cast<HWND>(wParam));
                control != nullptr && control->HandCursor()) {
                SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
            dialog_.OnPointerPressed(PointerOnScreen(lParam));
            return 0;
        case WM_MOUSEMOVE:
            if ((wParam & MK_LBUTTON) != 0) dialog_.OnPointerMoved(PointerOnScreen(lParam));
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            dialog_.OnPointerReleased();
            return 0;
        case WM_DISPLAYCHANGE:
            if (parent_ == nullptr) FitToMonitor(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
            break;
        case WM_SETTINGCHANGE:
            // The task bar moved or grew: the work area changed.
            if (parent_ == nullptr && wParam == SPI_SETWORKAREA)
                FitToMonitor(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
            break;
        case WM_CLOSE:
            dialog_.OnClose();
            return 0;
        case WM_DEVICECHANGE:
            // The registered COM port interfaces, and the ports Windows broadcasts to every
            // top-level window (DBT_DEVTYP_PORT); what changed is for the dialog to look up.
            if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) {
                dialog_.OnDevicesChanged();
                return TRUE;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

namespace win32 {

void DispatchLoopMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // Enter and Escape are for the window they were pressed in, not for its controls.
        HWND hwnd = msg.hwnd;
        NativeWindow* window = NativeWindow::FromHandle(hwnd);
        while (window == nullptr && hwnd != nullptr) {
            hwnd = GetParent(hwnd);
            window = NativeWindow::FromHandle(hwnd);
        }
        if (window != nullptr) {
            window->OnKey(msg.wParam == VK_RETURN ? WindowKey::Enter : WindowKey::Escape);
            return;
        }
    }
    if (msg.message == WM_CHAR && (msg.wParam == L'\r' || msg.wParam == 27)) return;
    if (msg.message == WM_PAINT) NotePaintDispatched();
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace win32

// ---- The dialog's window ----

NativeWindow* platform::MakeWindow(Dialog& dialog, NativeWindow* parent) {
    return new NativeWindow(dialog, parent);
}

void NativeWindowDeleter::operator()(NativeWindow* window) const { delete window; }

int platform::RunModal(NativeWindow& window) { return window.RunModal(); }

void platform::EndModal(NativeWindow& window, int result) { window.EndModal(result); }

bool platform::IsShown(const NativeWindow& window) {
    return (GetWindowLongW(window.Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void platform::SetShown(NativeWindow& window, bool show) {
    ::ShowWindow(window.Handle(), show ? SW_SHOW : SW_HIDE);
}

Point platform::WindowOrigin(const NativeWindow& window) {
    RECT place;
    ::GetWindowRect(window.Handle(), &place);
    return {place.left, place.top};
}

void platform::MoveWindowTo(NativeWindow& window, Point origin) {
    SetWindowPos(window.Handle(), nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window follows the pointer itself.
bool platform::StartSystemMove(NativeWindow&) { return false; }

void platform::DragStarted(NativeWindow& window) { SetCapture(window.Handle()); }

void platform::DragEnded(NativeWindow& window) { window.DragEnded(); }

// ---- The dialog's operations on its window ----

bool Dialog::IsWindowVisible() const {
    // This window and those above it, the top-level window's own state aside.
    for (const NativeWindow* window = window_.get(); window->Parent() != nullptr;
         window = window->Parent()) {
        if ((GetWindowLongW(window->Handle(), GWL_STYLE) & WS_VISIBLE) == 0) return false;
    }
    return window_->Parent() != nullptr ||
           (GetWindowLongW(window_->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Dialog::MoveWindow(const Rect& place) {
    const RECT r = window_->ToDevice(place);
    ::MoveWindow(window_->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

Rect Dialog::GetWindowRect() const {
    RECT r;
    ::GetWindowRect(window_->Handle(), &r);
    if (window_->Parent() != nullptr)
        MapWindowPoints(HWND_DESKTOP, window_->Parent()->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return {window_->FromDevice(r.left), window_->FromDevice(r.top),
            window_->FromDevice(r.right - r.left), window_->FromDevice(r.bottom - r.top)};
}

void Dialog::ResizeWindow(int width, int height) {
    SetWindowPos(window_->Handle(), nullptr, 0, 0, window_->ToDevice(width),
                 window_->ToDevice(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::SetBackgroundColor(Color colour) { window_->SetBackground(colour); }

void Dialog::SetWindowSize(int width, int height) {
    // A window without a sizing border: the user cannot change the size. A top-level one is
    // scaled to fit its monitor.
    if (window_->Parent() == nullptr)
        window_->SetLayoutSize(width, height);
    else
        ResizeWindow(width, height);
}

void Dialog::SetWindowTitle(const std::string& title) {
    SetWindowTextW(window_->Handle(), win32::ToWide(title).c_str());
}

std::string Dialog::GetWindowTitle() const { return win32::WindowText(window_->Handle()); }

void Dialog::SetIcon(unsigned imageId) {
    HWND hwnd = window_->Handle();
    SendMessageW(hwnd, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(win32::LoadIcon(imageId, false)));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(win32::LoadIcon(imageId, true)));
}

void Dialog::Invalidate() { InvalidateRect(window_->Handle(), nullptr, TRUE); }

void Dialog::UpdateWindow() {
    RedrawWindow(window_->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Dialog::Minimize() { ::ShowWindow(window_->Handle(), SW_MINIMIZE); }

void Dialog::BringToFront() {
    HWND top = window_->TopLevel();
    if (IsIconic(top)) ::ShowWindow(top, SW_RESTORE);
    SetForegroundWindow(top);
}

bool Dialog::IsExposed() const {
    HWND hwnd = window_->Handle();
    return ::IsWindowVisible(hwnd) && !IsIconic(window_->TopLevel());
}

void Dialog::PostCall(std::function<void()> call, int delayMs) {
    window_->Post(std::move(call), delayMs);
}

bool Dialog::SendMessage(unsigned id, WPARAM wParam, LPARAM lParam) {
    // Waiting on the window thread for the window thread would never end, so there the call is
    // direct.
    if (GetWindowThreadProcessId(window_->Handle(), nullptr) == GetCurrentThreadId())
        return Deliver(id, wParam, lParam);
    return window_->DeliverFromOtherThread(id, wParam, lParam);
}

void Dialog::SetTimer(unsigned id, int elapseMs) { window_->StartTimer(id, elapseMs); }

bool Dialog::KillTimer(unsigned id) { return window_->StopTimer(id); }

bool Dialog::HasTimer(unsigned id) const { return window_->HasTimer(id); }

}  // namespace ui
