// The Qt implementation of what every control takes: each control is a widget as well, made
// with it, which follows the control's state; and the widget of each kind of control.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "Dialog.h"
#include "Platform.h"
#include "QtControls.h"
#include "QtFont.h"
#include "QtWindow.h"

namespace ui {

namespace {

// Every control is a widget of the toolkit as well.
QWidget& Widget(Control& control) { return dynamic_cast<QWidget&>(control); }
const QWidget& Widget(const Control& control) { return dynamic_cast<const QWidget&>(control); }

// The widget of row's kind, with the options only its making gives it.
std::unique_ptr<Control> MakeWidget(Dialog& owner, NativeWindow& window, const ControlRow& row) {
    const bool notify = (row.flags & Notify) != 0;
    switch (row.kind) {
        case Kind::ColorStatic:
            return std::make_unique<QtColorStatic>(&owner, &window, row.id, notify);
        case Kind::Picture:
            return std::make_unique<QtPicture>(&owner, &window, row.id, notify,
                                               (row.flags & CentreImage) != 0);
        case Kind::BmpButton:
            return std::make_unique<QtBitmapButton>(&owner, &window, row.id);
        case Kind::ColorButton:
            return std::make_unique<QtColorButton>(&owner, &window, row.id);
        case Kind::PushButton:
            return std::make_unique<QtPushButton>(&owner, &window, row.id);
        case Kind::Trackbar:
            return std::make_unique<QtTrackbar>(&owner, &window, row.id);
        case Kind::Edit:
            return std::make_unique<QtEdit>(&owner, &window, row.id, (row.flags & ReadOnly) != 0);
        case Kind::SpinButtons:
            return std::make_unique<QtSpinButtons>(&owner, &window, row.id);
        case Kind::Frame:
            return std::make_unique<QtFrame>(&owner, &window, row.id);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Control> platform::MakeControl(Dialog& owner, NativeWindow& window,
                                               const ControlRow& row) {
    std::unique_ptr<Control> control = MakeWidget(owner, window, row);
    if (control == nullptr) return nullptr;
    // Hidden until shown: a child widget not hidden explicitly would appear with its window.
    // Later rows are drawn above earlier ones because Qt stacks newer siblings on top.
    Widget(*control).hide();
    return control;
}

// Every control's widget is made with the control.
void platform::MakeControls(NativeWindow&) {}

void Control::NativeEnabled() { Widget(*this).setEnabled(enabled_); }

void Control::NativeShown() { Widget(*this).setVisible(shown_); }

void Control::NativePlaced() {
    Widget(*this).setGeometry(place_.x, place_.y, place_.width, place_.height);
}

void Control::NativeFont() {
    QWidget& widget = Widget(*this);
    if (font_.pixelHeight > 0)
        widget.setFont(MakeFont(font_));
    else if (widget.testAttribute(Qt::WA_SetFont))
        widget.setFont(QFont());  // inherited from the window again
}

FontSpec Control::GetFont() const {
    const QFont& font = Widget(*this).font();
    return {font.pixelSize(), font.weight(), font.underline()};
}

void Control::UpdateWindow() {
    RedrawChangedStatics();
    Widget(*this).repaint();
}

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
