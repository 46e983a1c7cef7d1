#include "OwnerDrawnButton.h"

#include "Dialog.h"

namespace ui {

OwnerDrawnButton::OwnerDrawnButton(Dialog* owner, int id) : QAbstractButton(owner), Control(owner, id) {
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyClicked(); });
}

OwnerDrawnButton::~OwnerDrawnButton() = default;

void OwnerDrawnButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void OwnerDrawnButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace ui
