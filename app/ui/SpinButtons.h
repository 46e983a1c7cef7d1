#pragma once
// An up-down control: two arrows, one above the other. It keeps no position of its own; each
// press of an arrow reports a position change to its window, -1 for up and +1 for down.

#include <QWidget>

#include "Control.h"

namespace ui {

class SpinButtons : public QWidget, public Control {
public:
    SpinButtons(Dialog* owner, int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Arrow { None, Up, Down };
    Arrow ArrowAt(int y) const;
    Arrow pressed_ = Arrow::None;
};

}  // namespace ui
