#pragma once
// What each window platform provides to the code all platforms share, beyond the operations of
// the interface's own classes.

#include <memory>
#include <string>

#include "ControlTable.h"

namespace ui {

class Control;
class Dialog;
class NativeWindow;

namespace platform {

/// The window of dialog: a child of parent's window, or with no parent a frameless top-level
/// window. Hidden; NativeWindowDeleter destroys it.
NativeWindow* MakeWindow(Dialog& dialog, NativeWindow* parent);
/// Shows the window and runs the platform's loop until EndModal; returns EndModal's result.
int RunModal(NativeWindow& window);
/// Hides the window and ends its modal loop, if one runs, with result.
void EndModal(NativeWindow& window, int result);
/// The native control of row's kind as a child of window, reporting to owner, at the row's
/// place and above the controls made before it, with what only its making gives it (a static's
/// or picture's Notify, a picture's CentreImage, an edit's ReadOnly): hidden, enabled, in the
/// default font, with no text and the kind's own colours. Null for a kind the platform does not
/// know. Dialog::CreateControls gives it the rest of its row.
std::unique_ptr<Control> MakeControl(Dialog& owner, NativeWindow& window, const ControlRow& row);

/// The platform's own modal box with text and one OK button over owner's window (null: over
/// no window); returns when the user has closed it.
void ShowMessageBox(Dialog* owner, const std::string& text);

}  // namespace platform

}  // namespace ui
