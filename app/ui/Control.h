#pragma once
// What every control of a window has: its id, its window text, the window it reports to, and
// the window operations every control takes (enable, show, place, repaint). The control's state
// is kept here, whether or not the platform has made its native control yet: a window platform
// may make that only when the control's window is first on screen (or something needs it), and
// then gives it the state kept here. Its window owns its controls and destroys them with itself.

#include <string>

#include "ControlTable.h"
#include "Font.h"
#include "Text.h"

namespace ui {

class Dialog;

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int GetDlgCtrlID() const { return id_; }
    /// The window that receives this control's clicks; null for a control of no window.
    Dialog* Owner() const { return owner_; }

    /// The control's text: caption, label or edit contents. Window thread only.
    virtual void SetWindowText(const std::string& text) { text_ = text; }
    virtual std::string GetWindowText() const { return text_; }

    // Window thread only, like every control operation.

    /// Enables or disables the control: a disabled control takes no clicks and no typing.
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const { return enabled_; }
    /// Shows or hides the control itself; whether its window is shown does not count.
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return shown_; }
    /// Places the control, in pixels relative to its window.
    void MoveWindow(const Rect& place);
    Rect GetWindowRect() const { return place_; }
    /// The font the control draws its text in from its next drawing on (pixel height 0: the
    /// default font); its row gives it one when it is made.
    void SetFont(const FontSpec& font);
    /// The font the control draws its text in, as its row gave it (the default font: pixel
    /// height 12, regular).
    FontSpec GetFont() const;
    /// Draws the control now, without waiting for the event loop.
    void UpdateWindow();
    /// A click of the user's at the control's centre, as the mouse makes it (a disabled or
    /// hidden control takes none): what a button's click message does in a dialog.
    void Click();

protected:
    Control(Dialog* owner, int id) : owner_(owner), id_(id) {}

    /// Reports a click to the owning window, like a push button's click.
    void NotifyClicked();
    /// Reports an arrow of spin buttons to the owning window: -1 up, +1 down.
    void NotifyDelta(int delta);

private:
    // The platform's native control, once made, follows each change of the state; defined by
    // each window platform. Nothing happens while there is none.
    void NativeEnabled();
    void NativeShown();
    void NativePlaced();
    void NativeFont();

    Dialog* owner_;
    int id_;
    std::string text_;
    Rect place_;
    FontSpec font_;
    bool enabled_ = true;
    bool shown_ = false;
};

}  // namespace ui
