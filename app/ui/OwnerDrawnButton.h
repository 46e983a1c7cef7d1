#pragma once
// The base of the buttons that draw themselves: it reports clicks to the owning window and
// keeps track of the mouse being over the button, repainting when that changes.

#include <QAbstractButton>

#include "Control.h"

namespace ui {

class OwnerDrawnButton : public QAbstractButton, public Control {
public:
    OwnerDrawnButton(Dialog* owner, int id);
    ~OwnerDrawnButton() override;

protected:
    /// Whether the mouse is over the button.
    bool IsHovered() const { return hovered_; }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

}  // namespace ui
