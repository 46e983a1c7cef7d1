#pragma once
// A push button drawn from bitmaps: the first image at rest, the second while the mouse is over
// it, the third while it is held down. Disabled, it shows the first image as it is and takes no
// clicks. A selected look is shown by loading the selected image alone as the first image.

#include <array>

#include "Color.h"
#include "Control.h"

class CBmpButtonEx : public ui::Control {
public:
    /// Replaces the whole image set with the bitmaps of five resource ids (0: no image for that
    /// place; the fourth and fifth are not drawn); pixels of exactly the colour transparent are
    /// see-through. Returns 1 when every non-zero id named an image, else 0 (unknown ids draw
    /// nothing). Window thread only.
    int LoadBmps(unsigned first, unsigned second, unsigned third, unsigned fourth, unsigned fifth,
                 ui::Color transparent);

    /// The resource id last loaded into place 0..4, 0 for none.
    unsigned LoadedBitmapId(int place) const;

    /// The images of a button, by place.
    using ImageIds = std::array<unsigned, 5>;

protected:
    CBmpButtonEx(ui::Dialog* owner, int id) : ui::Control(owner, id) {}
    /// The platform loads the faces of ids and draws the button again; returns whether every
    /// non-zero id named an image.
    virtual bool LoadFaces(const ImageIds& ids, ui::Color transparent) = 0;

private:
    ImageIds ids_{};
};
