#pragma once
// The two words the handlers use for pages. A page exists when its pointer is set and its window
// has been created; it is visible when it and every window above it are shown.

#include "Dialog.h"

/// Whether page exists. Window thread only.
inline bool IsPage(const ui::Dialog* page) { return page != nullptr && page->IsCreated(); }

/// Whether page exists and is visible. Window thread only.
inline bool IsVisiblePage(const ui::Dialog* page) { return IsPage(page) && page->IsWindowVisible(); }
