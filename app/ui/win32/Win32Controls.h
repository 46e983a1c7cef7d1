#pragma once
// The Win32 implementation's controls: each is a child window of its Dialog's NativeWindow and
// the platform's control at once, owned by its Dialog. The plain controls are the system's own
// classes (BUTTON, EDIT, trackbar, up-down); the statics, pictures, frames and the two drawn
// buttons are owner-drawn STATIC and BUTTON windows that draw what lies beneath them first, so
// that a control with no background of its own shows its window and the pictures under it.

#include <array>
#include <memory>
#include <optional>

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "ControlTable.h"
#include "SpinButtons.h"
#include "StandardControls.h"
#include "Win32Api.h"
#include "Win32Bitmaps.h"
#include "Win32Color.h"

namespace ui {

class NativeWindow;

namespace win32 {

/// What every Win32 control is besides its platform interface: a child window, made from the
/// control's state when its window is first about to be on screen or when something needs it
/// (NativeWindow::MakeControls); until then the control is its state alone.
class Win32Control {
public:
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    /// The child window, or null while it is not made.
    HWND Handle() const { return hwnd_; }
    /// The child window, made now (with every control of its window) if it was not yet.
    HWND MadeHandle() const;
    NativeWindow& Window() const { return window_; }
    /// The control's font, pixel height 0 for the default font.
    FontSpec Font() const;

    /// Makes the child window from the control's state (place, shown, enabled, font, text and
    /// the kind's own), above the windows made before it. Its NativeWindow calls it once.
    void Make();

    /// A notification of the control's own (BN_CLICKED, STN_CLICKED, EN_CHANGE) in WM_COMMAND.
    virtual void OnCommand(int /*code*/) {}
    /// WM_NOTIFY from the control; the value is the message's result.
    virtual LRESULT OnNotify(const NMHDR& /*header*/) { return 0; }
    /// WM_HSCROLL from the control: the user moved it.
    virtual void OnScroll() {}
    /// WM_DRAWITEM for an owner-drawn control: draws the whole control into dc (client
    /// coordinates, device pixels).
    virtual void Draw(HDC /*dc*/, const DRAWITEMSTRUCT& /*item*/) {}
    /// WM_CTLCOLOR* for a system control: the brush, or null for the system's colours.
    virtual HBRUSH OnColor(HDC /*dc*/) { return nullptr; }
    /// Draws the control as it looks at rest into dc, whose origin is the control's top left
    /// corner: for a control above this one that shows what lies beneath it. Only the drawn
    /// kinds draw anything.
    virtual void DrawAsBeneath(HDC /*dc*/) const {}
    /// Whether the mouse over the control shows the hand of a link.
    virtual bool HandCursor() const { return false; }
    /// The one colour the control fills itself with, if it does (a static's background).
    virtual std::optional<COLORREF> SolidColour() const { return std::nullopt; }
    /// Places the control again and gives it its font at its window's new scale; oldScale is
    /// the scale it was placed at. Nothing to do while it is not made.
    void Rescale(double oldScale);
    /// Redraws the control from the message loop, when it is on screen: a window that is not
    /// drawn whole, every control of it, when it is shown, so what changes before is not
    /// invalidated (under Wine each invalidation is a round trip to its server).
    void Invalidate(bool erase = false) const;
    /// Whether the control is made and it and every window it lies in are shown.
    bool OnScreen() const;

    // The native window follows the state of the control (Control's operations).
    void FollowEnabled();
    void FollowShown();
    void FollowPlace();
    void FollowFont();

protected:
    /// The control of row, to be made as a child window of the system class className with
    /// style (WS_CHILD and WS_CLIPSIBLINGS added), in its window's order of controls.
    Win32Control(NativeWindow& window, const ControlRow& row, const wchar_t* className,
                 DWORD style);
    /// The control's platform interface, which keeps its state.
    const Control& State() const;
    /// The window text the child window is made with (the controls that keep one).
    virtual std::string TextAtMaking() const { return {}; }
    /// The child window was just made: it takes the kind's own state.
    virtual void Made() {}
    /// Draws into dc (origin at this control's top left corner) what lies beneath the control:
    /// its window's background, and the drawn controls made before it that it overlaps.
    void DrawBeneath(HDC dc) const;
    /// The colour beneath the control's centre: the topmost solid control made before it there,
    /// else its window's background.
    COLORREF ColourBeneath() const;
    /// The control's font as a handle of the system's, at the window's scale.
    HFONT FontHandle() const;
    /// Client size in device pixels.
    SIZE ClientSize() const;
    bool Hovered() const { return hovered_; }
    /// Tracks the mouse over the control (hover look).
    void TrackHover();

private:
    /// Puts the control's own window procedure in front of its class's.
    void Subclass();
    // The control's window procedure: its own rather than the common controls' subclass chain,
    // which looks its data up in a window property with every message (under Wine a round trip
    // to its server each).
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    NativeWindow& window_;
    HWND hwnd_ = nullptr;
    const wchar_t* className_;
    DWORD style_;
    int id_;
    WNDPROC classProc_ = nullptr;  // the class's procedure
    bool tracksHover_ = false;
    bool hovered_ = false;
};

class Win32PushButton : public Win32Control, public PushButton {
public:
    Win32PushButton(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void SetWindowText(const std::string& text) override;
    void OnCommand(int code) override;

protected:
    std::string TextAtMaking() const override { return GetWindowText(); }
};

class Win32Trackbar : public Win32Control, public Trackbar {
public:
    Win32Trackbar(Dialog* owner, NativeWindow& window, const ControlRow& row);
    ~Win32Trackbar() override;
    HBRUSH OnColor(HDC dc) override;
    void OnScroll() override;

protected:
    void NativeRange() override;
    void NativePosition() override;
    void Made() override;

private:
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

class Win32Edit : public Win32Control, public Edit {
public:
    Win32Edit(Dialog* owner, NativeWindow& window, const ControlRow& row);
    ~Win32Edit() override;
    void SetWindowText(const std::string& text) override;
    bool IsReadOnly() const override { return readOnly_; }
    HBRUSH OnColor(HDC dc) override;
    void OnCommand(int code) override;

protected:
    std::string TextAtMaking() const override { return GetWindowText(); }

private:
    bool readOnly_;
    HBRUSH white_ = nullptr;
};

class Win32Frame : public Win32Control, public Frame {
public:
    Win32Frame(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void SetWindowText(const std::string& text) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;
};

class Win32Picture : public Win32Control, public Picture {
public:
    Win32Picture(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;
    void DrawAsBeneath(HDC dc) const override;

protected:
    void NativeBitmap() override { Invalidate(); }

private:
    void DrawBitmap(HDC dc) const;
    bool centred_;
};

class Win32SpinButtons : public Win32Control, public SpinButtons {
public:
    Win32SpinButtons(Dialog* owner, NativeWindow& window, const ControlRow& row);
    LRESULT OnNotify(const NMHDR& header) override;

protected:
    void Made() override;
};

class Win32ColorStatic : public Win32Control, public CColorStaticST {
public:
    Win32ColorStatic(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;
    void DrawAsBeneath(HDC dc) const override;
    bool HandCursor() const override { return notify_; }
    std::optional<COLORREF> SolidColour() const override;

protected:
    void Redraw() override { Invalidate(); }

private:
    void DrawStatic(HDC dc, bool enabled) const;
    bool notify_;
};

class Win32ColorButton : public Win32Control, public CButtonST {
public:
    Win32ColorButton(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void Repaint() override { Invalidate(); }
    bool IsActive() const override;
    void SetWindowText(const std::string& text) override;
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;

protected:
    std::string TextAtMaking() const override { return GetWindowText(); }
};

class Win32BitmapButton : public Win32Control, public CBmpButtonEx {
public:
    Win32BitmapButton(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;

protected:
    bool LoadFaces(const ImageIds& ids, Color transparent) override;

private:
    COLORREF transparent_ = ToColorRef(kMagenta);
};

}  // namespace win32

}  // namespace ui
