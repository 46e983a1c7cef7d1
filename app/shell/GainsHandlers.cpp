// The sensitivities: the rate-controller gains the controller reports, shown to the user as a
// sensitivity number on the Overview and the sensitivity page.

#include <QString>

#include "AssistantDlg.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"

namespace {

// A roll sensitivity above this is kept in the mirror but not shown.
constexpr double kRollShownUpTo = 30.0;

QString SensitivityText(double sensitivity) { return QString::asprintf("%.2f", sensitivity); }

}  // namespace

void CAssistantDlg::OnFcRateRllD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dRollSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    if (m_dRollSens > kRollShownUpTo) return;
    const QString text = SensitivityText(m_dRollSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1045, text);
    // Then the sensitivity page's step: its field 1053 while that page is visible.
}

void CAssistantDlg::OnFcRatePitD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dPitchSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    const QString text = SensitivityText(m_dPitchSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1046, text);
    // Then the sensitivity page's step: its field 1055 while that page is visible.
}

void CAssistantDlg::OnFcRateYawP(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dYawSens = static_cast<double>(ReportedParameter()) * 5 / 0.3;
    const QString text = SensitivityText(m_dYawSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1047, text);
    // Then the sensitivity page's step: its field 1059 while that page is visible.
}
