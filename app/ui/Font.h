#pragma once
// Fonts of the windows. Every font is the Song face the pages ask for ("宋体", SimSun), with
// the CJK faces that the install script brings as fallbacks: asking for SimSun alone would give a
// Latin serif face with no Chinese glyphs on Linux.

namespace ui {

/// A font as the pages describe it. pixelHeight 0 means "the window's default font".
struct FontSpec {
    int pixelHeight = 0;     ///< character height, pixels
    int weight = 400;        ///< 100..900, 400 regular, 700 bold, 800 extra bold
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

}  // namespace ui
