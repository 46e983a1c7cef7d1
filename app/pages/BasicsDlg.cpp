#include "BasicsDlg.h"

#include "AccSetupDlg.h"
#include "CompassDlg.h"
#include "FrameSetupDlg.h"
#include "ImageIds.h"
#include "MenuTabs.h"
#include "PageBackground.h"
#include "RCSetupDlg.h"
#include "SensetiveDlg.h"

namespace {

// The compass tab leaves the frame tab as it is: selecting the compass page never touches it.
constexpr MenuTab kTabs[] = {
    {CBasicsDlg::kFrameTab, img::kTabFrame, img::kTabFrameSelected, 115,
     {CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab,
      CBasicsDlg::kCompassTab}},
    {CBasicsDlg::kRcTab, img::kTabRc, img::kTabRcSelected, 115,
     {CBasicsDlg::kFrameTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab,
      CBasicsDlg::kCompassTab}},
    {CBasicsDlg::kSensitivityTab, img::kTabSensitivity, img::kTabSensitivitySelected, 200,
     {CBasicsDlg::kFrameTab, CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab, CBasicsDlg::kCompassTab}},
    {CBasicsDlg::kAccelTab, img::kTabAccel, img::kTabAccelSelected, 200,
     {CBasicsDlg::kFrameTab, CBasicsDlg::kRcTab, CBasicsDlg::kSensitivityTab,
      CBasicsDlg::kCompassTab}},
    {CBasicsDlg::kCompassTab, img::kTabCompass, img::kTabCompassSelected, 285,
     {CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab}},
};

}  // namespace

// The strip and the white panel come first so that the tabs and the pages draw above them. The
// hidden frame and sensitivity tabs are never shown.
const ui::ControlRow CBasicsDlg::kControls[] = {
    {kStripLabel, ui::Kind::ColorStatic, {0, 0, 850, 35}, {}, {}, {}, 0, ui::kBlack},
    {kPanelLabel, ui::Kind::ColorStatic, {10, 45, 830, 390}, {}, {}, {}, 0, ui::kWhite},
    {kFrameTab, ui::Kind::BmpButton, {30, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {kRcTab, ui::Kind::BmpButton, {115, 0, 85, 35}},
    {kSensitivityTab, ui::Kind::BmpButton, {370, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {kAccelTab, ui::Kind::BmpButton, {200, 0, 85, 35}},
    {kCompassTab, ui::Kind::BmpButton, {285, 0, 85, 35}},
    {kSelectionMarkId, ui::Kind::ColorStatic, {115, 35, 85, 10}, {}, {}, {}, 0, ui::kWhite},
};

const ui::CommandMap<CBasicsDlg> CBasicsDlg::kCommands = {
    {kFrameTab, &CBasicsDlg::OnFrameTab},       {kRcTab, &CBasicsDlg::OnRcTab},
    {kSensitivityTab, &CBasicsDlg::OnSensitivityTab}, {kAccelTab, &CBasicsDlg::OnAccelTab},
    {kCompassTab, &CBasicsDlg::OnCompassTab},
};

CBasicsDlg::CBasicsDlg(ui::Dialog* mainWindow, IRequestSink* requests)
    : ui::Dialog(mainWindow), m_pRequests(requests) {
    BindCommands(this, kCommands);
}

void CBasicsDlg::OnInitDialog() {
    ResizeWindow(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    CreateControls(kControls);

    m_pFrameDlg = CreateHiddenTaskPage<CFrameSetupDlg>(this, m_pRequests);
    m_pSensDlg = CreateHiddenTaskPage<CSensetiveDlg>(this, m_pRequests);
    m_pRcDlg = CreateHiddenTaskPage<CRCSetupDlg>(this, m_pRequests);
    m_pAccDlg = CreateHiddenTaskPage<CAccSetupDlg>(this, m_pRequests);
    m_pCompassDlg = CreateHiddenTaskPage<CCompassDlg>(this, m_pRequests);

    SelectTab(kRcTab);
}

void CBasicsDlg::SelectTab(int tabId) {
    const MenuTab* tab = FindMenuTab(kTabs, tabId);
    if (tab == nullptr) return;
    ui::Dialog* const pages[] = {m_pFrameDlg, m_pSensDlg, m_pRcDlg, m_pAccDlg, m_pCompassDlg};
    RunTabAction(*this, *tab, kTabs, pages, PageOfTab(tabId));
}

ui::Dialog* CBasicsDlg::PageOfTab(int tabId) const {
    switch (tabId) {
        case kFrameTab: return m_pFrameDlg;
        case kRcTab: return m_pRcDlg;
        case kSensitivityTab: return m_pSensDlg;
        case kAccelTab: return m_pAccDlg;
        case kCompassTab: return m_pCompassDlg;
        default: return nullptr;
    }
}
