#include "BasicsDlg.h"

#include "AccSetupDlg.h"
#include "CompassDlg.h"
#include "FrameSetupDlg.h"
#include "MenuTabs.h"
#include "PageBackground.h"
#include "RCSetupDlg.h"
#include "SensetiveDlg.h"

namespace {

// 1213 leaves 1000 as it is: selecting the compass page never touches the frame tab.
constexpr MenuTab kTabs[] = {
    {1000, 169, 170, 115, {1078, 1080, 1079, 1213}},
    {1078, 171, 172, 115, {1000, 1080, 1079, 1213}},
    {1079, 173, 174, 200, {1000, 1078, 1080, 1213}},
    {1080, 175, 176, 200, {1000, 1078, 1079, 1213}},
    {1213, 224, 225, 285, {1078, 1080, 1079}},
};

}  // namespace

// The strip and the white panel come first so that the tabs and the pages draw above them. The
// hidden tabs 1000 and 1079 are never shown.
const ui::ControlRow CBasicsDlg::kControls[] = {
    {1075, ui::Kind::ColorStatic, {0, 0, 850, 35}, {}, {}, {}, 0, ui::kBlack},
    {1076, ui::Kind::ColorStatic, {10, 45, 830, 390}, {}, {}, {}, 0, ui::kWhite},
    {1000, ui::Kind::BmpButton, {30, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {1078, ui::Kind::BmpButton, {115, 0, 85, 35}},
    {1079, ui::Kind::BmpButton, {370, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {1080, ui::Kind::BmpButton, {200, 0, 85, 35}},
    {1213, ui::Kind::BmpButton, {285, 0, 85, 35}},
    {kSelectionMarkId, ui::Kind::ColorStatic, {115, 35, 85, 10}, {}, {}, {}, 0, ui::kWhite},
};

const ui::CommandMap<CBasicsDlg> CBasicsDlg::kCommands = {
    {1000, &CBasicsDlg::OnFrameTab},       {1078, &CBasicsDlg::OnRcTab},
    {1079, &CBasicsDlg::OnSensitivityTab}, {1080, &CBasicsDlg::OnAccelTab},
    {1213, &CBasicsDlg::OnCompassTab},
};

CBasicsDlg::CBasicsDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {
    BindCommands(this, kCommands);
}

void CBasicsDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    CreateControls(kControls);

    m_pFrameDlg = CreateHiddenTaskPage<CFrameSetupDlg>(this);
    m_pSensDlg = CreateHiddenTaskPage<CSensetiveDlg>(this);
    m_pRcDlg = CreateHiddenTaskPage<CRCSetupDlg>(this);
    m_pAccDlg = CreateHiddenTaskPage<CAccSetupDlg>(this);
    m_pCompassDlg = CreateHiddenTaskPage<CCompassDlg>(this);

    SelectTab(1078);
}

void CBasicsDlg::SelectTab(int tabId) {
    const MenuTab* tab = FindMenuTab(kTabs, tabId);
    if (tab == nullptr) return;
    ui::Dialog* const pages[] = {m_pFrameDlg, m_pSensDlg, m_pRcDlg, m_pAccDlg, m_pCompassDlg};
    RunTabAction(*this, *tab, kTabs, pages, PageOfTab(tabId));
}

ui::Dialog* CBasicsDlg::PageOfTab(int tabId) const {
    switch (tabId) {
        case 1000: return m_pFrameDlg;
        case 1078: return m_pRcDlg;
        case 1079: return m_pSensDlg;
        case 1080: return m_pAccDlg;
        case 1213: return m_pCompassDlg;
        default: return nullptr;
    }
}
