#include "AdvDlg.h"

#include "FcTestDlg.h"
#include "MenuTabs.h"
#include "PageBackground.h"
#include "RtnDlg.h"
#include "StandardControls.h"
#include "VoltageDlg.h"

namespace {

constexpr MenuTab kTabs[] = {
    {1149, 183, 184, 115, {1151, 1150}},
    {1150, 187, 188, 200, {1149, 1151}},
    {1151, 185, 186, 115, {1149, 1150}},
};

// The dark tab strip behind the tabs.
constexpr unsigned kStripBitmap = 168;

}  // namespace

// The hidden tab 1149 is never shown.
const ui::ControlRow CAdvDlg::kControls[] = {
    {1148, ui::Kind::Picture, {0, 0, 850, 35}},
    {1149, ui::Kind::BmpButton, {30, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {1151, ui::Kind::BmpButton, {115, 0, 85, 35}},
    {1150, ui::Kind::BmpButton, {200, 0, 85, 35}},
    {kSelectionMarkId, ui::Kind::ColorStatic, {115, 35, 85, 10}, {}, {}, {}, 0, ui::kWhite},
};

const ui::CommandMap<CAdvDlg> CAdvDlg::kCommands = {
    {1149, &CAdvDlg::OnVoltageTab},
    {1150, &CAdvDlg::OnReturnTab},
    {1151, &CAdvDlg::OnSelfTestTab},
};

CAdvDlg::CAdvDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {
    BindCommands(this, kCommands);
}

void CAdvDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    CreateControls(kControls);
    Item<ui::Picture>(1148)->SetBitmap(kStripBitmap);

    m_pVoltageDlg = CreateHiddenTaskPage<CVoltageDlg>(this);
    m_pFcTestDlg = CreateHiddenTaskPage<CFcTestDlg>(this);
    m_pRtnDlg = CreateHiddenTaskPage<CRtnDlg>(this);

    SelectTab(1151);
}

void CAdvDlg::SelectTab(int tabId) {
    const MenuTab* tab = FindMenuTab(kTabs, tabId);
    if (tab == nullptr) return;
    ui::Dialog* const pages[] = {m_pVoltageDlg, m_pFcTestDlg, m_pRtnDlg};
    RunTabAction(*this, *tab, kTabs, pages, PageOfTab(tabId));
}

ui::Dialog* CAdvDlg::PageOfTab(int tabId) const {
    switch (tabId) {
        case 1149: return m_pVoltageDlg;
        case 1150: return m_pRtnDlg;
        case 1151: return m_pFcTestDlg;
        default: return nullptr;
    }
}
