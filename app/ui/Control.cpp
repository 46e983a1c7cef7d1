// What every platform shares of a control: its reports to its window.

#include "Control.h"

#include "Dialog.h"

namespace ui {

void Control::NotifyClicked() {
    if (owner_ != nullptr) owner_->OnCommand(id_);
}

void Control::NotifyDelta(int delta) {
    if (owner_ != nullptr) owner_->OnSpinDelta(id_, delta);
}

}  // namespace ui
