#pragma once
// The basics menu page: a strip of tabs over a work area that hosts the basic task pages; shown
// by the main window's "BASICS" button in its content area (850 x 445 pixels). The frame setup
// and sensitivity tabs are hidden; their pages are still reached through SelectTab.

#include "Dialog.h"

class IRequestSink;
class CFrameSetupDlg;
class CSensetiveDlg;
class CRCSetupDlg;
class CAccSetupDlg;
class CCompassDlg;

class CBasicsDlg : public ui::Dialog {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kStripLabel = 1075;      ///< the black strip behind the tabs
    static constexpr int kPanelLabel = 1076;      ///< the white panel behind the task pages
    static constexpr int kFrameTab = 1000;        ///< hidden
    static constexpr int kRcTab = 1078;
    static constexpr int kSensitivityTab = 1079;  ///< hidden
    static constexpr int kAccelTab = 1080;
    static constexpr int kCompassTab = 1213;

    /// A hidden child of the main window; lives as long as it. Its task pages send their
    /// requests to requests (the main window; null: they send nothing).
    CBasicsDlg(ui::Dialog* mainWindow, IRequestSink* requests);

    /// The click action of tab tabId (kFrameTab, kRcTab, kSensitivityTab, kAccelTab, kCompassTab),
    /// also for a hidden or disabled tab; other ids do nothing.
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
    IRequestSink* const m_pRequests;
    static const ui::ControlRow kControls[];
    /// The task page a tab shows, null for another id.
    ui::Dialog* PageOfTab(int tabId) const;
    static const ui::CommandMap<CBasicsDlg> kCommands;

    void OnFrameTab() { SelectTab(kFrameTab); }
    void OnRcTab() { SelectTab(kRcTab); }
    void OnSensitivityTab() { SelectTab(kSensitivityTab); }
    void OnAccelTab() { SelectTab(kAccelTab); }
    void OnCompassTab() { SelectTab(kCompassTab); }
};
