#include "QtBitmaps.h"

#include <QDir>
#include <QIconEngine>
#include <QPainter>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "ImageTable.h"

namespace ui {

namespace {

// A rendered PNG of the resources, in the format the window paints fastest; null when it is
// missing, does not decode or is not the size the table gives.
QImage Decode(const QString& path, int width, int height) {
    QImage image(path);
    if (image.isNull() || image.width() != width || image.height() != height) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

// The sizes the build rendered the icon at (":/res/icon-SIZE.png"), smallest first.
const std::vector<int>& IconSizesRendered() {
    static const std::vector<int> sizes = [] {
        std::vector<int> found;
        const QStringList names =
            QDir(QStringLiteral(":/res")).entryList({QStringLiteral("icon-*.png")}, QDir::Files);
        for (const QString& name : names) {
            bool number = false;
            const int size = name.mid(5, name.size() - 9).toInt(&number);
            if (number && size > 0) found.push_back(size);
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return sizes;
}

// The application icon at the sizes the build rendered, each decoded
// when asked for and not kept: the window system copies the icon when a window gets it, and
// nothing draws it after that, so its 350 kB of pixels need not stay in memory.
class IconSizes final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new IconSizes; }
    QString key() const override { return QStringLiteral("orvel-icon-sizes"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : IconSizesRendered()) sizes.append(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(Nearest(size), std::min(size.width(), size.height()));
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int nearest = Nearest(size);
        QPixmap pixmap = QPixmap::fromImage(
            Decode(QStringLiteral(":/res/icon-%1.png").arg(nearest), nearest, nearest));
        const int side = std::min(size.width(), size.height());
        if (pixmap.isNull() || side >= nearest || side <= 0) return pixmap;
        return pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The smallest rendered size that covers size, or the largest.
    static int Nearest(const QSize& size) {
        const int side = std::max(size.width(), size.height());
        for (int rendered : IconSizesRendered())
            if (rendered >= side) return rendered;
        return IconSizesRendered().back();
    }
};

}  // namespace

QPixmap LoadBitmap(unsigned id, std::optional<Color> transparent) {
    const ImageResource* resource = FindImageResource(id);
    if (resource == nullptr) return {};
    // By id and language: the language is one a run, but tests draw both. The pixmaps are kept
    // and handed out as shared copies, so an image shown by several controls, or again after a
    // page is shown anew, is decoded and held once.
    static std::map<std::tuple<unsigned, texts::Language, std::optional<Color>>, QPixmap> cache;
    const std::tuple key{id, texts::CurrentLanguage(), transparent};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QImage image =
        Decode(QString::fromStdString(ImagePath(*resource)), resource->width, resource->height);
    if (!image.isNull() && transparent) MakeTransparent(image, *transparent);
    return cache.emplace(key, QPixmap::fromImage(std::move(image))).first->second;
}

QImage LoadBitmapImage(unsigned id, std::optional<Color> transparent) {
    return LoadBitmap(id, transparent).toImage();
}

QIcon LoadIcon(unsigned id) {
    if (FindImageResource(id) == nullptr || IconSizesRendered().empty()) return {};
    return QIcon(new IconSizes);
}

}  // namespace ui
