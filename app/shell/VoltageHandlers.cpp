// The main window's handlers for the battery and voltage protection: the divider factor, the
// alarm levels and the low-battery action the controller reports, and the voltage page's writes.

#include "AssistantDlg.h"
#include "MavLinkBridge.h"

void CAssistantDlg::OnFcBattVoltMult(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBattVoltMult = ReportedParameter();
}

void CAssistantDlg::OnFcSysStatus(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBatteryVoltage = m_pBridge->m_BatteryVoltage;
}
