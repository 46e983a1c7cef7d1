#pragma once
// The Qt implementation's window behind a ui::Dialog: a widget that paints the dialog's
// background, runs its timers and modal loop, delivers messages from other threads, and turns
// the mouse, Enter and the close request into the dialog's own operations.

#include <QWidget>
#include <map>
#include <optional>

#include "Color.h"
#include "Dialog.h"

class QEventLoop;

namespace ui {

class NativeWindow : public QWidget {
public:
    /// The window of dialog: a child widget of parent's window, or a frameless top-level one.
    NativeWindow(Dialog& dialog, NativeWindow* parent);
    ~NativeWindow() override;

    Dialog& Owner() const { return dialog_; }

    void SetBackground(Color colour);
    void StartTimer(unsigned id, int elapseMs);
    bool StopTimer(unsigned id);
    bool HasTimer(unsigned id) const { return timers_.count(id) != 0; }
    /// Shows the window and runs a loop until EndModal; returns the result given to it.
    int RunModal();
    void EndModal(int result);
    /// Runs the message on the window thread while the calling thread waits.
    bool DeliverFromOtherThread(unsigned id, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Dialog& dialog_;
    std::map<unsigned, int> timers_;  // the dialog's id -> Qt timer id
    std::optional<Color> background_;
    QEventLoop* modalLoop_ = nullptr;
};

/// The widget of dialog's window. Null for null.
inline QWidget* WidgetOf(const Dialog* dialog) {
    return dialog != nullptr ? &dialog->Native() : nullptr;
}

}  // namespace ui
