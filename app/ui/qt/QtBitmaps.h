#pragma once
// The Qt implementation's images by resource id, decoded from the PNG the build rendered at
// their pixel size. Window thread only: the decoded images are cached for the life of the
// process.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>

#include "Color.h"

namespace ui {

/// The image of id at its size, pixels of exactly the colour transparent made see-through; a
/// null image for id 0 or an id the application has no image for.
QImage LoadBitmapImage(unsigned id, std::optional<Color> transparent = std::nullopt);

/// LoadBitmapImage as a pixmap for drawing (a shared copy of the one kept).
QPixmap LoadBitmap(unsigned id, std::optional<Color> transparent = std::nullopt);

/// The application icon of id at the usual icon sizes; an empty icon for an unknown id.
QIcon LoadIcon(unsigned id);

}  // namespace ui
