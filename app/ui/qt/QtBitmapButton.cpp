// The Qt implementation of the bitmap button.

#include <QPainter>

#include "QtBitmaps.h"
#include "QtControls.h"

namespace ui {

QtBitmapButton::QtBitmapButton(Dialog* owner, QWidget* parent, int id)
    : OwnerDrawnButton(parent), CBmpButtonEx(owner, id) {
    // Bitmap buttons never take the focus, so Enter always reaches their window.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

bool QtBitmapButton::LoadFaces(const ImageIds& ids, COLORREF transparent) {
    bool all = true;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) {
            if (i < images_.size()) images_[i] = QPixmap();
            continue;
        }
        QPixmap image = LoadBitmap(ids[i], transparent);
        all = all && !image.isNull();
        if (i < images_.size()) images_[i] = std::move(image);
    }
    update();
    return all;
}

QSize QtBitmapButton::sizeHint() const {
    return images_[0].isNull() ? QSize(16, 16) : images_[0].size();
}

void QtBitmapButton::paintEvent(QPaintEvent*) {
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

}  // namespace ui
