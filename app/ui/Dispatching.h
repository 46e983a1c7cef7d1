#pragma once
// Waiting on the window thread without starving the other thread. The serial reader may be
// parked inside SendMessage to a window, so a window thread that waits for the reader must keep
// delivering those messages while it waits.

#include <functional>

namespace ui {

/// Calls step until it returns true. Between calls the window thread dispatches pending
/// messages (user input excluded, so no new command starts meanwhile) for about pauseMs
/// milliseconds. Window thread only.
void RepeatWhileDispatching(const std::function<bool()>& step, int pauseMs = 1);

}  // namespace ui
