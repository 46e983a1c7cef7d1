#pragma once
// The window of the platform: the main window and every page derive from it. A window builds
// its controls from a table, finds them by id, receives the clicks of its controls through a
// command table, handles application messages through a message table, and runs timers by id.
//
// The window platform implements the window itself (NativeWindow) and the primitive operations
// on it (Platform.h); this class keeps what all platforms share: the tables, the controls by id
// and how a table row becomes one (ControlRows.cpp), the child windows, and what the window does
// with the user's drag, Enter and close request, which each platform reports to it.
//
// Threads: every operation is for the window thread, except SendMessage, which may also be
// called from another thread (the serial reader) and then waits for the handler to run on the
// window thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Color.h"
#include "Control.h"
#include "ControlTable.h"
#include "MessageMap.h"
#include "Text.h"

namespace ui {

/// The platform's own window behind a Dialog, defined by each window platform, which also
/// destroys it.
class NativeWindow;
struct NativeWindowDeleter {
    void operator()(NativeWindow* window) const;
};

/// The accept command (Enter) and the cancel command of a window.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

/// The keys a window answers itself, whichever of its controls has the keyboard.
enum class WindowKey { Enter, Escape };

class Dialog {
public:
    /// A child window of parent, which destroys it with itself, or with no parent a top-level
    /// frameless window. The window starts hidden, with no background of its own and no
    /// controls.
    explicit Dialog(Dialog* parent = nullptr);
    /// Destroys the child windows first, then the controls, then the window.
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // ---- Life ----

    /// Runs OnInitDialog the first time; later calls do nothing.
    void Create();
    bool IsCreated() const { return created_; }
    /// Creates the window, shows it and runs a message loop until EndDialog; returns the
    /// result given to EndDialog. For top-level windows.
    int DoModal();
    /// Hides the window and ends its modal loop with result.
    void EndDialog(int result);

    // ---- Controls ----

    /// Creates one control per row, as a child of this window, placed, with its text, colours,
    /// font and flags. Rows later in the table are drawn above earlier ones. When an id occurs
    /// twice, lookups find the first control.
    void CreateControls(std::span<const ControlRow> rows);
    /// The control of id, or null.
    Control* GetDlgItem(int id) const;
    /// The control of id as the class C, or null when there is none or it is of another class.
    template <class C>
    C* Item(int id) const {
        return dynamic_cast<C*>(GetDlgItem(id));
    }
    /// The window text of a control; nothing happens for an unknown id.
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;

    // ---- Window ----

    /// The window this one is a child of, or null for a top-level window.
    Dialog* GetParentDialog() const;
    /// True when this window and every window above it, up to the top-level window, are shown.
    /// Whether the top-level window itself is on screen or minimised does not count.
    bool IsWindowVisible() const;
    /// Places the window, in pixels relative to its parent (a top-level window: on the screen).
    void MoveWindow(const Rect& place);
    Rect GetWindowRect() const;
    /// Gives the window a new size and keeps its place.
    void ResizeWindow(int width, int height);
    /// Shows or hides the window; when that changes its state, OnShowWindow(show) runs after
    /// the change. Showing a parent does not count: only this window's own state does.
    void ShowWindow(bool show);
    /// Fills the whole window with colour before its controls draw.
    void SetBackgroundColor(ui::Color colour);
    /// Gives the window its size in pixels, which the user cannot change.
    void SetWindowSize(int width, int height);
    /// The title the window system shows (taskbar, window list) and the window's icon, an image
    /// id of the application's images.
    void SetWindowTitle(const std::string& title);
    std::string GetWindowTitle() const;
    void SetIcon(unsigned imageId);
    /// Has the window drawn again from the event loop (its background and controls).
    void Invalidate();
    /// Draws the window and its controls now, without waiting for the event loop.
    void UpdateWindow();
    /// Minimises the top-level window to the task bar.
    void Minimize();
    /// Brings the top-level window back from the task bar if it is minimised, above the other
    /// windows, and gives it the keyboard, as far as the window system lets a program do that.
    void BringToFront();
    /// Whether the window system has put the window on screen (a shown window may not be yet).
    bool IsExposed() const;
    /// Runs call on the window thread from the event loop, after delayMs milliseconds (0: once
    /// the message being handled now and those before it have been), unless the window has been
    /// destroyed by then.
    void PostCall(std::function<void()> call, int delayMs = 0);

    /// The platform's window, for the platform's own code and its tests.
    NativeWindow& Native() const { return *window_; }
    /// Has the platform make the native controls of this window and of its shown children (and
    /// theirs) now, if it has not: ShowWindow and DoModal do it when the window is about to be
    /// on screen, so a page's controls that are never seen may never have one. For what puts a
    /// window on screen by other means (the platform's tests).
    void MakeNativeControls();

    // ---- Application messages ----

    /// Runs the handler of id from the message table with wParam and lParam and returns once it
    /// has run. On the window thread it is a direct call; from another thread the call is
    /// delivered on the window thread while the caller waits, so the window thread must keep
    /// dispatching whenever it waits for that other thread, and the window must outlive the
    /// call. Returns whether the table has a row for id (a row with no handler counts); false
    /// also when the window was destroyed before it could handle the message.
    bool SendMessage(unsigned id, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Whether the message table has a row for id.
    bool RoutesMessage(unsigned id) const;

    // ---- Commands from the controls ----

    /// Runs the command table's handler of controlId; controls call it for their clicks.
    /// Returns whether the table has a row for controlId.
    bool OnCommand(int controlId);
    bool RoutesCommand(int controlId) const;
    /// Runs the spin table's handler of spinId with delta (-1 up, +1 down).
    bool OnSpinDelta(int spinId, int delta);

    // ---- Timers ----

    /// Starts timer id, calling OnTimer(id) every elapseMs milliseconds on the window thread,
    /// also while the window is hidden. Starting a running id restarts it with the new period.
    void SetTimer(unsigned id, int elapseMs);
    /// Stops timer id; false when it was not running.
    bool KillTimer(unsigned id);
    bool HasTimer(unsigned id) const;
    /// One tick of timer id. Public so that a countdown can be stepped without waiting.
    virtual void OnTimer(unsigned id);

    // ---- Message boxes ----

    /// A modal box with text and one OK button (see MessageBox.h); returns when it is closed.
    void MessageBox(const std::string& text);

protected:
    /// The window's own initialisation, run once by Create.
    virtual void OnInitDialog();
    /// ShowWindow changed this window's own state to shown or hidden. Default: nothing.
    virtual void OnShowWindow(bool shown);
    /// The system reports that a serial port arrived or left (a top-level window on Windows,
    /// WM_DEVICECHANGE); a platform that reports nothing leaves it to the window to look again
    /// by itself. Default: nothing.
    virtual void OnDevicesChanged();

    /// Binds the window's tables; self is the window itself, as its most derived class. The
    /// tables must outlive the window (they are static members).
    template <class T>
    void BindMessages(T* self, const MessageMap<T>& map);
    template <class T>
    void BindCommands(T* self, const CommandMap<T>& map);
    template <class T>
    void BindSpins(T* self, const SpinMap<T>& map);

private:
    // The platform's window delivers messages, timer ticks, and what the user does to the window
    // itself: each native event to its one entry point here.
    friend class NativeWindow;

    template <class Key, class... Args>
    struct Router {
        std::function<bool(Key)> routes;
        std::function<void(Key, Args...)> run;
    };
    bool Deliver(unsigned id, WPARAM wParam, LPARAM lParam);
    /// The close request of the system: the window's own close path when it has one.
    void OnClose();
    /// Enter or Escape pressed in the window or in one of its controls.
    void OnKey(WindowKey key);
    /// The left button pressed on the window's own surface (not on a control that takes the
    /// mouse), the pointer on the screen in the platform's pixels: a top-level window follows
    /// the pointer until the button is released.
    void OnPointerPressed(Point pointer);
    /// The pointer moved while the left button is held.
    void OnPointerMoved(Point pointer);
    /// The left button released, or the pointer taken by another window.
    void OnPointerReleased();

    Router<unsigned, WPARAM, LPARAM> messages_;
    Router<int> commands_;
    Router<int, int> spins_;
    Dialog* parent_;
    std::vector<Dialog*> children_;  // owned, in the order they were made
    std::map<int, std::unique_ptr<Control>> controls_;
    std::unique_ptr<NativeWindow, NativeWindowDeleter> window_;
    std::optional<Point> dragOffset_;  // pointer minus window origin while dragging
    bool created_ = false;
    bool ended_ = false;
    int result_ = 0;
};

template <class T>
void Dialog::BindMessages(T* self, const MessageMap<T>& map) {
    messages_ = {[&map](unsigned id) { return map.Find(id) != nullptr; },
                 [self, &map](unsigned id, WPARAM wParam, LPARAM lParam) {
                     const auto* row = map.Find(id);
                     if (row != nullptr && row->handler != nullptr)
                         (self->*(row->handler))(wParam, lParam);
                 }};
}

template <class T>
void Dialog::BindCommands(T* self, const CommandMap<T>& map) {
    commands_ = {[&map](int id) { return map.Find(id) != nullptr; },
                 [self, &map](int id) {
                     const auto* row = map.Find(id);
                     if (row != nullptr && row->handler != nullptr) (self->*(row->handler))();
                 }};
}

template <class T>
void Dialog::BindSpins(T* self, const SpinMap<T>& map) {
    spins_ = {[&map](int id) { return map.Find(id) != nullptr; },
              [self, &map](int id, int delta) {
                  const auto* row = map.Find(id);
                  if (row != nullptr && row->handler != nullptr) (self->*(row->handler))(id, delta);
              }};
}

}  // namespace ui
