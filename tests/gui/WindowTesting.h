#pragma once
// What the page and main-window tests ask of the window platform beyond its interface: waiting
// while events run, putting a window on screen, reading what a window has painted, and the
// user's keys and mouse. Each window platform's test support implements it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Color.h"

namespace ui {
class Control;
class Dialog;
}  // namespace ui

namespace gui_test {

/// Generous, for loaded CI machines and sanitizer builds; a passing test never waits this long.
constexpr int kDeadlineMs = 10000;

/// A point in pixels relative to a window or a control.
struct Point {
    int x = 0;
    int y = 0;
};

/// Dispatches events until condition holds or the deadline passes; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition);
/// Dispatches events for ms milliseconds.
void Pause(int ms);
/// Handles every message and call already posted to the windows, then returns.
void DispatchPending();

/// Shows the top-level window (as the program's start does, not through its ShowWindow hook)
/// and waits until the window system has put it on screen.
::testing::AssertionResult ShowOnScreen(ui::Dialog& window);
/// Whether the top-level window is shown (not hidden, not minimised).
bool IsOnScreen(const ui::Dialog& window);
bool IsMinimized(const ui::Dialog& window);
/// Whether the top-level window is the active one, which has the keyboard.
bool IsActive(const ui::Dialog& window);
/// Whether the user can change the window's size, and whether the window system draws a frame
/// and title bar around it.
bool UserCanResize(const ui::Dialog& window);
bool HasSystemFrame(const ui::Dialog& window);

/// The colour painted so far at p of window or control: what repaints have produced on screen,
/// not a fresh drawing.
ui::Color PaintedColour(const ui::Dialog& window, Point p);
ui::Color PaintedColour(const ui::Control& control, Point p);

/// While alive, calls onPaint each time the platform is about to paint control.
class PaintWatch {
public:
    virtual ~PaintWatch() = default;
};
std::unique_ptr<PaintWatch> WatchPaints(ui::Control& control, std::function<void()> onPaint);

/// The keyboard focus taken from whichever control of the top-level window has it, to the
/// window itself, so that no control is drawn focused.
void TakeFocusFromControls(ui::Dialog& window);

/// The user presses Enter in the window, or asks the window system to close it (its close
/// button on the task bar, Alt+F4).
void PressEnter(ui::Dialog& window);
void RequestClose(ui::Dialog& window);
/// The user drags the window by the mouse from p (window coordinates) by (dx, dy).
void DragWindow(ui::Dialog& window, Point p, int dx, int dy);

}  // namespace gui_test
