#pragma once
// The application's images by their numeric resource ids. Each is an SVG drawn by the art
// scripts at build time, rendered to PNG at the pixel size given here and compiled into the
// program. An image with words is drawn once per language; one without is shared by every
// language.

#include <span>
#include <string>

#include "Language.h"

enum class Words : bool { None, Drawn };

struct ImageResource {
    unsigned id;       ///< resource id used by the windows (LoadBmps, pictures, the icon)
    const char* name;  ///< the SVG source's name, without its folder and ".svg"
    int width;         ///< pixels
    int height;        ///< pixels
    Words words;       ///< whether words are drawn into it (then one image per language)
};

/// Every image of the application, in id order. Safe to call from any thread.
std::span<const ImageResource> ImageResources();

/// The image of one id, or null when the application has none.
const ImageResource* FindImageResource(unsigned id);

/// The folder of a language's images with words: "zh", "en".
const char* ImageLanguageFolder(texts::Language language);

/// Where an image's PNG is among the Qt resources: ":/res/<name>.png" when it is shared,
/// ":/res/<language folder>/<name>.png" when it has words.
std::string ImagePath(const ImageResource& image,
                      texts::Language language = texts::CurrentLanguage());

/// The Win32 resource (RCDATA) of an image in a set of the PNG sets (0, 1, 2: 100, 150, 200 %):
/// set * 1000 + id for a shared image; for one with words, (language + 1) * 10000 on top, the
/// languages counted in the order of texts::Language.
unsigned ImageResourceNumber(const ImageResource& image, int set,
                             texts::Language language = texts::CurrentLanguage());
