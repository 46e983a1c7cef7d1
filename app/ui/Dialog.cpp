#include "Dialog.h"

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

#include "Bitmaps.h"
#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "MessageBox.h"
#include "QtColor.h"
#include "QtFont.h"
#include "QtText.h"
#include "SpinButtons.h"
#include "StandardControls.h"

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

Dialog::Dialog(Dialog* parent) : QWidget(parent) {
    if (parent == nullptr) setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    hide();
}

Dialog::~Dialog() {
    for (const auto& [id, qtId] : timers_) killTimer(qtId);
}

// ---- Life ----

void Dialog::Create() {
    if (created_) return;
    created_ = true;
    OnInitDialog();
}

void Dialog::OnInitDialog() {}

int Dialog::DoModal() {
    ended_ = false;
    Create();
    if (ended_) return result_;
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    const int result = loop.exec();
    modalLoop_ = nullptr;
    return result;
}

void Dialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    hide();
    if (modalLoop_ != nullptr) modalLoop_->exit(result);
}

// ---- Controls ----

QWidget* Dialog::CreateControl(const ControlRow& row) {
    const bool notify = (row.flags & Notify) != 0;
    const std::string text = row.text != nullptr ? std::string(row.text) : std::string();
    switch (row.kind) {
        case Kind::ColorStatic: {
            auto* control = new CColorStaticST(this, row.id, notify);
            if (row.textColor) control->SetTextColor(*row.textColor);
            if (row.bkColor) control->SetBkColor(*row.bkColor);
            control->SetWindowText(text);
            return control;
        }
        case Kind::Picture:
            return new Picture(this, row.id, notify, (row.flags & CentreImage) != 0);
        case Kind::BmpButton:
            return new CBmpButtonEx(this, row.id);
        case Kind::ColorButton: {
            auto* control = new CButtonST(this, row.id);
            control->SetRestColors(row.bkColor.value_or(control->RestBackground()),
                                   row.textColor.value_or(control->RestText()), false);
            control->SetWindowText(text);
            return control;
        }
        case Kind::PushButton: {
            auto* control = new PushButton(this, row.id);
            control->SetWindowText(text);
            return control;
        }
        case Kind::Trackbar:
            return new Trackbar(this, row.id);
        case Kind::Edit: {
            auto* control = new Edit(this, row.id);
            control->SetWindowText(text);
            if ((row.flags & ReadOnly) != 0) {
                // Readable as the live value it is (a disabled edit greys it to about 2:1), and
                // still closed to the user.
                control->setReadOnly(true);
                control->setFocusPolicy(Qt::NoFocus);
            }
            return control;
        }
        case Kind::SpinButtons:
            return new SpinButtons(this, row.id);
        case Kind::Frame: {
            auto* control = new Frame(this, row.id);
            control->SetWindowText(text);
            return control;
        }
    }
    return nullptr;
}

void Dialog::CreateControls(std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        QWidget* control = CreateControl(row);
        if (control == nullptr) continue;
        control->setGeometry(row.place.x, row.place.y, row.place.width, row.place.height);
        if (row.font.pixelHeight > 0) control->setFont(MakeFont(row.font));
        control->setEnabled((row.flags & Disabled) == 0);
        // Later rows are drawn above earlier ones because Qt stacks newer siblings on top.
        control->setVisible((row.flags & Hidden) == 0);
        controls_.emplace(row.id, control);
    }
}

Control* Dialog::GetDlgItem(int id) const {
    const auto it = controls_.find(id);
    return it != controls_.end() ? dynamic_cast<Control*>(it->second) : nullptr;
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    if (auto* control = Item<Control>(id)) control->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    const auto* control = Item<Control>(id);
    return control != nullptr ? control->GetWindowText() : std::string();
}

// ---- Window ----

Dialog* Dialog::GetParentDialog() const { return dynamic_cast<Dialog*>(parentWidget()); }

bool Dialog::IsWindowVisible() const { return isVisibleTo(window()); }

void Dialog::MoveWindow(const Rect& place) {
    setGeometry(place.x, place.y, place.width, place.height);
}

void Dialog::ShowWindow(bool show) {
    const bool wasShown = !isHidden();
    setVisible(show);
    if (wasShown != show) OnShowWindow(show);
}

void Dialog::OnShowWindow(bool) {}

void Dialog::SetWindowSize(int width, int height) { setFixedSize(width, height); }

void Dialog::SetWindowTitle(const std::string& title) { setWindowTitle(ToQt(title)); }

void Dialog::SetIcon(unsigned imageId) { setWindowIcon(LoadIcon(imageId)); }

void Dialog::Invalidate() { update(); }

bool Dialog::IsExposed() const {
    const QWindow* window = windowHandle();
    return window != nullptr && window->isExposed();
}

void Dialog::PostCall(std::function<void()> call, int delayMs) {
    // With this window as the context, a call still queued when it is destroyed never runs.
    if (delayMs == 0) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    } else {
        QTimer::singleShot(delayMs, this, std::move(call));
    }
}

void Dialog::SetBackgroundColor(COLORREF colour) {
    background_ = colour;
    update();
}

void Dialog::paintEvent(QPaintEvent*) {
    if (!background_) return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(*background_));
}

// ---- Application messages ----

bool Dialog::Deliver(unsigned id, WPARAM wParam, LPARAM lParam) {
    if (!messages_.routes || !messages_.routes(id)) return false;
    messages_.run(id, wParam, lParam);
    return true;
}

bool Dialog::SendMessage(unsigned id, WPARAM wParam, LPARAM lParam) {
    // Waiting on the window thread for the window thread would never end, so there the call is
    // direct. From another thread the message travels as an event that the window thread
    // dispatches in whatever loop it runs (its own, a message box's, a wait that dispatches).
    if (QThread::currentThread() == thread()) return Deliver(id, wParam, lParam);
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

bool Dialog::event(QEvent* event) {
    // Before the event's first read here: a cross-thread event was built on the sender's thread.
    ORVEL_HAPPENS_AFTER(event);
    if (event->type() != CrossThreadEvent::Id()) return QWidget::event(event);
    CrossThreadCall* call = static_cast<CrossThreadEvent*>(event)->Take();
    call->Finish(Deliver(call->id, call->wParam, call->lParam));
    return true;
}

bool Dialog::RoutesMessage(unsigned id) const { return messages_.routes && messages_.routes(id); }

// ---- Commands ----

bool Dialog::OnCommand(int controlId) {
    if (!RoutesCommand(controlId)) return false;
    commands_.run(controlId);
    return true;
}

bool Dialog::RoutesCommand(int controlId) const {
    return commands_.routes && commands_.routes(controlId);
}

bool Dialog::OnSpinDelta(int spinId, int delta) {
    if (!spins_.routes || !spins_.routes(spinId)) return false;
    spins_.run(spinId, delta);
    return true;
}

// ---- Timers ----

void Dialog::SetTimer(unsigned id, int elapseMs) {
    KillTimer(id);
    const int qtId = startTimer(elapseMs);
    if (qtId != 0) timers_[id] = qtId;
}

bool Dialog::KillTimer(unsigned id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    killTimer(it->second);
    timers_.erase(it);
    return true;
}

bool Dialog::HasTimer(unsigned id) const { return timers_.count(id) != 0; }

void Dialog::OnTimer(unsigned) {}

void Dialog::timerEvent(QTimerEvent* event) {
    for (const auto& [id, qtId] : timers_) {
        if (qtId == event->timerId()) {
            // OnTimer may kill or restart timers, so the loop ends here.
            OnTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}

// ---- Message boxes ----

void Dialog::MessageBox(const std::string& text) { ui::MessageBox(this, text); }

// ---- Mouse and keyboard ----

void Dialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Only a top-level window moves; a press on a page's free surface stays on the page.
    if (parentWidget() != nullptr || event->button() != Qt::LeftButton) return;
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    // Platforms without a window manager move (offscreen, some X servers): follow the mouse.
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Dialog::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void Dialog::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragOffset_.reset();
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is the window's accept command; a page without one keeps Enter to itself
            // rather than letting it close the main window.
            event->accept();
            OnCommand(IDOK);
            return;
        case Qt::Key_Escape:
            // There is no cancel command: leaving goes through the window's close path.
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void Dialog::closeEvent(QCloseEvent* event) {
    // A close request from the system takes the window's own close path when it has one, so
    // that whatever the accept command releases is released.
    event->ignore();
    if (!OnCommand(IDOK)) EndDialog(IDCANCEL);
}

}  // namespace ui
