// The Qt implementation of what every control takes: each control is a widget as well.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "Dialog.h"

namespace ui {

namespace {

// Every control is a widget of the toolkit as well.
QWidget& Widget(Control& control) { return dynamic_cast<QWidget&>(control); }
const QWidget& Widget(const Control& control) { return dynamic_cast<const QWidget&>(control); }

}  // namespace

void Control::EnableWindow(bool enable) { Widget(*this).setEnabled(enable); }

bool Control::IsWindowEnabled() const { return Widget(*this).isEnabled(); }

void Control::ShowWindow(bool show) { Widget(*this).setVisible(show); }

bool Control::IsWindowVisible() const { return !Widget(*this).isHidden(); }

void Control::MoveWindow(const Rect& place) {
    Widget(*this).setGeometry(place.x, place.y, place.width, place.height);
}

Rect Control::GetWindowRect() const {
    const QRect r = Widget(*this).geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

FontSpec Control::GetFont() const {
    const QFont& font = Widget(*this).font();
    return {font.pixelSize(), font.weight(), font.underline()};
}

void Control::UpdateWindow() { Widget(*this).repaint(); }

void Control::Click() {
    QWidget& widget = Widget(*this);
    if (!widget.isVisible()) return;
    // The mouse reaches what is under it at that point: a control that lets clicks through
    // hands them to the window beneath, as it does the user's.
    QWidget* window = widget.window();
    const QPoint inWindow = widget.mapTo(window, widget.rect().center());
    QWidget* target = window->childAt(inWindow);
    if (target == nullptr) target = window;
    const QPointF at = target->mapFrom(window, inWindow);
    const QPointF global = window->mapToGlobal(QPointF(inWindow));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // A disabled widget drops both, as it does the mouse's own.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace ui
