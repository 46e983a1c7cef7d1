#pragma once
// Helpers of the page and main-window suites, through the window platform's interface: reading
// controls, waiting for the main window's start, and playing the user at message boxes.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "Color.h"
#include "Control.h"
#include "MessageBox.h"
#include "PortDiscovery.h"
#include "WindowTesting.h"

namespace ui {
/// Test failures print a place as its numbers.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << '{' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << '}';
}
}  // namespace ui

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
