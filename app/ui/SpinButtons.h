#pragma once
// An up-down control: two arrows, one above the other. It keeps no position of its own; each
// press of an arrow reports a position change to its window, -1 for up and +1 for down, which
// the window's spin table handles (MessageMap.h).

#include "Control.h"

namespace ui {

class SpinButtons : public Control {
protected:
    using Control::Control;
};

}  // namespace ui
