// The Qt implementation of the bitmap button.

#include <QPainter>

#include "ImageTable.h"
#include "QtBitmaps.h"
#include "QtControls.h"

namespace ui {

QtBitmapButton::QtBitmapButton(Dialog* owner, QWidget* parent, int id)
    : OwnerDrawnButton(parent), CBmpButtonEx(owner, id) {
    // Bitmap buttons never take the focus, so Enter always reaches their window.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

bool QtBitmapButton::LoadFaces(const ImageIds& ids, Color transparent) {
    // The faces are drawn from their sources when first needed (most buttons of hidden pages
    // never are); whether each id names an image is known now.
    transparent_ = transparent;
    bool all = true;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        all = all && (ids[i] == 0 || FindImageResource(ids[i]) != nullptr);
        if (i < faces_.size()) faces_[i] = Face{ids[i], QPixmap(), ids[i] == 0};
    }
    update();
    return all;
}

const QPixmap& QtBitmapButton::Image(std::size_t place) const {
    Face& face = faces_[place];
    if (!face.drawn) {
        face.image = LoadBitmap(face.id, transparent_);
        face.drawn = true;
    }
    return face.image;
}

QSize QtBitmapButton::sizeHint() const {
    return Image(0).isNull() ? QSize(16, 16) : Image(0).size();
}

void QtBitmapButton::paintEvent(QPaintEvent*) {
    const QPixmap* face = &Image(0);
    if (isEnabled()) {
        if (isDown() && !Image(2).isNull())
            face = &Image(2);
        else if (IsHovered() && !Image(1).isNull())
            face = &Image(1);
    }
    if (face->isNull()) return;
    QPainter painter(this);
    // A disabled button keeps its face as loaded: a menu shows its selected tab as a disabled
    // button with the selected image, which must join the white page below it unchanged.
    // A single-image button still moves a pixel while held, so a press is felt.
    const int shift = (isDown() && Image(2).isNull()) ? 1 : 0;
    painter.drawPixmap(shift, shift, *face);
}

}  // namespace ui
