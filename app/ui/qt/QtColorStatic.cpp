// The Qt implementation of the colour static.

#include <QAbstractEventDispatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "QtColor.h"
#include "QtControls.h"
#include "QtText.h"

namespace ui {

namespace {

// The statics that changed are updated as each round of the thread's loop begins, before it
// waits or handles what waits (paints among it), in whichever loop runs: a modal one, a message
// box's, one that waits for the reader, one that only handles what is there. Connected once per
// event dispatcher, i.e. per application object.
void RedrawChangedEachRound() {
    thread_local QPointer<QAbstractEventDispatcher> connected;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || connected == dispatcher) return;
    connected = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     &RedrawChangedStatics);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
                     &RedrawChangedStatics);
}

}  // namespace

QtColorStatic::QtColorStatic(Dialog* owner, QWidget* parent, int id, bool notify)
    : QWidget(parent), CColorStaticST(owner, id), notify_(notify) {
    RedrawChangedEachRound();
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
