#pragma once
// The basics menu page: a strip of tabs over a work area that hosts the basic task pages; shown
// by the main window's "BASICS" button in its content area (850 x 445 pixels).

#include "Dialog.h"

class CFrameSetupDlg;
class CSensetiveDlg;
class CRCSetupDlg;
class CAccSetupDlg;
class CCompassDlg;

class CBasicsDlg : public ui::Dialog {
public:
    /// A hidden child of the main window; lives as long as it.
    explicit CBasicsDlg(ui::Dialog* mainWindow);

    /// The click action of tab tabId; also for hidden tabs.
    void SelectTab(int tabId);

    CFrameSetupDlg* m_pFrameDlg = nullptr;
    CSensetiveDlg* m_pSensDlg = nullptr;
    CRCSetupDlg* m_pRcDlg = nullptr;
    CAccSetupDlg* m_pAccDlg = nullptr;
    CCompassDlg* m_pCompassDlg = nullptr;

protected:
    void OnInitDialog() override;
};
