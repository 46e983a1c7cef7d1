// The Qt implementation of the plain controls.

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "QtBitmaps.h"
#include "QtColor.h"
#include "QtControls.h"
#include "QtText.h"

namespace ui {

QtPushButton::QtPushButton(Dialog* owner, QWidget* parent, int id)
    : QPushButton(parent), PushButton(owner, id) {
    // Enter belongs to the window (its accept command), never to a focused button.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

void QtPushButton::SetWindowText(const std::string& text) { setText(ToQt(text)); }

std::string QtPushButton::GetWindowText() const { return FromQt(text()); }

QtTrackbar::QtTrackbar(Dialog* owner, QWidget* parent, int id)
    : QSlider(Qt::Horizontal, parent), Trackbar(owner, id) {
    setTickPosition(QSlider::TicksBelow);
    QtTrackbar::NativeRange();
    // The user's drags and keys move the control's position.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) { MovedByUser(value); });
}

void QtTrackbar::NativeRange() {
    setRange(GetRangeMin(), GetRangeMax());
    setTickInterval(std::max(1, (GetRangeMax() - GetRangeMin()) / 10));
}

void QtTrackbar::NativePosition() {
    // QSlider schedules its repaint when the value moves, drawn with everything else the
    // notification changed.
    setValue(GetPos());
}

QtEdit::QtEdit(Dialog* owner, QWidget* parent, int id, bool readOnly)
    : QLineEdit(parent), Edit(owner, id) {
    if (readOnly) {
        // Readable as the live value it is (a disabled edit greys it to about 2:1), and still
        // closed to the user.
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
    }
}

void QtEdit::SetWindowText(const std::string& text) {
    // The same text again (a stream's value that did not change) is not set: setting it would
    // repaint the field and move its cursor for nothing.
    const QString wanted = ToQt(text);
    if (this->text() != wanted) setText(wanted);
}

std::string QtEdit::GetWindowText() const { return FromQt(text()); }

QtFrame::QtFrame(Dialog* owner, QWidget* parent, int id) : QWidget(parent), Frame(owner, id) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QtFrame::SetWindowText(const std::string& text) {
    if (title_ == text) return;
    title_ = text;
    update();
}

void QtFrame::paintEvent(QPaintEvent*) {
    const QString title = ToQt(title_);
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // The line runs through the middle of the caption's height, as group boxes do.
    const int top = title.isEmpty() ? 0 : metrics.height() / 2;
    const QRectF box = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
    painter.setPen(ToQColor(kFrameLine));
    if (title.isEmpty()) {
        painter.drawRect(box);
        return;
    }
    constexpr int kIndent = 8;
    constexpr int kGap = 3;
    const int textWidth = metrics.horizontalAdvance(title);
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
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

QtPicture::QtPicture(Dialog* owner, QWidget* parent, int id, bool notify, bool centred)
    : QWidget(parent), Picture(owner, id), notify_(notify), centred_(centred) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
}

void QtPicture::NativeBitmap() {
    // Drawn from its source when first painted: the pictures of hidden pages change with the
    // controller's state long before (if ever) they are seen.
    bitmap_ = QPixmap();
    bitmapDrawn_ = false;
    update();
}

void QtPicture::paintEvent(QPaintEvent*) {
    if (!bitmapDrawn_) {
        bitmap_ = LoadBitmap(GetBitmapId());
        bitmapDrawn_ = true;
    }
    if (bitmap_.isNull()) return;
    QPainter painter(this);
    if (!centred_) {
        painter.drawPixmap(0, 0, bitmap_);
        return;
    }
    painter.drawPixmap((width() - bitmap_.width()) / 2, (height() - bitmap_.height()) / 2, bitmap_);
}

void QtPicture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void QtPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (notify_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotifyClicked();
}

}  // namespace ui
