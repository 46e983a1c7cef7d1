// The battery and the low-voltage protection: the voltage divider factor, the low-battery
// action, the two alarm levels and the battery voltage, on the Overview and the voltage page,
// and the voltage page's writes.

#include <string>
#include <cmath>
#include <limits>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "Texts.h"
#include "VoltageDlg.h"

namespace {

// A measured or displayed voltage at or below this many volts cannot calibrate the divider.
constexpr double kMinCalibrationVolts = 1.0;

bool FitsFloat(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

std::string VoltsText(double volts) { return ui::Format("%.2f", volts); }

}  // namespace

CVoltageDlg* CAssistantDlg::VoltagePage() const {
    return PageExists(m_pAdvDlg) && PageExists(m_pAdvDlg->m_pVoltageDlg) ? m_pAdvDlg->m_pVoltageDlg
                                                                         : nullptr;
}

void CAssistantDlg::OnFcBattVoltMult(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBattVoltMult = ReportedParameter();
}

void CAssistantDlg::ShowLowBatteryAction() {
    if (PageExists(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(COverviewDlg::kLowVoltageActionValue,
            texts::Text(m_nFsBattEnable != 0 ? texts::TextId::LandAction
                                             : texts::TextId::LightAlarmAction));
}

void CAssistantDlg::MarkLowBatteryAction() {
    CVoltageDlg* page = VoltagePage();
    if (page == nullptr) return;
    if (m_nFsBattEnable != 0) {
        page->OnAutoLanding();
    } else {
        page->OnLightFlashing();
    }
}

void CAssistantDlg::OnFcFsBattEnable(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nFsBattEnable = TruncateToInt32(ReportedParameter());
    ShowLowBatteryAction();
    MarkLowBatteryAction();
}

void CAssistantDlg::OnFcFsBattWarning(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattWarning = ReportedParameter();
    const std::string volts = VoltsText(m_dFsBattWarning);
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kLevel1Value,
        volts + "V");
    if (CVoltageDlg* page = VoltagePage()) page->SetDlgItemText(CVoltageDlg::kLevel1Edit, volts);
}

void CAssistantDlg::OnFcFsBattVoltage(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattVoltage = ReportedParameter();
    const std::string volts = VoltsText(m_dFsBattVoltage);
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(COverviewDlg::kLevel2Value,
        volts + "V");
    if (CVoltageDlg* page = VoltagePage()) page->SetDlgItemText(CVoltageDlg::kLevel2Edit, volts);
}

void CAssistantDlg::OnFcSysStatus(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBatteryVoltage = m_pBridge->m_BatteryVoltage;
    const std::string volts = ui::Format("%.2fV", m_dBatteryVoltage);
    if (PageVisible(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(COverviewDlg::kBatteryVoltageValue, volts);
    if (PageExists(m_pAdvDlg) && PageVisible(m_pAdvDlg->m_pVoltageDlg))
        m_pAdvDlg->m_pVoltageDlg->SetDlgItemText(CVoltageDlg::kPresentValue, volts);
}

void CAssistantDlg::OnReqSyncVoltagePage(ui::WPARAM, ui::LPARAM) {
    CVoltageDlg* page = VoltagePage();
    if (page == nullptr) return;
    MarkLowBatteryAction();
    page->SetDlgItemText(CVoltageDlg::kLevel1Edit, VoltsText(m_dFsBattWarning));
    page->SetDlgItemText(CVoltageDlg::kLevel2Edit, VoltsText(m_dFsBattVoltage));
}

void CAssistantDlg::OnReqWriteFsBattEnable(ui::WPARAM wParam, ui::LPARAM) {
    if (m_pBridge != nullptr) {
        m_nFsBattEnable = static_cast<std::int32_t>(wParam);
        WriteParameter("FS_BATT_ENABLE", CVariant(m_nFsBattEnable));
    }
    ShowLowBatteryAction();
}

void CAssistantDlg::OnReqWriteBattLevels(ui::WPARAM, ui::LPARAM) {
    CVoltageDlg* page = VoltagePage();
    if (m_pBridge == nullptr || page == nullptr) return;
    const float w = page->m_fLevel1Voltage;
    const float u = page->m_fLevel2Voltage;
    // The page sends only finite levels; a level that is not a number is never written.
    if (!std::isfinite(w) || !std::isfinite(u)) return;
    m_dFsBattWarning = w;
    WriteParameter("FS_BATT_WARNING", CVariant(w));
    m_dFsBattVoltage = u;
    WriteParameter("FS_BATT_VOLTAGE", CVariant(u));
    ReadParameter("FS_BATT_VOLTAGE");
    ReadParameter("FS_BATT_WARNING");
}

void CAssistantDlg::OnReqCalibrateVoltage(ui::WPARAM, ui::LPARAM) {
    CVoltageDlg* page = VoltagePage();
    if (m_pBridge == nullptr || page == nullptr) return;
    const double measured = page->m_fMeasuredVoltage;
    // Written so that NaN, which compares false, counts as too small as well.
    if (!(std::fabs(measured) > kMinCalibrationVolts) ||
        !(std::fabs(m_dBatteryVoltage) > kMinCalibrationVolts))
        return;
    const double k = measured / m_dBatteryVoltage * m_dBattVoltMult;
    // A factor reported as NaN, infinite or near the float limit gives no factor to write.
    if (!FitsFloat(k)) return;
    WriteParameter("BATT_VOLT_MULT", CVariant(static_cast<float>(k)));
    ReadParameter("BATT_VOLT_MULT");
}
