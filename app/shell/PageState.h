#pragma once
// The two words the handlers use for pages: a page exists when its pointer is set and its window
// has been created; it is visible when it and every window above it are shown.

#include "Dialog.h"

inline bool PageExists(const ui::Dialog* page) { return page != nullptr && page->IsCreated(); }

inline bool PageVisible(const ui::Dialog* page) {
    return PageExists(page) && page->IsWindowVisible();
}
