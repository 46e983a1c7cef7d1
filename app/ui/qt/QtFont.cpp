#include "QtFont.h"

#include <QStringList>
#include <algorithm>

namespace ui {

namespace {

constexpr int kDefaultPixelHeight = 12;

const QStringList& SongFamilies() {
    static const QStringList families{"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC",
                                      "WenQuanYi Micro Hei"};
    return families;
}

}  // namespace

QFont MakeFont(const FontSpec& wanted) {
    QFont font;
    font.setFamilies(SongFamilies());
    font.setPixelSize(wanted.pixelHeight > 0 ? wanted.pixelHeight : kDefaultPixelHeight);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight, 100, 900)));
    font.setUnderline(wanted.underline);
    return font;
}

QFont DefaultFont() { return MakeFont({}); }

}  // namespace ui
