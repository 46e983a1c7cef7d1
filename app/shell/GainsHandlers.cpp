// The sensitivities: the rate-controller gains the controller reports, shown to the user as a
// sensitivity number on the Overview and the sensitivity page, and the sensitivity page's
// writes, which turn the numbers back into gains.

#include <string>
#include <cmath>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "SensetiveDlg.h"

namespace {

// A roll sensitivity above this is kept in the mirror but not shown.
constexpr double kRollShownUpTo = 30.0;

// The proportional and integral gain limits of roll and pitch.
constexpr float kMinRateGain = 0.04f;
constexpr float kMaxRateGain = 0.19f;

constexpr const char* kRollGains[3] = {"RATE_RLL_P", "RATE_RLL_I", "RATE_RLL_D"};
constexpr const char* kPitchGains[3] = {"RATE_PIT_P", "RATE_PIT_I", "RATE_PIT_D"};

std::string SensitivityText(double sensitivity) { return ui::Format("%.2f", sensitivity); }

}  // namespace

void CAssistantDlg::ShowSensitivityOnPage(int pageId, const std::string& text) {
    if (PageExists(m_pBasicsDlg) && PageVisible(m_pBasicsDlg->m_pSensDlg))
        m_pBasicsDlg->m_pSensDlg->SetDlgItemText(pageId, text);
}

void CAssistantDlg::OnFcRateRllD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dRollSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    if (m_dRollSens > kRollShownUpTo) return;
    const std::string text = SensitivityText(m_dRollSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kRollGainValue,
        text);
    ShowSensitivityOnPage(CSensetiveDlg::kRollEdit, text);
}

void CAssistantDlg::OnFcRatePitD(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dPitchSens = static_cast<double>(ReportedParameter()) * 5 / 0.005;
    const std::string text = SensitivityText(m_dPitchSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kPitchGainValue,
        text);
    ShowSensitivityOnPage(CSensetiveDlg::kPitchEdit, text);
}

void CAssistantDlg::OnFcRateYawP(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dYawSens = static_cast<double>(ReportedParameter()) * 5 / 0.3;
    const std::string text = SensitivityText(m_dYawSens);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kYawGainValue,
        text);
    ShowSensitivityOnPage(CSensetiveDlg::kYawEdit, text);
}

void CAssistantDlg::OnReqReadGains(ui::WPARAM, ui::LPARAM) {
    ReadParameter("RATE_RLL_D");
    ReadParameter("RATE_PIT_D");
    ReadParameter("RATE_YAW_P");
}

void CAssistantDlg::WriteRateGains(float v, double& mirror, const char* const names[3],
                                   int overviewId) {
    mirror = v;
    // The page sends only limited finite values; anything else has no gains to write.
    if (m_pBridge != nullptr && std::isfinite(v)) {
        // Each step rounded to a float.
        float p = static_cast<float>(static_cast<double>(v) / 5);
        p = static_cast<float>(std::sqrt(static_cast<double>(p)));
        p = static_cast<float>(static_cast<double>(p) * 0.15);
        if (p < kMinRateGain) p = kMinRateGain;
        if (p > kMaxRateGain) p = kMaxRateGain;
        WriteParameter(names[0], CVariant(p));
        WriteParameter(names[1], CVariant(p));
        WriteParameter(names[2], CVariant(static_cast<float>(static_cast<double>(v) * 0.005 / 5)));
    }
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(overviewId, SensitivityText(mirror));
}

void CAssistantDlg::OnReqWriteRollGains(ui::WPARAM, ui::LPARAM) {
    if (!PageExists(m_pBasicsDlg) || !PageExists(m_pBasicsDlg->m_pSensDlg)) return;
    WriteRateGains(m_pBasicsDlg->m_pSensDlg->m_fRollSens, m_dRollSens, kRollGains,
                   COverviewDlg::kRollGainValue);
}

void CAssistantDlg::OnReqWritePitchGains(ui::WPARAM, ui::LPARAM) {
    if (!PageExists(m_pBasicsDlg) || !PageExists(m_pBasicsDlg->m_pSensDlg)) return;
    WriteRateGains(m_pBasicsDlg->m_pSensDlg->m_fPitchSens, m_dPitchSens, kPitchGains,
                   COverviewDlg::kPitchGainValue);
}

void CAssistantDlg::OnReqWriteYawGain(ui::WPARAM, ui::LPARAM) {
    if (!PageExists(m_pBasicsDlg) || !PageExists(m_pBasicsDlg->m_pSensDlg)) return;
    const float v = m_pBasicsDlg->m_pSensDlg->m_fYawSens;
    m_dYawSens = v;
    if (std::isfinite(v))
        WriteParameter("RATE_YAW_P",
            CVariant(static_cast<float>(static_cast<double>(v) * 0.3 / 5)));
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kYawGainValue,
        SensitivityText(m_dYawSens));
}

void CAssistantDlg::OnReqSyncGainsPage(ui::WPARAM, ui::LPARAM) {
    if (!PageExists(m_pBasicsDlg) || !PageExists(m_pBasicsDlg->m_pSensDlg)) return;
    CSensetiveDlg* page = m_pBasicsDlg->m_pSensDlg;
    page->SetDlgItemText(CSensetiveDlg::kRollEdit, SensitivityText(m_dRollSens));
    page->SetDlgItemText(CSensetiveDlg::kPitchEdit, SensitivityText(m_dPitchSens));
    page->SetDlgItemText(CSensetiveDlg::kYawEdit, SensitivityText(m_dYawSens));
}
