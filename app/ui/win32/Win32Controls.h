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

/// What every Win32 control is besides its platform interface: a child window.
class Win32Control {
public:
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    HWND Handle() const { return hwnd_; }
    NativeWindow& Window() const { return window_; }
    const FontSpec& Font() const { return font_; }
    /// Gives the control font at its window's scale, from its next drawing on.
    void SetFont(const FontSpec& font);

    /// A notification of the control's own (BN_CLICKED, STN_CLICKED) in WM_COMMAND.
    virtual void OnCommand(int /*code*/) {}
    /// WM_NOTIFY from the control; the value is the message's result.
    virtual LRESULT OnNotify(const NMHDR& /*header*/) { return 0; }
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
    /// the scale it was placed at.
    void Rescale(double oldScale);
    /// Redraws the control from the message loop, when it is on screen: a window that is not
    /// drawn whole, every control of it, when it is shown, so what changes before is not
    /// invalidated (under Wine each invalidation is a round trip to its server).
    void Invalidate(bool erase = false) const;
    /// Whether the control and every window it lies in are shown.
    bool OnScreen() const;

protected:
    /// Makes the child window of the system class className with style (WS_CHILD and
    /// WS_CLIPSIBLINGS added) for row, placed and on top of the controls made before it, hidden,
    /// enabled and in the default font.
    Win32Control(NativeWindow& window, const ControlRow& row, const wchar_t* className,
                 DWORD style);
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
    FontSpec font_;
    WNDPROC classProc_ = nullptr;  // the class's procedure
    bool tracksHover_ = false;
    bool hovered_ = false;
};

class Win32PushButton : public Win32Control, public PushButton {
public:
    Win32PushButton(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    void OnCommand(int code) override;
};

class Win32Trackbar : public Win32Control, public Trackbar {
public:
    Win32Trackbar(Dialog* owner, NativeWindow& window, const ControlRow& row);
    ~Win32Trackbar() override;
    void SetRange(int minimum, int maximum) override;
    void SetPos(int position) override;
    int GetPos() const override;
    int GetRangeMin() const override;
    int GetRangeMax() const override;
    HBRUSH OnColor(HDC dc) override;

private:
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

class Win32Edit : public Win32Control, public Edit {
public:
    Win32Edit(Dialog* owner, NativeWindow& window, const ControlRow& row);
    ~Win32Edit() override;
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    bool IsReadOnly() const override { return readOnly_; }
    HBRUSH OnColor(HDC dc) override;

private:
    bool readOnly_;
    HBRUSH white_ = nullptr;
};

class Win32Frame : public Win32Control, public Frame {
public:
    Win32Frame(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return title_; }
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;

private:
    std::string title_;
};

class Win32Picture : public Win32Control, public Picture {
public:
    Win32Picture(Dialog* owner, NativeWindow& window, const ControlRow& row);
    void SetBitmap(unsigned id) override;
    unsigned GetBitmapId() const override { return bitmapId_; }
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;
    void DrawAsBeneath(HDC dc) const override;

private:
    void DrawBitmap(HDC dc) const;
    unsigned bitmapId_ = 0;
    bool centred_;
};

class Win32SpinButtons : public Win32Control, public SpinButtons {
public:
    Win32SpinButtons(Dialog* owner, NativeWindow& window, const ControlRow& row);
    LRESULT OnNotify(const NMHDR& header) override;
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
    std::string GetWindowText() const override { return caption_; }
    void OnCommand(int code) override;
    void Draw(HDC dc, const DRAWITEMSTRUCT& item) override;

private:
    std::string caption_;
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
