#pragma once
// Helpers of the GUI suites: waiting with a deadline while events run, reading what a window
// really shows, and playing the user at message boxes.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "Color.h"
#include "Control.h"
#include "MessageBox.h"
#include "PortDiscovery.h"
#include "QtColor.h"

/// Test failures print a text as the UTF-8 it is.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The window platform's texts are UTF-8; the tests write their expected texts as Qt literals
// too, which compare as the same text.
inline bool operator==(const std::string& text, const QString& expected) {
    return text == expected.toStdString();
}
inline bool operator!=(const std::string& text, const QString& expected) { return !(text == expected); }

namespace gui_test {

/// Whether control id of page takes clicks, asked through the window platform's interface; false
/// for an id the page does not have.
inline bool Enabled(const ui::Dialog& page, int id) {
    const auto* control = page.Item<ui::Control>(id);
    return control != nullptr && control->IsWindowEnabled();
}
/// Whether control id of page is shown (its window aside), through the platform's interface.
inline bool Shown(const ui::Dialog& page, int id) {
    const auto* control = page.Item<ui::Control>(id);
    return control != nullptr && control->IsWindowVisible();
}

/// Generous, for loaded CI machines and sanitizer builds; a passing test never waits this long.
constexpr int kDeadlineMs = 10000;

/// Dispatches events until condition holds or the deadline passes; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kDeadlineMs);
}

/// Runs the event loop until the main window has made its start-up connection attempt, which
/// it makes from the event loop once it is on screen; returns whether it did.
inline bool WaitForStartUpAttempt(const CAssistantDlg& dlg) {
    return WaitUntil([&] { return !dlg.IsStartUpAttemptPending(); });
}

/// A machine with no serial device at all, so that the main window's start-up attempt finds
/// nothing whatever devices the test machine has.
inline PortLister NoSerialPorts() {
    return [] { return std::vector<SerialPortInfo>{}; };
}

/// What the window of widget has painted so far (its backing store), as one image of the whole
/// window. Unlike QWidget::grab this shows only what repaints have produced.
inline QImage Painted(const QWidget& widget) {
    const QWidget* window = widget.window();
    return window->screen()->grabWindow(window->winId()).toImage();
}

/// The painted colour at point p of widget (widget coordinates).
inline COLORREF PaintedColour(const QWidget& widget, QPoint p) {
    const QPoint inWindow = widget.mapTo(widget.window(), p);
    return ui::FromQColor(Painted(widget).pixelColor(inWindow));
}

/// While alive, every message box is recorded and answered with OK, at once or, when KeepOpen
/// was called, once its condition holds (events keep being dispatched meanwhile, as in the
/// platform box's own loop).
class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes()
        : previous_(ui::SetMessageBoxPresenter([this](ui::Dialog*, const std::string& text) {
              texts.push_back(text);
              if (keepOpen_) {
                  conditionHeld = WaitUntil(keepOpen_);
                  keepOpen_ = nullptr;
              }
          })) {}
    ~ScriptedMessageBoxes() { ui::SetMessageBoxPresenter(previous_); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    /// The next box stays open until condition holds (or the deadline passes).
    void KeepOpen(std::function<bool()> condition) { keepOpen_ = std::move(condition); }

    std::vector<std::string> texts;  ///< every box's text, in order
    bool conditionHeld = false;  ///< whether the last KeepOpen condition held before OK

private:
    ui::MessageBoxPresenter previous_;
    std::function<bool()> keepOpen_;
};

}  // namespace gui_test
