// The main window's handlers for the battery and voltage protection: the divider factor, the
// alarm levels and the low-battery action the controller reports, and the voltage page's writes.

#include <cmath>
#include <limits>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "DecimalText.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "VoltageDlg.h"

namespace {

// A measured or displayed voltage at or below this many volts cannot calibrate the divider.
constexpr double kMinCalibrationVolts = 1.0;

bool FitsFloat(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

}  // namespace

void CAssistantDlg::OnFcBattVoltMult(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBattVoltMult = ReportedParameter();
}

void CAssistantDlg::ShowLowBatteryAction() {
    if (!IsPage(m_pOverviewDlg)) return;
    m_pOverviewDlg->SetDlgItemText(1064, m_nFsBattEnable != 0 ? QStringLiteral("自动降落")
                                                              : QStringLiteral("灯光报警"));
}

void CAssistantDlg::OnFcFsBattEnable(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nFsBattEnable = TruncateToInt32(ReportedParameter());
    ShowLowBatteryAction();
    if (IsPage(m_pAdvDlg) && IsPage(m_pAdvDlg->m_pVoltageDlg)) {
        if (m_nFsBattEnable != 0) {
            m_pAdvDlg->m_pVoltageDlg->OnAutoLanding();
        } else {
            m_pAdvDlg->m_pVoltageDlg->OnLightFlashing();
        }
    }
}

void CAssistantDlg::ShowAlarmLevel(int overviewId, int pageId, double volts) {
    const QString text = FormatTwoDecimals(volts);
    if (IsPage(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(overviewId, text + "V");
    if (IsPage(m_pAdvDlg) && IsPage(m_pAdvDlg->m_pVoltageDlg))
        m_pAdvDlg->m_pVoltageDlg->SetDlgItemText(pageId, text);
}

void CAssistantDlg::OnFcFsBattWarning(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattWarning = ReportedParameter();
    ShowAlarmLevel(1068, 1160, m_dFsBattWarning);
}

void CAssistantDlg::OnFcFsBattVoltage(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattVoltage = ReportedParameter();
    ShowAlarmLevel(1070, 1163, m_dFsBattVoltage);
}

void CAssistantDlg::OnFcSysStatus(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBatteryVoltage = m_pBridge->m_BatteryVoltage;
    const QString text = QString::asprintf("%.2fV", m_dBatteryVoltage);
    if (IsVisiblePage(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1066, text);
    if (IsPage(m_pAdvDlg) && IsVisiblePage(m_pAdvDlg->m_pVoltageDlg))
        m_pAdvDlg->m_pVoltageDlg->SetDlgItemText(1168, text);
}

void CAssistantDlg::OnReqSyncVoltagePage(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pAdvDlg) || !IsPage(m_pAdvDlg->m_pVoltageDlg)) return;
    CVoltageDlg* page = m_pAdvDlg->m_pVoltageDlg;
    if (m_nFsBattEnable != 0) {
        page->OnAutoLanding();
    } else {
        page->OnLightFlashing();
    }
    page->SetDlgItemText(1160, FormatTwoDecimals(m_dFsBattWarning));
    page->SetDlgItemText(1163, FormatTwoDecimals(m_dFsBattVoltage));
}

void CAssistantDlg::OnReqWriteFsBattEnable(ui::WPARAM wParam, ui::LPARAM) {
    if (m_pBridge != nullptr) {
        m_nFsBattEnable = static_cast<std::int32_t>(wParam);
        WriteIntParameter("FS_BATT_ENABLE", m_nFsBattEnable);
    }
    ShowLowBatteryAction();
}

void CAssistantDlg::OnReqWriteBattLevels(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !IsPage(m_pAdvDlg) || !IsPage(m_pAdvDlg->m_pVoltageDlg)) return;
    const float w = m_pAdvDlg->m_pVoltageDlg->m_fLevel1Voltage;
    const float u = m_pAdvDlg->m_pVoltageDlg->m_fLevel2Voltage;
    // The page sends only finite levels; a level that is not a number is never written.
    if (!std::isfinite(w) || !std::isfinite(u)) return;
    m_dFsBattWarning = w;
    WriteFloatParameter("FS_BATT_WARNING", w);
    m_dFsBattVoltage = u;
    WriteFloatParameter("FS_BATT_VOLTAGE", u);
    RequestParameter("FS_BATT_VOLTAGE");
    RequestParameter("FS_BATT_WARNING");
}

void CAssistantDlg::OnReqCalibrateVoltage(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !IsPage(m_pAdvDlg) || !IsPage(m_pAdvDlg->m_pVoltageDlg)) return;
    const double measured = m_pAdvDlg->m_pVoltageDlg->m_fMeasuredVoltage;
    // Written so that NaN, which compares false, counts as too small as well.
    if (!(std::fabs(measured) > kMinCalibrationVolts) ||
        !(std::fabs(m_dBatteryVoltage) > kMinCalibrationVolts))
        return;
    const double k = measured / m_dBatteryVoltage * m_dBattVoltMult;
    // A factor reported as NaN, infinite or near the float limit gives no factor to write.
    if (!FitsFloat(k)) return;
    WriteFloatParameter("BATT_VOLT_MULT", static_cast<float>(k));
    RequestParameter("BATT_VOLT_MULT");
}
