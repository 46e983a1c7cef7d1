#include "BmpButtonEx.h"

#include <QPainter>

#include "Bitmaps.h"

CBmpButtonEx::CBmpButtonEx(ui::Dialog* owner, int id) : ui::OwnerDrawnButton(owner, id) {
    // Bitmap buttons never take the focus, so Enter always reaches their window.
    setFocusPolicy(Qt::NoFocus);
}

CBmpButtonEx::~CBmpButtonEx() = default;

int CBmpButtonEx::LoadBmps(unsigned first, unsigned second, unsigned third, unsigned fourth,
                           unsigned fifth, COLORREF transparent) {
    ids_ = {first, second, third, fourth, fifth};
    bool all = true;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == 0) {
            if (i < images_.size()) images_[i] = QPixmap();
            continue;
        }
        QPixmap image = ui::LoadBitmap(ids_[i], transparent);
        all = all && !image.isNull();
        if (i < images_.size()) images_[i] = std::move(image);
    }
    update();
    return all ? 1 : 0;
}

unsigned CBmpButtonEx::LoadedBitmapId(int place) const {
    return (place >= 0 && place < static_cast<int>(ids_.size())) ? ids_[place] : 0;
}

QSize CBmpButtonEx::sizeHint() const {
    return images_[0].isNull() ? QSize(16, 16) : images_[0].size();
}

void CBmpButtonEx::paintEvent(QPaintEvent*) {
    const QPixmap* face = &images_[0];
    if (isEnabled()) {
        if (isDown() && !images_[2].isNull())
            face = &images_[2];
        else if (IsHovered() && !images_[1].isNull())
            face = &images_[1];
    }
    if (face->isNull()) return;
    QPainter painter(this);
    // A disabled button keeps its face as loaded: a menu shows its selected tab as a disabled
    // button with the selected image, which must join the white page below it unchanged.
    // A single-image button still moves a pixel while held, so a press is felt.
    const int shift = (isDown() && images_[2].isNull()) ? 1 : 0;
    painter.drawPixmap(shift, shift, *face);
}
