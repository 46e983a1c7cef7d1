// The window tests' platform support on Qt.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "Control.h"
#include "Dialog.h"
#include "QtColor.h"
#include "QtControl.h"
#include "QtTestSupport.h"
#include "QtWindow.h"
#include "WindowTesting.h"

namespace gui_test {

QImage Painted(const QWidget& widget) {
    const QWidget* window = widget.window();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The point is mapped first because the grabbed image covers the whole window. Every call grabs
// the window afresh, so a test reading many points should call Painted once.
ui::Color PaintedColour(const QWidget& widget, QPoint p) {
    const QPoint inWindow = widget.mapTo(widget.window(), p);
    return ui::FromQColor(Painted(widget).pixelColor(inWindow));
}

// Events are processed between checks of the condition; false means the deadline passed with it
// still unmet.
bool WaitUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kDeadlineMs);
}

// Unlike a plain sleep, this keeps the event loop running, so timers and repaints go on.
void Pause(int ms) { QTest::qWait(ms); }

// Delivers what is already posted without running the event loop, so timers do not fire here.
void DispatchPending() { QCoreApplication::sendPostedEvents(); }

::testing::AssertionResult ShowOnScreen(ui::Dialog& window) {
    window.MakeNativeControls();
    window.Native().show();
    // show() only requests the window; exposure arrives later through events.
    if (!QTest::qWaitForWindowExposed(&window.Native()))
        return ::testing::AssertionFailure() << "the window was never exposed";
    return ::testing::AssertionSuccess();
}

// Qt still counts a minimised window as visible, hence the second test.
bool IsOnScreen(const ui::Dialog& window) {
    return window.Native().isVisible() && !window.Native().isMinimized();
}

bool IsMinimized(const ui::Dialog& window) { return window.Native().isMinimized(); }

bool IsActive(const ui::Dialog& window) { return window.Native().window()->isActiveWindow(); }

// A fixed size is an equal minimum and maximum; a difference in width or height alone counts as
// resizable.
bool UserCanResize(const ui::Dialog& window) {
    return window.Native().minimumSize() != window.Native().maximumSize();
}

bool HasSystemFrame(const ui::Dialog& window) {
    return !(window.Native().windowFlags() & Qt::FramelessWindowHint);
}

ui::Color PaintedColour(const ui::Dialog& window, Point p) {
    return PaintedColour(window.Native(), QPoint(p.x, p.y));
}

ui::Color PaintedColour(const ui::Control& control, Point p) {
    return PaintedColour(*ui::WidgetOf(&control), QPoint(p.x, p.y));
}

namespace {

class QtPaintWatch : public PaintWatch, public QObject {
public:
    QtPaintWatch(QWidget& widget, std::function<void()> onPaint)
        : widget_(&widget), onPaint_(std::move(onPaint)) {
        widget.installEventFilter(this);
    }
    // The watched control may go first: its window was destroyed while the watch lives.
    ~QtPaintWatch() override {
        if (widget_ != nullptr) widget_->removeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // The filter runs before the widget handles the event, so the callback precedes the
        // painting. Returning false lets that painting go ahead.
        if (event->type() == QEvent::Paint) onPaint_();
        return false;
    }

private:
    // Becomes null when the widget is destroyed, which the destructor relies on.
    QPointer<QWidget> widget_;
    std::function<void()> onPaint_;
};

}  // namespace

// The watch lasts as long as the returned object; whatever onPaint refers to must live as long.
std::unique_ptr<PaintWatch> WatchPaints(ui::Control& control, std::function<void()> onPaint) {
    return std::make_unique<QtPaintWatch>(*ui::WidgetOf(&control), std::move(onPaint));
}

void TakeFocusFromControls(ui::Dialog& window) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    window.Native().setFocus();
}

void PressEnter(ui::Dialog& window) { QTest::keyClick(&window.Native(), Qt::Key_Return); }

void RequestClose(ui::Dialog& window) { window.Native().close(); }

void DragWindow(ui::Dialog& window, Point p, int dx, int dy) {
    QWidget& widget = window.Native();
    // Needed to tell how far the window followed. Pressed at (100, 10) and dragged by (30, 20),
    // the release is at (100, 10) if it followed fully, or (130, 30) if it stayed.
    const QPoint before = widget.pos();
    const QPoint press(p.x, p.y);
    const QPoint delta(dx, dy);
    // Through the window, so that Qt picks the control under the mouse as it does for a user.
    QWindow* handle = widget.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, press);
    QTest::mouseMove(handle, press + delta);
    // The pointer stays where it is on the screen while the window follows it.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, press + delta - (widget.pos() - before));
}

}  // namespace gui_test
