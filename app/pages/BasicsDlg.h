#pragma once
// The basics menu page: a strip of tabs over a work area that hosts the basic task pages; shown
// by the main window's "BASICS" button in its content area (850 x 445 pixels).

#include "Dialog.h"

class CBasicsDlg : public ui::Dialog {
public:
    /// A hidden child of the main window; lives as long as it.
    explicit CBasicsDlg(ui::Dialog* mainWindow);

protected:
    void OnInitDialog() override;
};
