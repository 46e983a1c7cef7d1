#pragma once
// The base of every task page of the Basics and Advanced menus: 830 x 390 pixels on white,
// shown by its menu, sending its requests to the main window, its menu's parent.

#include "Dialog.h"
#include "MessageMap.h"

class CTaskPage : public ui::Dialog {
public:
    /// A hidden child of menu; lives as long as it.
    explicit CTaskPage(ui::Dialog* menu);

protected:
    /// Sizes the page and gives it the white background; derived pages call it first.
    void OnInitDialog() override;
    /// Sends a request of the catalogue synchronously to the main window. Window thread.
    bool SendRequest(unsigned id, ui::WPARAM wParam = 0, ui::LPARAM lParam = 0);
};
