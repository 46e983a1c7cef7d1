#include "StandardControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Bitmaps.h"
#include "Dialog.h"

namespace ui {

PushButton::PushButton(Dialog* owner, int id) : QPushButton(owner), Control(owner, id) {
    // Enter belongs to the window (its accept command), never to a focused button.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

Trackbar::Trackbar(Dialog* owner, int id) : QSlider(Qt::Horizontal, owner), Control(owner, id) {
    setTickPosition(QSlider::TicksBelow);
    SetRange(0, 100);
}

void Trackbar::SetRange(int minimum, int maximum) {
    setRange(minimum, maximum);
    setTickInterval(std::max(1, (maximum - minimum) / 10));
}

void Trackbar::SetPos(int position) {
    setValue(position);  // QSlider keeps the value inside the range
    repaint();
}

Edit::Edit(Dialog* owner, int id) : QLineEdit(owner), Control(owner, id) {}

Frame::Frame(Dialog* owner, int id) : QWidget(owner), Control(owner, id) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Frame::SetWindowText(const std::string& text) {
    title_ = ToQt(text);
    update();
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // The line runs through the middle of the caption's height, as group boxes do.
    const int top = title_.isEmpty() ? 0 : metrics.height() / 2;
    const QRectF box = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
    painter.setPen(QColor(190, 190, 190));
    if (title_.isEmpty()) {
        painter.drawRect(box);
        return;
    }
    constexpr int kIndent = 8;
    constexpr int kGap = 3;
    const int textWidth = metrics.horizontalAdvance(title_);
    const qreal gapLeft = box.left() + kIndent;
    const qreal gapRight = std::min(box.right(), gapLeft + textWidth + 2 * kGap);
    painter.drawLine(QPointF(box.left(), box.top()), QPointF(gapLeft, box.top()));
    painter.drawLine(QPointF(gapRight, box.top()), QPointF(box.right(), box.top()));
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.drawLine(box.bottomRight(), box.bottomLeft());
    painter.drawLine(box.bottomLeft(), box.topLeft());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawText(QRect(static_cast<int>(gapLeft) + kGap, 0, textWidth + kGap, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
}

Picture::Picture(Dialog* owner, int id, bool notify, bool centred)
    : QWidget(owner), Control(owner, id), notify_(notify), centred_(centred) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
}

void Picture::SetBitmap(unsigned id) {
    bitmapId_ = id;
    bitmap_ = LoadBitmap(id);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (bitmap_.isNull()) return;
    QPainter painter(this);
    if (!centred_) {
        painter.drawPixmap(0, 0, bitmap_);
        return;
    }
    painter.drawPixmap((width() - bitmap_.width()) / 2, (height() - bitmap_.height()) / 2, bitmap_);
}

void Picture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (notify_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotifyClicked();
}

}  // namespace ui
