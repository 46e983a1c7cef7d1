#pragma once
// What the layout-fit test asks of the window platform: a window laid out at a display scale,
// and a text measured in a control's own font as the platform draws it, against the control's
// own size. Device pixels throughout. Each window platform's test support implements it
// (qt/QtTextFit.cpp, win32/Win32TextFit.cpp).

#include <string>

namespace ui {
class Control;
class Dialog;
}  // namespace ui

namespace gui_test {

/// Lays the top-level window and its pages out at scale (1.0, 1.5, 2.0 device pixels per layout
/// pixel) as a monitor of that scale does, whatever the test machine's display is.
void LayOutAtScale(ui::Dialog& window, double scale);

/// A control's client area, in device pixels.
struct Room {
    int width = 0;
    int height = 0;
};
Room RoomOf(const ui::Control& control);

/// A text in a control's font, in device pixels: its extent on one line, and its height when
/// wrapped at wrapWidth at word breaks as a multi-line static wraps it.
struct TextExtent {
    int width = 0;
    /// The font's line: ascent and descent.
    int lineHeight = 0;
    /// From the line's top to the highest and the lowest pixel of the text's glyphs: what a
    /// one-line control must hold (a CJK font's line is mostly empty above and below them).
    int inkTop = 0;
    int inkBottom = 0;
    int wrappedHeight = 0;
};
TextExtent MeasureText(const ui::Control& control, const std::string& text, int wrapWidth);

}  // namespace gui_test
