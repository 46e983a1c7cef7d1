// The Qt implementation of the up-down control.

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "QtControls.h"

namespace ui {

QtSpinButtons::QtSpinButtons(Dialog* owner, QWidget* parent, int id)
    : QWidget(parent), SpinButtons(owner, id) {}

QtSpinButtons::Arrow QtSpinButtons::ArrowAt(int y) const {
    if (y < 0 || y >= height()) return Arrow::None;
    return y < height() / 2 ? Arrow::Up : Arrow::Down;
}

void QtSpinButtons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const Arrow arrow = i == 0 ? Arrow::Up : Arrow::Down;
        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = halves[i];
        bevel.state |= (pressed_ == arrow) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &bevel, &painter, this);
        QStyleOption glyph;
        glyph.initFrom(this);
        glyph.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &glyph, &painter, this);
    }
}

void QtSpinButtons::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    pressed_ = ArrowAt(event->position().toPoint().y());
    update();
    if (pressed_ != Arrow::None) NotifyDelta(pressed_ == Arrow::Up ? -1 : +1);
}

void QtSpinButtons::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    pressed_ = Arrow::None;
    update();
}

}  // namespace ui
