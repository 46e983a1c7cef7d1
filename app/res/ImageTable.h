#pragma once
// The application's images by their numeric resource ids. Each is an SVG source compiled into
// the program as a Qt resource and drawn at the pixel size given here.

#include <span>

struct ImageResource {
    unsigned id;       ///< resource id used by the windows (LoadBmps, pictures, the icon)
    const char* path;  ///< Qt resource path of the SVG source
    int width;         ///< pixels
    int height;        ///< pixels
};

/// Every image of the application, in id order. Safe to call from any thread.
std::span<const ImageResource> ImageResources();

/// The image of one id, or null when the application has none.
const ImageResource* FindImageResource(unsigned id);
