// The state of the trackbar and the picture, which every window platform's native controls
// follow.

#include "StandardControls.h"

#include <algorithm>

namespace ui {

void Trackbar::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
    NativeRange();
}

void Trackbar::SetPos(int position) {
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_) return;
    position_ = position;
    NativePosition();
}

void Picture::SetBitmap(unsigned id) {
    bitmapId_ = id;
    NativeBitmap();
}

}  // namespace ui
