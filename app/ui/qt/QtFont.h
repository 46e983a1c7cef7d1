#pragma once
// The Qt implementation's fonts: the Song face with its fallbacks.

#include <QFont>

#include "Font.h"

namespace ui {

/// The Song face with its fallbacks, at the size and weight asked for.
QFont MakeFont(const FontSpec& wanted);

/// The font of controls that are given none: the Song face at 12 pixels.
QFont DefaultFont();

}  // namespace ui
