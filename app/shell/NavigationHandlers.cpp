// The requests that open a task page: the top-level page first, then the menu's tab, which also
// selects the tabs the menus keep hidden (sensitivity, voltage).

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "PageState.h"

namespace {

// The menus' tabs the requests select.
constexpr int kRcTab = CBasicsDlg::kRcTab;
constexpr int kSensitivityTab = CBasicsDlg::kSensitivityTab;
constexpr int kVoltageTab = CAdvDlg::kVoltageTab;
constexpr int kReturnTab = CAdvDlg::kReturnTab;

}  // namespace

void CAssistantDlg::OnReqGotoSensitivity(ui::WPARAM, ui::LPARAM) {
    ShowBasicsPage();
    if (PageExists(m_pBasicsDlg)) m_pBasicsDlg->SelectTab(kSensitivityTab);
}

void CAssistantDlg::OnReqGotoRc(ui::WPARAM, ui::LPARAM) {
    ShowBasicsPage();
    if (PageExists(m_pBasicsDlg)) m_pBasicsDlg->SelectTab(kRcTab);
}

void CAssistantDlg::OnReqGotoVoltage(ui::WPARAM, ui::LPARAM) {
    ShowAdvancedPage();
    if (PageExists(m_pAdvDlg)) m_pAdvDlg->SelectTab(kVoltageTab);
}

void CAssistantDlg::OnReqGotoReturn(ui::WPARAM, ui::LPARAM) {
    ShowAdvancedPage();
    if (PageExists(m_pAdvDlg)) m_pAdvDlg->SelectTab(kReturnTab);
}
