// The Qt implementation of the colour static.

#include <QMouseEvent>
#include <QPainter>

#include "QtColor.h"
#include "QtControls.h"
#include "QtText.h"

namespace ui {

QtColorStatic::QtColorStatic(Dialog* owner, QWidget* parent, int id, bool notify)
    : QWidget(parent), CColorStaticST(owner, id), notify_(notify) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
    if (notify) setCursor(Qt::PointingHandCursor);
}

void QtColorStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const auto background = GetBkColor()) painter.fillRect(rect(), ToQColor(*background));
    painter.setPen(ToQColor(isEnabled() ? GetTextColor() : kDisabledText));
    painter.setFont(font());
    const Qt::Alignment alignment = GetAlignment() == TextAlign::Centre
                                        ? Qt::Alignment(Qt::AlignCenter)
                                        : (Qt::AlignLeft | Qt::AlignTop);
    // drawText with a string never interprets markup.
    painter.drawText(rect(), static_cast<int>(alignment) | Qt::TextWordWrap, ToQt(GetWindowText()));
}

void QtColorStatic::mousePressEvent(QMouseEvent* event) {
    // Only a notifying static receives the mouse at all (see the constructor).
    event->accept();
}

void QtColorStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (notify_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        NotifyClicked();
}

}  // namespace ui
