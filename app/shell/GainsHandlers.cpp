// The main window's handlers for the sensitivities: the rate-controller gains the controller
// reports, shown as sensitivity numbers, and the sensitivity page's writes, which turn the
// numbers back into gains.

#include <cmath>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "DecimalText.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "SensetiveDlg.h"

namespace {

// A roll sensitivity above this is kept in the mirror but not shown.
constexpr double kMaxShownRollSensitivity = 30.0;

// The proportional and integral gain limits of roll and pitch.
constexpr float kMinRateGain = 0.04f;
constexpr float kMaxRateGain = 0.19f;

constexpr const char* kRollGains[3] = {"RATE_RLL_P", "RATE_RLL_I", "RATE_RLL_D"};
constexpr const char* kPitchGains[3] = {"RATE_PIT_P", "RATE_PIT_I", "RATE_PIT_D"};

}  // namespace

void CAssistantDlg::ShowSensitivity(int overviewId, int pageId, double sensitivity) {
    const QString text = FormatTwoDecimals(sensitivity);
    if (IsVisiblePage(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(overviewId, text);
    if (IsPage(m_pBasicsDlg) && IsVisiblePage(m_pBasicsDlg->m_pSensDlg))
        m_pBasicsDlg->m_pSensDlg->SetDlgItemText(pageId, text);
}

void CAssistantDlg::OnFcRateRllD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dRollSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    // NaN is not above the limit either: it is shown as the controller reported it.
    if (m_dRollSens > kMaxShownRollSensitivity) return;
    ShowSensitivity(1045, 1053, m_dRollSens);
}

void CAssistantDlg::OnFcRatePitD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dPitchSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    ShowSensitivity(1046, 1055, m_dPitchSens);
}

void CAssistantDlg::OnFcRateYawP(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dYawSens = static_cast<double>(ReportedParameter()) * 5 / 0.3;
    ShowSensitivity(1047, 1059, m_dYawSens);
}

void CAssistantDlg::OnReqReadGains(ui::WPARAM, ui::LPARAM) {
    RequestParameter("RATE_RLL_D");
    RequestParameter("RATE_PIT_D");
    RequestParameter("RATE_YAW_P");
}

void CAssistantDlg::WriteRateGains(float v, double& mirror, const char* const names[3],
                                   int overviewId) {
    mirror = v;
    // The page sends only limited finite values; anything else has no gains to write.
    if (m_pBridge != nullptr && std::isfinite(v)) {
        // Each step rounded to a float, as the controller's own tools compute it.
        float p = static_cast<float>(static_cast<double>(v) / 5);
        p = static_cast<float>(std::sqrt(static_cast<double>(p)));
        p = static_cast<float>(static_cast<double>(p) * 0.15);
        if (p < kMinRateGain) p = kMinRateGain;
        if (p > kMaxRateGain) p = kMaxRateGain;
        WriteFloatParameter(names[0], p);
        WriteFloatParameter(names[1], p);
        WriteFloatParameter(names[2], static_cast<float>(static_cast<double>(v) * 0.005 / 5));
    }
    if (IsPage(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(overviewId, FormatTwoDecimals(mirror));
}

void CAssistantDlg::OnReqWriteRollGains(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pBasicsDlg) || !IsPage(m_pBasicsDlg->m_pSensDlg)) return;
    WriteRateGains(m_pBasicsDlg->m_pSensDlg->m_fRollSens, m_dRollSens, kRollGains, 1045);
}

void CAssistantDlg::OnReqWritePitchGains(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pBasicsDlg) || !IsPage(m_pBasicsDlg->m_pSensDlg)) return;
    WriteRateGains(m_pBasicsDlg->m_pSensDlg->m_fPitchSens, m_dPitchSens, kPitchGains, 1046);
}

void CAssistantDlg::OnReqWriteYawGain(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pBasicsDlg) || !IsPage(m_pBasicsDlg->m_pSensDlg)) return;
    const float v = m_pBasicsDlg->m_pSensDlg->m_fYawSens;
    m_dYawSens = v;
    if (std::isfinite(v))
        WriteFloatParameter("RATE_YAW_P", static_cast<float>(static_cast<double>(v) * 0.3 / 5));
    if (IsPage(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1047, FormatTwoDecimals(m_dYawSens));
}

void CAssistantDlg::OnReqSyncGainsPage(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pBasicsDlg) || !IsPage(m_pBasicsDlg->m_pSensDlg)) return;
    CSensetiveDlg* page = m_pBasicsDlg->m_pSensDlg;
    page->SetDlgItemText(1053, FormatTwoDecimals(m_dRollSens));
    page->SetDlgItemText(1055, FormatTwoDecimals(m_dPitchSens));
    page->SetDlgItemText(1059, FormatTwoDecimals(m_dYawSens));
}
