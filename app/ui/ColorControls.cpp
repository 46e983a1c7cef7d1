// The state of the colour static, the colour button and the bitmap button, which every window
// platform draws from. A static is redrawn only when what it shows changes: the pages set the
// same colours and texts again with every notification of a stream.

#include <algorithm>
#include <vector>

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"

namespace {

// The statics set since RedrawChangedStatics last ran, in the order of their first change.
thread_local std::vector<CColorStaticST*> changedStatics;

}  // namespace

namespace ui {

void RedrawChangedStatics() {
    // Taken off the list first: whatever a redraw might set waits for the next call.
    std::vector<CColorStaticST*> changed;
    changed.swap(changedStatics);
    for (CColorStaticST* control : changed) {
        control->waiting_ = false;
        if (control->look_ == control->drawn_) continue;
        control->drawn_ = control->look_;
        control->Redraw();
    }
    // The list keeps its storage: the next frame's changes need no allocation.
    changed.clear();
    if (changedStatics.empty()) changedStatics.swap(changed);
}

}  // namespace ui

CColorStaticST::~CColorStaticST() {
    if (waiting_) std::erase(changedStatics, this);
}

void CColorStaticST::Changed() {
    if (waiting_) return;
    waiting_ = true;
    changedStatics.push_back(this);
}

void CColorStaticST::SetTextColor(ui::Color colour) {
    if (look_.text == colour) return;
    look_.text = colour;
    Changed();
}

void CColorStaticST::SetBkColor(ui::Color colour) {
    if (look_.bk == colour) return;
    look_.bk = colour;
    Changed();
}

void CColorStaticST::SetAlignment(ui::TextAlign alignment) {
    if (look_.alignment == alignment) return;
    look_.alignment = alignment;
    Changed();
}

void CColorStaticST::SetWindowText(const std::string& text) {
    if (look_.caption == text) return;
    look_.caption = text;
    Changed();
}

void CButtonST::SetRestColors(ui::Color background, ui::Color text, bool repaint) {
    if (restBk_ == background && restText_ == text) return;
    restBk_ = background;
    restText_ = text;
    if (repaint) Repaint();
}

void CButtonST::SetActiveColors(ui::Color background, ui::Color text, bool repaint) {
    if (activeBk_ == background && activeText_ == text) return;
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
