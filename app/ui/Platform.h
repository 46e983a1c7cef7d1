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

/// Whether the window itself is shown, whether or not its parent is; shows or hides it.
bool IsShown(const NativeWindow& window);
void SetShown(NativeWindow& window, bool show);

/// Where a top-level window's top left corner is on the screen, and moves it there, in the
/// pixels the platform reports the pointer in.
Point WindowOrigin(const NativeWindow& window);
void MoveWindowTo(NativeWindow& window, Point origin);
/// Hands the drag that the left button started to the window system, which moves the window
/// itself from then on; false where it does not (then the window follows the pointer's moves).
bool StartSystemMove(NativeWindow& window);
/// A drag begins or has ended: the pointer is kept by the window while the button is held, and
/// given back after; a window dragged onto another screen fits itself to it.
void DragStarted(NativeWindow& window);
void DragEnded(NativeWindow& window);
/// The control of row's kind as a child of window, reporting to owner, above the controls made
/// before it, with what only its making gives it (a static's or picture's Notify, a picture's
/// CentreImage, an edit's ReadOnly): hidden, enabled, in the default font, with no text and the
/// kind's own colours. Null for a kind the platform does not know. Dialog::CreateControls gives
/// it the rest of its row, its place included. The platform makes its native control at once
/// or when the window's controls are first needed (MakeControls).
std::unique_ptr<Control> MakeControl(Dialog& owner, NativeWindow& window, const ControlRow& row);
/// Makes the native controls of window that are not made yet, in the order of their making and
/// with the state they were given, and every control made for window from then on at once:
/// the window is about to be on screen, or something needs its controls' native windows.
void MakeControls(NativeWindow& window);

/// The platform's own modal box with text and one OK button over owner's window (null: over
/// no window); returns when the user has closed it.
void ShowMessageBox(Dialog* owner, const std::string& text);

}  // namespace platform

}  // namespace ui
