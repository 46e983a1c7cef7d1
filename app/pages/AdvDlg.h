#pragma once
// The advanced menu page: a strip of tabs over a work area that hosts the advanced task pages;
// shown by the main window's "Advanced" button in its content area (850 x 445 pixels). The
// voltage tab is hidden; its page is still reached through SelectTab.

#include "Dialog.h"

class IRequestSink;
class CVoltageDlg;
class CFcTestDlg;
class CRtnDlg;

class CAdvDlg : public ui::Dialog {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kStripPicture = 1148;  ///< the strip behind the tabs
    static constexpr int kVoltageTab = 1149;    ///< hidden
    static constexpr int kSelfTestTab = 1151;
    static constexpr int kReturnTab = 1150;

    /// A hidden child of the main window; lives as long as it. Its task pages send their
    /// requests to requests (the main window; null: they send nothing).
    CAdvDlg(ui::Dialog* mainWindow, IRequestSink* requests);

    /// The click action of tab tabId (kVoltageTab, kReturnTab, kSelfTestTab), also for a hidden
    /// or disabled tab; other ids do nothing. Window thread only.
    void SelectTab(int tabId);

    // The task pages, created hidden by the initialisation in this order; children of this
    // menu, owned through Qt's parent chain. Null before the initialisation.
    CVoltageDlg* m_pVoltageDlg = nullptr;
    CFcTestDlg* m_pFcTestDlg = nullptr;
    CRtnDlg* m_pRtnDlg = nullptr;

protected:
    void OnInitDialog() override;

private:
    IRequestSink* const m_pRequests;
    static const ui::ControlRow kControls[];
    /// The task page a tab shows, null for another id.
    ui::Dialog* PageOfTab(int tabId) const;
    static const ui::CommandMap<CAdvDlg> kCommands;

    void OnVoltageTab() { SelectTab(kVoltageTab); }
    void OnReturnTab() { SelectTab(kReturnTab); }
    void OnSelfTestTab() { SelectTab(kSelfTestTab); }
};
