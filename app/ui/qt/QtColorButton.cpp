// The Qt implementation of the colour button.

#include <QPainter>

#include "QtColor.h"
#include "QtControls.h"
#include "QtText.h"

namespace ui {

QtColorButton::QtColorButton(Dialog* owner, QWidget* parent, int id)
    : OwnerDrawnButton(parent), CButtonST(owner, id) {
    // Focus by click only: a window that is shown does not light up its first colour button.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

void QtColorButton::SetWindowText(const std::string& text) { setText(ToQt(text)); }

std::string QtColorButton::GetWindowText() const { return FromQt(text()); }

bool QtColorButton::IsActive() const { return isEnabled() && (IsHovered() || hasFocus()); }

void QtColorButton::paintEvent(QPaintEvent*) {
    const bool active = IsActive();
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), ToQColor(active ? ActiveBackground() : RestBackground()));
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawRect(box);
    if (isDown()) {
        painter.setPen(QColor(0, 0, 0, 60));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    QColor text = ToQColor(active ? ActiveText() : RestText());
    if (!isEnabled()) text.setAlpha(110);
    painter.setPen(text);
    painter.setFont(font());
    const int shift = isDown() ? 1 : 0;
    painter.drawText(rect().translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, this->text());
}

}  // namespace ui
