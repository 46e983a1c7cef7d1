#pragma once
// The advanced menu page: a strip of tabs over a work area that hosts the advanced task pages;
// shown by the main window's "Advanced" button in its content area (850 x 445 pixels).

#include "Dialog.h"

class CVoltageDlg;
class CFcTestDlg;
class CRtnDlg;

class CAdvDlg : public ui::Dialog {
public:
    /// A hidden child of the main window; lives as long as it.
    explicit CAdvDlg(ui::Dialog* mainWindow);

    /// The click action of tab tabId; also for hidden tabs.
    void SelectTab(int tabId);

    CVoltageDlg* m_pVoltageDlg = nullptr;
    CFcTestDlg* m_pFcTestDlg = nullptr;
    CRtnDlg* m_pRtnDlg = nullptr;

protected:
    void OnInitDialog() override;
};
