#pragma once
// The colours of the windows: a type of the window platform's own, red, green and blue of 0..255
// each, which each platform converts to its toolkit's at its edge (the Qt implementation's
// QtColor.h, the Win32 implementation's Win32Color.h). It depends on no system header, so its
// meaning is the same whatever a file includes before it.
//
// The colours the windows use by name are all defined here, once.

#include <compare>
#include <cstdint>

namespace ui {

class Color {
public:
    /// Black.
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : red_(red), green_(green), blue_(blue) {}

    constexpr std::uint8_t Red() const { return red_; }
    constexpr std::uint8_t Green() const { return green_; }
    constexpr std::uint8_t Blue() const { return blue_; }

    /// Ordered by red, then green, then blue: colours can key a map.
    friend constexpr auto operator<=>(const Color&, const Color&) = default;

private:
    std::uint8_t red_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
};

// ---- The colours the windows use by name ----

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kPowderBlue{176, 224, 230};   ///< unselected colour buttons and labels
constexpr Color kOrangeBrown{205, 133, 63};   ///< group titles
constexpr Color kDarkRed{139, 0, 0};          ///< column headings
constexpr Color kDimGrey{105, 105, 105};      ///< menu and overview backgrounds
constexpr Color kOrange{255, 165, 0};         ///< a battery voltage near its alarm
/// The connection texts: connected (bright green); disconnected, not answering or a problem with
/// the link (red).
constexpr Color kConnectedText{127, 255, 0};
constexpr Color kLinkDownText{255, 99, 71};
/// A written value the controller confirmed (green) or has not yet confirmed (orange: not known
/// to have failed, so no red).
constexpr Color kConfirmedText{0, 128, 0};
constexpr Color kUnconfirmedText{204, 102, 0};
/// The transparent colour passed with every LoadBmps call; no image contains it.
constexpr Color kMagenta{255, 0, 255};

// The platforms' own look of the controls, the same on each.

/// A colour button at rest and while the mouse is over it or it has the focus, until a page
/// gives it colours of its own.
constexpr Color kButtonFace{225, 225, 225};
constexpr Color kButtonHighlight{229, 241, 251};
/// The text of a disabled static or frame caption, and the line of a frame.
constexpr Color kDisabledText{109, 109, 109};
constexpr Color kFrameLine{190, 190, 190};

}  // namespace ui
