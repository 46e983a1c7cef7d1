// The telemetry only the Overview page shows: barometric pressure and GPS altitude, written
// while the page is visible.

#include <string>

#include "AssistantDlg.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"

void CAssistantDlg::OnFcScaledPressure(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !PageVisible(m_pOverviewDlg)) return;
    // Shown as the controller reports it, without conversion.
    m_pOverviewDlg->SetDlgItemText(COverviewDlg::kPressureValue, ui::Format("%.3f",
        m_pBridge->m_PressAbs));
}

void CAssistantDlg::OnFcGpsRaw(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !PageVisible(m_pOverviewDlg)) return;
    constexpr double kMetresPerMillimetre = 0.001;
    m_pOverviewDlg->SetDlgItemText(
        COverviewDlg::kGpsAltitudeValue, ui::Format("%.2f",
            m_pBridge->m_GpsAlt * kMetresPerMillimetre));
}
