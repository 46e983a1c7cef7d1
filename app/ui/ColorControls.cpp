// The state of the colour static, the colour button and the bitmap button, which every window
// platform draws from.

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"

void CColorStaticST::SetTextColor(COLORREF colour) {
    text_ = colour;
    Redraw();
}

void CColorStaticST::SetBkColor(COLORREF colour) {
    bk_ = colour;
    Redraw();
}

void CColorStaticST::SetAlignment(ui::TextAlign alignment) {
    alignment_ = alignment;
    Redraw();
}

void CColorStaticST::SetWindowText(const std::string& text) {
    caption_ = text;
    Redraw();
}

void CButtonST::SetRestColors(COLORREF background, COLORREF text, bool repaint) {
    restBk_ = background;
    restText_ = text;
    if (repaint) Repaint();
}

void CButtonST::SetActiveColors(COLORREF background, COLORREF text, bool repaint) {
    activeBk_ = background;
    activeText_ = text;
    if (repaint) Repaint();
}

int CBmpButtonEx::LoadBmps(unsigned first, unsigned second, unsigned third, unsigned fourth,
                           unsigned fifth, COLORREF transparent) {
    ids_ = {first, second, third, fourth, fifth};
    return LoadFaces(ids_, transparent) ? 1 : 0;
}

unsigned CBmpButtonEx::LoadedBitmapId(int place) const {
    return (place >= 0 && place < static_cast<int>(ids_.size())) ? ids_[place] : 0;
}
