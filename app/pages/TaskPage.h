#pragma once
// The base of every task page: a white 830 x 390 child of its menu page that sends its requests
// to the main window, its menu's parent.

#include "Dialog.h"

class CTaskPage : public ui::Dialog {
public:
    /// A hidden child of menu; lives as long as it. Window thread only.
    explicit CTaskPage(ui::Dialog* menu);

protected:
    /// Sizes the page 830 x 390 and gives it the white task-page background. Pages that
    /// override it call it first.
    void OnInitDialog() override;

    /// Sends request id (RequestMessages.h) to the main window and returns once its handler has
    /// run; false when the page has no main window above it or the window does not route id.
    bool SendRequest(unsigned id, ui::WPARAM wParam = 0, ui::LPARAM lParam = 0);
};
