#pragma once
// Modal message boxes with one OK button. All of them go through one replaceable function, so
// that tests can play the user: record the text, let notifications arrive while the box is
// "open", then press OK.

#include <functional>
#include <string>

namespace ui {

class Dialog;

/// Shows text in a modal box with one OK button over owner's window and returns when the box
/// has been closed. Window thread only. The box runs its own loop, which keeps dispatching:
/// messages sent from another thread while it is open are handled inside it.
void MessageBox(Dialog* owner, const std::string& text);

/// What MessageBox does: show the box and return when it is closed.
using MessageBoxPresenter = std::function<void(Dialog* owner, const std::string& text)>;

/// Replaces the presenter; an empty one restores the platform's box. Returns the presenter it
/// replaced (empty for the platform's box). Window thread only.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace ui
