// The state of the colour static, the colour button and the bitmap button, which every window
// platform draws from. A static is redrawn only when what it shows changes: the pages set the
// same colours and texts again with every notification of a stream.

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"

void CColorStaticST::SetTextColor(ui::Color colour) {
    if (text_ == colour) return;
    text_ = colour;
    Redraw();
}

void CColorStaticST::SetBkColor(ui::Color colour) {
    if (bk_ == colour) return;
    bk_ = colour;
    Redraw();
}

void CColorStaticST::SetAlignment(ui::TextAlign alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Redraw();
}

void CColorStaticST::SetWindowText(const std::string& text) {
    if (caption_ == text) return;
    caption_ = text;
    Redraw();
}

void CButtonST::SetRestColors(ui::Color background, ui::Color text, bool repaint) {
    restBk_ = background;
    restText_ = text;
    if (repaint) Repaint();
}

void CButtonST::SetActiveColors(ui::Color background, ui::Color text, bool repaint) {
    activeBk_ = background;
    activeText_ = text;
    if (repaint) Repaint();
}

int CBmpButtonEx::LoadBmps(unsigned first, unsigned second, unsigned third, unsigned fourth,
                           unsigned fifth, ui::Color transparent) {
    ids_ = {first, second, third, fourth, fifth};
    return LoadFaces(ids_, transparent) ? 1 : 0;
}

unsigned CBmpButtonEx::LoadedBitmapId(int place) const {
    return (place >= 0 && place < static_cast<int>(ids_.size())) ? ids_[place] : 0;
}
