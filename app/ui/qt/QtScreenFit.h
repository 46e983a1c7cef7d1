#pragma once
// A top-level window kept within its screen's work area when Qt's scale of that screen (its
// DPI, QT_SCALE_FACTOR) would make it larger: the window then takes the largest image set's scale
// at which it fits (FitScale), as the Win32 window does, through a factor on that screen's scale.

class QWidget;

namespace ui {

/// Decides window's scale now (it is being shown), and again when it moves to another screen or
/// a screen's work area changes. Once per window; window thread.
void KeepOnScreen(QWidget& window);

}  // namespace ui
