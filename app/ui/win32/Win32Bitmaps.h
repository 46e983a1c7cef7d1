#pragma once
// The Win32 implementation's images by resource id: PNG sets rendered from the SVG sources at
// build time for 100 %, 150 % and 200 % display scales, compiled into the program's resources
// (resource id = set * 1000 + image id, RCDATA) and decoded with the Windows Imaging Component.
// Window thread only: the decoded images are cached for the life of the process.

#include <optional>

#include "Win32Api.h"

namespace ui::win32 {

/// A decoded image: a 32-bit top-down DIB section with premultiplied alpha, device pixels.
struct Bitmap {
    HBITMAP handle = nullptr;
    int width = 0;
    int height = 0;
};

/// The image of id for a display scale (1.0, 1.5, 2.0; others take the next larger set), its
/// pixels of exactly the colour transparent made see-through; null for id 0 or an id the
/// program has no image for.
const Bitmap* LoadBitmap(unsigned id, double scale, std::optional<COLORREF> transparent = {});

/// The size in device pixels that image id is drawn at on a display of scale, {0, 0} for an
/// unknown id.
SIZE DrawnSize(unsigned id, double scale);

/// Draws bitmap at (x, y) of dc, at width x height device pixels, blending its alpha.
void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y, int width, int height);

/// The program's icon of id (its ICON resource) at the system's large or small icon size;
/// null when there is none.
HICON LoadIcon(unsigned id, bool small);

}  // namespace ui::win32
