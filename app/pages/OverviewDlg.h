#pragma once
// The overview page: the read-only dashboard that the main window shows first, in its content
// area (850 x 445 pixels).

#include "Dialog.h"

class COverviewDlg : public ui::Dialog {
public:
    /// A hidden child of the main window; lives as long as it.
    explicit COverviewDlg(ui::Dialog* mainWindow);

protected:
    void OnInitDialog() override;
};
