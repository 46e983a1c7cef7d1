// What every platform shares of a control: its state, which its native control follows once the
// platform has made it, and its reports to its window.

#include "Control.h"

#include "Dialog.h"

namespace ui {

void Control::EnableWindow(bool enable) {
    if (enabled_ == enable) return;
    enabled_ = enable;
    NativeEnabled();
}

void Control::ShowWindow(bool show) {
    if (shown_ == show) return;
    shown_ = show;
    NativeShown();
}

void Control::MoveWindow(const Rect& place) {
    place_ = place;
    NativePlaced();
}

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    NativeFont();
}

void Control::NotifyClicked() {
    if (owner_ != nullptr) owner_->OnCommand(id_);
}

void Control::NotifyDelta(int delta) {
    if (owner_ != nullptr) owner_->OnSpinDelta(id_, delta);
}

}  // namespace ui
