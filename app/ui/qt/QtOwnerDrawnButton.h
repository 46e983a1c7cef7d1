#pragma once
// The base of the Qt buttons that draw themselves: it keeps track of the mouse being over the
// button, repainting when that changes.

#include <QAbstractButton>

namespace ui {

class OwnerDrawnButton : public QAbstractButton {
public:
    explicit OwnerDrawnButton(QWidget* parent);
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
