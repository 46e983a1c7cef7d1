#pragma once
// The colour button of the pages: its caption in one pair of colours at rest and another while
// the mouse is over it or while it has the focus. Pages mark a choice by giving one button the
// "selected" colours in both states.

#include "Color.h"
#include "OwnerDrawnButton.h"
#include "QtText.h"

class CButtonST : public ui::OwnerDrawnButton {
public:
    explicit CButtonST(ui::Dialog* owner = nullptr, int id = 0);
    ~CButtonST() override;

    /// Colours at rest (mouse elsewhere, no focus). Window thread only; shown on the next paint,
    /// at once when repaint is set.
    void SetRestColors(COLORREF background, COLORREF text, bool repaint = true);
    /// Colours while the mouse is over the button or while it has the focus.
    void SetActiveColors(COLORREF background, COLORREF text, bool repaint = true);
    /// Redraws the button with its current colours.
    void Repaint();

    COLORREF RestBackground() const { return restBk_; }
    COLORREF RestText() const { return restText_; }
    COLORREF ActiveBackground() const { return activeBk_; }
    COLORREF ActiveText() const { return activeText_; }
    /// Whether the button is drawn in its hover-or-focus colours.
    bool IsActive() const;

    void SetWindowText(const std::string& text) override { setText(ui::ToQt(text)); }
    std::string GetWindowText() const override { return ui::FromQt(text()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF restBk_ = RGB(225, 225, 225);
    COLORREF restText_ = ui::kBlack;
    COLORREF activeBk_ = RGB(229, 241, 251);
    COLORREF activeText_ = ui::kBlack;
};
