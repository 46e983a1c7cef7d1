#include "QtBitmaps.h"

#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <tuple>

#include "ImageTable.h"

namespace ui {

namespace {

QImage Render(const ImageResource& image, int width, int height) {
    QSvgRenderer renderer{QString::fromStdString(ImagePath(image))};
    if (!renderer.isValid()) return {};
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return out;
}

void MakeTransparent(QImage& image, Color colour) {
    const QRgb key = qRgb(colour.Red(), colour.Green(), colour.Blue());
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
}

}  // namespace

QImage LoadBitmapImage(unsigned id, std::optional<Color> transparent) {
    const ImageResource* resource = FindImageResource(id);
    if (resource == nullptr) return {};
    // By id and language: the language is one a run, but tests draw both.
    static std::map<std::tuple<unsigned, texts::Language, std::optional<Color>>, QImage> cache;
    const std::tuple key{id, texts::CurrentLanguage(), transparent};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QImage image = Render(*resource, resource->width, resource->height);
    if (!image.isNull() && transparent) MakeTransparent(image, *transparent);
    cache.emplace(key, image);
    return image;
}

QPixmap LoadBitmap(unsigned id, std::optional<Color> transparent) {
    return QPixmap::fromImage(LoadBitmapImage(id, transparent));
}

QIcon LoadIcon(unsigned id) {
    const ImageResource* resource = FindImageResource(id);
    if (resource == nullptr) return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = Render(*resource, size, size);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace ui
