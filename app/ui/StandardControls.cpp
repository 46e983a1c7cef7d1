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

Frame::Frame(Dialog* owner, int id) : QGroupBox(owner), Control(owner, id) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Picture::Picture(Dialog* owner, int id, bool notify)
    : QWidget(owner), Control(owner, id), notify_(notify) {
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
    painter.drawPixmap(0, 0, bitmap_);
}

void Picture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (notify_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotifyClicked();
}

}  // namespace ui
