#include "ButtonST.h"

#include <QPainter>

#include "QtColor.h"

CButtonST::CButtonST(ui::Dialog* owner, int id) : ui::OwnerDrawnButton(owner, id) {
    // Focus by click only: a window that is shown does not light up its first colour button.
    setFocusPolicy(Qt::ClickFocus);
}

CButtonST::~CButtonST() = default;

void CButtonST::SetRestColors(COLORREF background, COLORREF text, bool repaint) {
    restBk_ = background;
    restText_ = text;
    if (repaint) Repaint();
}

void CButtonST::SetActiveColors(COLORREF background, COLORREF text, bool repaint) {
    activeBk_ = background;
    activeText_ = text;
    if (repaint) Repaint();
}

void CButtonST::Repaint() { update(); }

bool CButtonST::IsActive() const { return isEnabled() && (IsHovered() || hasFocus()); }

void CButtonST::paintEvent(QPaintEvent*) {
    const bool active = IsActive();
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), ui::ToQColor(active ? activeBk_ : restBk_));
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawRect(box);
    if (isDown()) {
        painter.setPen(QColor(0, 0, 0, 60));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    QColor text = ui::ToQColor(active ? activeText_ : restText_);
    if (!isEnabled()) text.setAlpha(110);
    painter.setPen(text);
    painter.setFont(font());
    const int shift = isDown() ? 1 : 0;
    painter.drawText(rect().translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, this->text());
}
