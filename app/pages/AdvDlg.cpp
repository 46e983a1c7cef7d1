#include "AdvDlg.h"

#include "FcTestDlg.h"
#include "ImageIds.h"
#include "MenuTabs.h"
#include "PageBackground.h"
#include "RtnDlg.h"
#include "StandardControls.h"
#include "VoltageDlg.h"

namespace {

constexpr MenuTab kTabs[] = {
    {CAdvDlg::kVoltageTab, img::kTabVoltage, img::kTabVoltageSelected, 115,
     {CAdvDlg::kSelfTestTab, CAdvDlg::kReturnTab}},
    {CAdvDlg::kReturnTab, img::kTabReturn, img::kTabReturnSelected, 200,
     {CAdvDlg::kVoltageTab, CAdvDlg::kSelfTestTab}},
    {CAdvDlg::kSelfTestTab, img::kTabSelfTest, img::kTabSelfTestSelected, 115,
     {CAdvDlg::kVoltageTab, CAdvDlg::kReturnTab}},
};

// The dark tab strip behind the tabs.
constexpr unsigned kStripBitmap = img::kTabStrip;

}  // namespace

// The hidden voltage tab is never shown.
const ui::ControlRow CAdvDlg::kControls[] = {
    {kStripPicture, ui::Kind::Picture, {0, 0, 850, 35}},
    {kVoltageTab, ui::Kind::BmpButton, {30, 0, 85, 35}, {}, {}, {}, ui::Hidden},
    {kSelfTestTab, ui::Kind::BmpButton, {115, 0, 85, 35}},
    {kReturnTab, ui::Kind::BmpButton, {200, 0, 85, 35}},
    {kSelectionMarkId, ui::Kind::ColorStatic, {115, 35, 85, 10}, {}, {}, {}, 0, ui::kWhite},
};

const ui::CommandMap<CAdvDlg> CAdvDlg::kCommands = {
    {kVoltageTab, &CAdvDlg::OnVoltageTab},
    {kReturnTab, &CAdvDlg::OnReturnTab},
    {kSelfTestTab, &CAdvDlg::OnSelfTestTab},
};

CAdvDlg::CAdvDlg(ui::Dialog* mainWindow, IRequestSink* requests)
    : ui::Dialog(mainWindow), m_pRequests(requests) {
    BindCommands(this, kCommands);
}

void CAdvDlg::OnInitDialog() {
    ResizeWindow(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    CreateControls(kControls);
    Item<ui::Picture>(kStripPicture)->SetBitmap(kStripBitmap);

    m_pVoltageDlg = CreateHiddenTaskPage<CVoltageDlg>(this, m_pRequests);
    m_pFcTestDlg = CreateHiddenTaskPage<CFcTestDlg>(this, m_pRequests);
    m_pRtnDlg = CreateHiddenTaskPage<CRtnDlg>(this, m_pRequests);

    SelectTab(kSelfTestTab);
}

void CAdvDlg::SelectTab(int tabId) {
    const MenuTab* tab = FindMenuTab(kTabs, tabId);
    if (tab == nullptr) return;
    ui::Dialog* const pages[] = {m_pVoltageDlg, m_pFcTestDlg, m_pRtnDlg};
    RunTabAction(*this, *tab, kTabs, pages, PageOfTab(tabId));
}

ui::Dialog* CAdvDlg::PageOfTab(int tabId) const {
    switch (tabId) {
        case kVoltageTab: return m_pVoltageDlg;
        case kReturnTab: return m_pRtnDlg;
        case kSelfTestTab: return m_pFcTestDlg;
        default: return nullptr;
    }
}
