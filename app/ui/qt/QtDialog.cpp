// The Qt implementation of the window: NativeWindow, and the operations of ui::Dialog that
// need the window.

#include "QtWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "ColorStaticST.h"
#include "Platform.h"
#include "QtBitmaps.h"
#include "QtColor.h"
#include "QtScreenFit.h"
#include "QtText.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
// Qt hands a posted event to the receiving thread under locks that ThreadSanitizer cannot see.
#define ORVEL_HAPPENS_BEFORE(address) __tsan_release(address)
#define ORVEL_HAPPENS_AFTER(address) __tsan_acquire(address)
#else
#define ORVEL_HAPPENS_BEFORE(address) static_cast<void>(address)
#define ORVEL_HAPPENS_AFTER(address) static_cast<void>(address)
#endif

namespace ui {

namespace {

// One message on its way from another thread to the window thread. It lives on the sender's
// stack; the sender waits until Finish has been called.
struct CrossThreadCall {
    unsigned id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool routed = false;

    void Finish(bool wasRouted) {
        std::lock_guard lock(mutex);
        routed = wasRouted;
        done = true;
        finished.notify_one();
    }
};

class CrossThreadEvent : public QEvent {
public:
    static Type Id() {
        static const Type type = static_cast<Type>(QEvent::registerEventType());
        return type;
    }
    explicit CrossThreadEvent(CrossThreadCall* call) : QEvent(Id()), call_(call) {}
    // An event that is never delivered (its window was destroyed first) still releases its
    // sender, with "not routed".
    ~CrossThreadEvent() override {
        if (call_ != nullptr) call_->Finish(false);
    }
    CrossThreadCall* Take() { return std::exchange(call_, nullptr); }

private:
    CrossThreadCall* call_;
};

}  // namespace

// ---- The window ----

NativeWindow::NativeWindow(Dialog& dialog, NativeWindow* parent)
    : QWidget(parent), dialog_(dialog) {
    if (parent == nullptr) setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    hide();
}

NativeWindow::~NativeWindow() {
    for (const auto& [id, qtId] : timers_) killTimer(qtId);
}

void NativeWindow::SetBackground(Color colour) {
    background_ = colour;
    update();
}

void NativeWindow::paintEvent(QPaintEvent*) {
    if (!background_) return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(*background_));
}

int NativeWindow::RunModal() {
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    const int result = loop.exec();
    modalLoop_ = nullptr;
    return result;
}

void NativeWindow::EndModal(int result) {
    hide();
    if (modalLoop_ != nullptr) modalLoop_->exit(result);
}

bool NativeWindow::DeliverFromOtherThread(unsigned id, WPARAM wParam, LPARAM lParam) {
    // The message travels as an event that the window thread dispatches in whatever loop it
    // runs (its own, a message box's, a wait that dispatches).
    CrossThreadCall call;
    call.id = id;
    call.wParam = wParam;
    call.lParam = lParam;
    auto* event = new CrossThreadEvent(&call);
    ORVEL_HAPPENS_BEFORE(event);
    QCoreApplication::postEvent(this, event);  // takes the event
    std::unique_lock lock(call.mutex);
    call.finished.wait(lock, [&call] { return call.done; });
    return call.routed;
}

bool NativeWindow::event(QEvent* event) {
    // Before the event's first read here: a cross-thread event was built on the sender's thread.
    ORVEL_HAPPENS_AFTER(event);
    // Shown: its native window exists, on the screen it will appear on.
    if (event->type() == QEvent::Show && parentWidget() == nullptr) KeepOnScreen(*this);
    if (event->type() != CrossThreadEvent::Id()) return QWidget::event(event);
    CrossThreadCall* call = static_cast<CrossThreadEvent*>(event)->Take();
    const bool routed = dialog_.Deliver(call->id, call->wParam, call->lParam);
    RedrawChangedStatics();  // before the loop paints what the handler changed
    call->Finish(routed);
    return true;
}

void NativeWindow::StartTimer(unsigned id, int elapseMs) {
    StopTimer(id);
    const int qtId = startTimer(elapseMs);
    if (qtId != 0) timers_[id] = qtId;
}

bool NativeWindow::StopTimer(unsigned id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    killTimer(it->second);
    timers_.erase(it);
    return true;
}

void NativeWindow::timerEvent(QTimerEvent* event) {
    for (const auto& [id, qtId] : timers_) {
        if (qtId == event->timerId()) {
            // OnTimer may kill or restart timers, so the loop ends here.
            dialog_.OnTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}

namespace {

Point PointerOf(const QMouseEvent& event) {
    const QPoint at = event.globalPosition().toPoint();
    return {at.x(), at.y()};
}

}  // namespace

void NativeWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dialog_.OnPointerPressed(PointerOf(*event));
}

void NativeWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() & Qt::LeftButton) dialog_.OnPointerMoved(PointerOf(*event));
}

void NativeWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dialog_.OnPointerReleased();
}

void NativeWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            dialog_.OnKey(WindowKey::Enter);
            return;
        case Qt::Key_Escape:
            event->accept();
            dialog_.OnKey(WindowKey::Escape);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void NativeWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    dialog_.OnClose();
}

// ---- The dialog's window ----

NativeWindow* platform::MakeWindow(Dialog& dialog, NativeWindow* parent) {
    return new NativeWindow(dialog, parent);
}

void NativeWindowDeleter::operator()(NativeWindow* window) const { delete window; }

int platform::RunModal(NativeWindow& window) { return window.RunModal(); }

void platform::EndModal(NativeWindow& window, int result) { window.EndModal(result); }

bool platform::IsShown(const NativeWindow& window) { return !window.isHidden(); }

void platform::SetShown(NativeWindow& window, bool show) { window.setVisible(show); }

Point platform::WindowOrigin(const NativeWindow& window) {
    return {window.pos().x(), window.pos().y()};
}

void platform::MoveWindowTo(NativeWindow& window, Point origin) {
    window.move(origin.x, origin.y);
}

bool platform::StartSystemMove(NativeWindow& window) {
    // Platforms without a window manager move (offscreen, some X servers) refuse it: there the
    // window follows the pointer.
    return window.windowHandle() != nullptr && window.windowHandle()->startSystemMove();
}

// Qt keeps the pointer for the widget the button was pressed on until it is released.
void platform::DragStarted(NativeWindow&) {}

void platform::DragEnded(NativeWindow&) {}

// ---- The dialog's operations on its window ----

bool Dialog::IsWindowVisible() const { return window_->isVisibleTo(window_->window()); }

void Dialog::MoveWindow(const Rect& place) {
    window_->setGeometry(place.x, place.y, place.width, place.height);
}

Rect Dialog::GetWindowRect() const {
    const QRect r = window_->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void Dialog::SetBackgroundColor(Color colour) { window_->SetBackground(colour); }

void Dialog::SetWindowSize(int width, int height) { window_->setFixedSize(width, height); }

void Dialog::SetWindowTitle(const std::string& title) { window_->setWindowTitle(ToQt(title)); }

std::string Dialog::GetWindowTitle() const { return FromQt(window_->windowTitle()); }

void Dialog::SetIcon(unsigned imageId) { window_->setWindowIcon(LoadIcon(imageId)); }

void Dialog::ResizeWindow(int width, int height) { window_->resize(width, height); }

void Dialog::Invalidate() { window_->update(); }

void Dialog::UpdateWindow() { window_->repaint(); }

void Dialog::Minimize() { window_->showMinimized(); }

void Dialog::BringToFront() {
    QWidget* top = window_->window();
    if (top->isMinimized()) top->showNormal();
    top->raise();
    top->activateWindow();
}

bool Dialog::IsExposed() const {
    const QWindow* window = window_->windowHandle();
    return window != nullptr && window->isExposed();
}

void Dialog::PostCall(std::function<void()> call, int delayMs) {
    // With the window as the context, a call still queued when it is destroyed never runs.
    if (delayMs == 0) {
        QMetaObject::invokeMethod(window_.get(), std::move(call), Qt::QueuedConnection);
    } else {
        QTimer::singleShot(delayMs, window_.get(), std::move(call));
    }
}

bool Dialog::SendMessage(unsigned id, WPARAM wParam, LPARAM lParam) {
    // Waiting on the window thread for the window thread would never end, so there the call is
    // direct.
    if (QThread::currentThread() == window_->thread()) return Deliver(id, wParam, lParam);
    return window_->DeliverFromOtherThread(id, wParam, lParam);
}

void Dialog::SetTimer(unsigned id, int elapseMs) { window_->StartTimer(id, elapseMs); }

bool Dialog::KillTimer(unsigned id) { return window_->StopTimer(id); }

bool Dialog::HasTimer(unsigned id) const { return window_->HasTimer(id); }

}  // namespace ui
