#pragma once
// The Win32 implementation's window behind a ui::Dialog: a window of the platform's own class
// that paints the dialog's background, runs its timers and modal loop, receives the messages
// other threads send it, hands its controls' notifications (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_CTLCOLOR*) to the controls, and turns the mouse, Enter and the close request into the
// dialog's own operations.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Color.h"
#include "Dialog.h"
#include "Win32Api.h"

namespace ui {

namespace win32 {
class Win32Control;
}

class NativeWindow {
public:
    /// The window of dialog: a child window of parent's, or a frameless top-level one with a
    /// task-bar button. Hidden.
    NativeWindow(Dialog& dialog, NativeWindow* parent);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    Dialog& Owner() const { return dialog_; }
    HWND Handle() const { return hwnd_; }
    NativeWindow* Parent() const { return parent_; }
    /// The top-level window this one belongs to.
    HWND TopLevel() const;

    /// Device pixels per layout pixel (1.0 at 96 dpi, 1.5 at 144 dpi): the system's when the
    /// top-level window is made, then its monitor's (WM_DPICHANGED, when the window moves to a
    /// monitor of another scale); for a top-level window of a known size, the largest at which it
    /// fits its monitor's work area (FitScale). Pages take their window's.
    double Scale() const { return scale_; }
    /// The scale of the monitor the top-level window is on, which Scale() may be below.
    double MonitorScale() const { return monitorScale_; }
    /// A top-level window's size in layout pixels: scaled to fit its monitor (FitScale), sized,
    /// and moved into the monitor's work area where it fits there.
    void SetLayoutSize(int width, int height);
    /// Lays this window's controls and pages out again at scale, with their fonts; the window's
    /// own place is its parent's (or WM_DPICHANGED's) to set.
    void Rescale(double scale);
    int ToDevice(int pixels) const;
    int FromDevice(int pixels) const;
    RECT ToDevice(const Rect& place) const;

    void SetBackground(Color colour);
    /// The background as the system draws it.
    std::optional<COLORREF> Background() const { return background_; }

    void StartTimer(unsigned id, int elapseMs);
    bool StopTimer(unsigned id);
    bool HasTimer(unsigned id) const { return timers_.count(id) != 0; }
    /// Runs call from the message loop after delayMs (0: after what is queued now); dropped
    /// with the window.
    void Post(std::function<void()> call, int delayMs);

    /// Shows the window and runs a message loop until EndModal; returns the result given to it.
    int RunModal();
    void EndModal(int result);

    /// Sends the message to the window thread as a window message and waits for its handler.
    bool DeliverFromOtherThread(unsigned id, WPARAM wParam, LPARAM lParam);

    /// Enter or Escape pressed in the window or one of its controls (the message loop finds the
    /// window).
    void OnKey(WindowKey key);
    /// The dialog's drag of the window ended: the pointer given back, the window fitted to the
    /// monitor it was dragged onto.
    void DragEnded();

    /// A control of this window, in the order of making (lower ones first); made at once when
    /// the window's controls are made already, else with them.
    void Adopt(win32::Win32Control* control);
    /// The control's child window was made: its notifications come to the control.
    void Register(HWND hwnd, win32::Win32Control* control);
    /// The control is going.
    void Unregister(win32::Win32Control* control);
    /// The controls in creation order (lower ones first), for drawing what lies beneath one;
    /// those not made yet have no handle.
    const std::vector<win32::Win32Control*>& Controls() const { return order_; }
    /// Makes the child windows of the controls not made yet, in their order and in the z-order
    /// the window's pages and controls had been given by being made one after the other; from
    /// then on every new control is made at once.
    void MakeControls();
    bool ControlsMade() const { return controlsMade_; }

    /// The platform's window of hwnd, or null for a window of another kind.
    static NativeWindow* FromHandle(HWND hwnd);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    win32::Win32Control* ControlOf(HWND control) const;
    void OnDpiChanged(int dpi, const RECT& suggested);
    /// Decides the top-level window's scale again for monitor and brings the window into its
    /// work area; from (x, y) when given, else from where it is.
    void FitToMonitor(HMONITOR monitor, std::optional<POINT> at = std::nullopt);
    void Paint();
    void RunPosted(std::uint64_t key);
    /// The pointer of a mouse message (client coordinates in lParam) on the screen.
    Point PointerOnScreen(LPARAM lParam) const;

    Dialog& dialog_;
    NativeWindow* parent_;
    HWND hwnd_ = nullptr;
    double scale_ = 1.0;
    double monitorScale_ = 1.0;
    HMONITOR monitor_ = nullptr;  // the monitor the scale was last decided for
    SIZE layoutSize_{0, 0};       // a top-level window's, once set
    std::optional<COLORREF> background_;
    HBRUSH backgroundBrush_ = nullptr;
    std::set<unsigned> timers_;
    std::map<std::uint64_t, std::function<void()>> posted_;  // by key, run once
    std::uint64_t nextPosted_ = 1;
    std::map<HWND, win32::Win32Control*> controls_;
    std::vector<win32::Win32Control*> order_;
    std::vector<NativeWindow*> pages_;  // the child windows, which follow this one's scale
    std::size_t controlsBefore_ = 0;    // a page's: how many controls its parent had before it
    bool controlsMade_ = false;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
    HDEVNOTIFY deviceNotification_ = nullptr;  // a top-level window's COM port notifications
};

namespace win32 {

/// The common controls and COM for the window thread; RunApplication calls it, and so do
/// programs that run windows without it (the tests).
void StartPlatform();

/// Places hwnd (a control, a page) again in its parent, laid out at oldScale, at scale.
void PlaceAgain(HWND hwnd, double oldScale, double scale);

/// The window thread's loop dispatched a WM_PAINT (DispatchLoopMessage tells): the pending
/// paints are being drawn as the system schedules them.
void NotePaintDispatched();
/// After a message of another thread was handled by a window of topLevel: when what the
/// window thread invalidated has waited for its paint for longer than two frames of a 60 Hz
/// display (the loop kept busy by messages), draws every window of topLevel that waits, in one
/// pass. Otherwise it leaves the paints to the loop. Window thread only.
void PaintIfOverdue(HWND topLevel);

/// Runs the message loop's own handling of msg (Enter as the accept command of the window it
/// was pressed in) and dispatches it. Every loop of the platform uses it.
void DispatchLoopMessage(MSG& msg);

}  // namespace win32

}  // namespace ui
