#pragma once
// What each window platform provides to the code all platforms share, beyond the operations of
// the interface's own classes.

#include <string>

namespace ui {

class Dialog;

namespace platform {

/// The platform's own modal box with text and one OK button over owner's window (null: over
/// no window); returns when the user has closed it.
void ShowMessageBox(Dialog* owner, const std::string& text);

}  // namespace platform

}  // namespace ui
