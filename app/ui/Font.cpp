#include "Font.h"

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

QFont MakeFont(const FontSpec& spec) {
    QFont font;
    font.setFamilies(SongFamilies());
    font.setPixelSize(spec.pixelHeight > 0 ? spec.pixelHeight : kDefaultPixelHeight);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
    font.setUnderline(spec.underline);
    return font;
}

QFont DefaultFont() { return MakeFont({}); }

}  // namespace ui
