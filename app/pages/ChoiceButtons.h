#pragma once
// Colour buttons that work as a group of radio buttons: the chosen one is white on black in
// every state; the others are black on powder blue at rest and white on black while the mouse
// is over them or while they have the focus.

#include <span>

#include "Dialog.h"

/// Gives every colour button of ids on page the unselected colours, then chosen (when it is one
/// of them) the selected colours, and repaints them. Ids that name no colour button are skipped.
/// Window thread only.
void MarkChoice(ui::Dialog& page, std::span<const int> ids, int chosen);

/// Gives every colour button of ids on page the unselected colours. Window thread only.
void ClearChoice(ui::Dialog& page, std::span<const int> ids);
