#include "ColorStaticST.h"

#include <QMouseEvent>
#include <QPainter>

#include "Dialog.h"
#include "QtColor.h"
#include "QtText.h"

namespace {
constexpr COLORREF kDisabledText = RGB(109, 109, 109);
}

CColorStaticST::CColorStaticST(ui::Dialog* owner, int id, bool notify)
    : QWidget(owner), ui::Control(owner, id), notify_(notify) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
    if (notify) setCursor(Qt::PointingHandCursor);
}

CColorStaticST::~CColorStaticST() = default;

void CColorStaticST::SetTextColor(COLORREF colour) {
    text_ = colour;
    update();
}

void CColorStaticST::SetBkColor(COLORREF colour) {
    bk_ = colour;
    update();
}

void CColorStaticST::SetAlignment(ui::TextAlign alignment) {
    alignment_ = alignment == ui::TextAlign::Centre ? Qt::Alignment(Qt::AlignCenter)
                                                     : (Qt::AlignLeft | Qt::AlignTop);
    update();
}

void CColorStaticST::SetWindowText(const std::string& text) {
    caption_ = text;
    update();
}

void CColorStaticST::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bk_) painter.fillRect(rect(), ui::ToQColor(*bk_));
    painter.setPen(ui::ToQColor(isEnabled() ? text_ : kDisabledText));
    painter.setFont(font());
    // drawText with a string never interprets markup.
    painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextWordWrap, ui::ToQt(caption_));
}

void CColorStaticST::mousePressEvent(QMouseEvent* event) {
    // Only a notifying static receives the mouse at all (see the constructor).
    event->accept();
}

void CColorStaticST::mouseReleaseEvent(QMouseEvent* event) {
    if (notify_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotifyClicked();
}
