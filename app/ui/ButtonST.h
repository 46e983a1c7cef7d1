#pragma once
// The colour button of the pages: its caption in one pair of colours at rest and another while
// the mouse is over it or while it has the focus. Pages mark a choice by giving one button the
// "selected" colours in both states. The window platform draws it from the colours kept here.

#include "Color.h"
#include "Control.h"

class CButtonST : public ui::Control {
public:
    /// Colours at rest (mouse elsewhere, no focus). Window thread only; shown on the next paint,
    /// at once when repaint is set.
    void SetRestColors(COLORREF background, COLORREF text, bool repaint = true);
    /// Colours while the mouse is over the button or while it has the focus.
    void SetActiveColors(COLORREF background, COLORREF text, bool repaint = true);
    /// Redraws the button with its current colours.
    virtual void Repaint() = 0;

    COLORREF RestBackground() const { return restBk_; }
    COLORREF RestText() const { return restText_; }
    COLORREF ActiveBackground() const { return activeBk_; }
    COLORREF ActiveText() const { return activeText_; }
    /// Whether the button is drawn in its hover-or-focus colours.
    virtual bool IsActive() const = 0;

protected:
    CButtonST(ui::Dialog* owner, int id) : ui::Control(owner, id) {}

private:
    COLORREF restBk_ = RGB(225, 225, 225);
    COLORREF restText_ = ui::kBlack;
    COLORREF activeBk_ = RGB(229, 241, 251);
    COLORREF activeText_ = ui::kBlack;
};
