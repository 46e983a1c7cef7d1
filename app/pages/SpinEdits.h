#pragma once
// Spin buttons that step the number in an edit. The spin buttons keep no position: the edit's
// text is the only state, read as a decimal number and written back "%.2f".

#include <span>

#include "Dialog.h"

/// A spin button and the edit it steps.
struct SpinEdit {
    int spinId;
    int editId;
};

/// The next value of an edit for one arrow: delta -1 for up, +1 for down.
using SpinStep = double (*)(double value, int delta);

/// Steps the edit of spinId on page by one arrow: reads it, applies step and writes the result
/// "%.2f". Any other delta, an unknown spin and a step whose result is not finite (a typed
/// number beyond the range of a double stepped away from the limit) change nothing. Window
/// thread only.
void StepSpinEdit(ui::Dialog& page, std::span<const SpinEdit> edits, int spinId, int delta,
                  SpinStep step);
