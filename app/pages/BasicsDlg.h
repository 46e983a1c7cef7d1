#pragma once
// The basics menu page: a strip of tabs over a work area that hosts the basic task pages; shown
// by the main window's "BASICS" button in its content area (850 x 445 pixels). The frame setup
// and sensitivity tabs are hidden; their pages are still reached through SelectTab.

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

    /// The click action of tab tabId (1000 frame setup, 1078 RC setup, 1079 sensitivity, 1080
    /// accelerometer, 1213 compass), also for a hidden or disabled tab; other ids do nothing.
    /// Window thread only.
    void SelectTab(int tabId);

    // The task pages, created hidden by the initialisation in this order; children of this
    // menu, owned through Qt's parent chain. Null before the initialisation.
    CFrameSetupDlg* m_pFrameDlg = nullptr;
    CSensetiveDlg* m_pSensDlg = nullptr;
    CRCSetupDlg* m_pRcDlg = nullptr;
    CAccSetupDlg* m_pAccDlg = nullptr;
    CCompassDlg* m_pCompassDlg = nullptr;

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    /// The task page a tab shows, null for another id.
    ui::Dialog* PageOfTab(int tabId) const;
    static const ui::CommandMap<CBasicsDlg> kCommands;

    void OnFrameTab() { SelectTab(1000); }
    void OnRcTab() { SelectTab(1078); }
    void OnSensitivityTab() { SelectTab(1079); }
    void OnAccelTab() { SelectTab(1080); }
    void OnCompassTab() { SelectTab(1213); }
};
