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
    void SetRestColors(ui::Color background, ui::Color text, bool repaint = true);
    /// Colours while the mouse is over the button or while it has the focus.
    void SetActiveColors(ui::Color background, ui::Color text, bool repaint = true);
    /// Redraws the button with its current colours.
    virtual void Repaint() = 0;

    ui::Color RestBackground() const { return restBk_; }
    ui::Color RestText() const { return restText_; }
    ui::Color ActiveBackground() const { return activeBk_; }
    ui::Color ActiveText() const { return activeText_; }
    /// Whether the button is drawn in its hover-or-focus colours.
    virtual bool IsActive() const = 0;

protected:
    CButtonST(ui::Dialog* owner, int id) : ui::Control(owner, id) {}

private:
    ui::Color restBk_ = ui::kButtonFace;
    ui::Color restText_ = ui::kBlack;
    ui::Color activeBk_ = ui::kButtonHighlight;
    ui::Color activeText_ = ui::kBlack;
};
