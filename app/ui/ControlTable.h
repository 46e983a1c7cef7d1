#pragma once
// A window's controls as data: one row per control, read like the layout tables of the pages.
//
//     constexpr ui::FontSpec kTitleFont{14, 800};
//     const ui::ControlRow CRtnDlg::kControls[] = {
//         {1191, ui::Kind::Frame,       {10, 10, 200, 100}},
//         {1193, ui::Kind::ColorStatic, {20, 20, 80, 20}, texts::TextId::ReturnTitle,
//          ui::kOrangeBrown, kTitleFont, 0, ui::kWhite},
//         {1195, ui::Kind::Edit,        {120, 50, 50, 20}},
//         {1198, ui::Kind::Frame,       {10, 120, 200, 210}, {}, {}, {}, ui::Hidden},
//     };
//
// Later rows are drawn above earlier ones, so a panel that sits behind other controls comes first.
// A row names its text; the text itself, in the language of the run, is taken when the window is
// made.

#include <optional>

#include "Color.h"
#include "Font.h"
#include "TextIds.h"

namespace ui {

enum class Kind {
    ColorStatic,  ///< CColorStaticST: text on a coloured background
    Picture,      ///< Picture: one bitmap by resource id
    BmpButton,    ///< CBmpButtonEx: a button drawn from bitmaps
    ColorButton,  ///< CButtonST: a caption in rest and hover-or-focus colours
    PushButton,   ///< PushButton: a plain button with a caption
    Trackbar,     ///< Trackbar: a horizontal slider with a range and a position
    Edit,         ///< Edit: one line of text
    SpinButtons,  ///< SpinButtons: up and down arrows reporting -1 and +1
    Frame,        ///< Frame: a group box with an optional caption
};

/// Place in pixels relative to the owning window.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A point in pixels, or the distance between two.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
};

/// Row flags, or-ed together.
enum Flag : unsigned {
    Hidden = 1u << 0,    ///< created hidden
    Disabled = 1u << 1,  ///< created disabled
    Notify = 1u << 2,    ///< a static or picture that reports clicks to its window
    CentreImage = 1u << 3,  ///< a picture that centres its bitmap, clipping one larger than itself
    ReadOnly = 1u << 4,  ///< an edit that only displays: dark text, no caret, no focus
};

struct ControlRow {
    int id;
    Kind kind;
    Rect place;
    std::optional<texts::TextId> text = {};   ///< caption, window text or frame title; none: empty
    std::optional<ui::Color> textColor = {};  ///< statics: text colour; colour buttons: rest text
    FontSpec font = {};                     ///< pixelHeight 0: the default font
    unsigned flags = 0;
    std::optional<ui::Color> bkColor = {};  ///< statics: background; colour buttons: rest background
};

}  // namespace ui
