// The battery and the low-voltage protection: the voltage divider factor, the low-battery
// action, the two alarm levels and the battery voltage, on the Overview and the voltage page.

#include <QString>

#include "AssistantDlg.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"

void CAssistantDlg::OnFcBattVoltMult(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBattVoltMult = ReportedParameter();
}

void CAssistantDlg::OnFcFsBattEnable(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nFsBattEnable = TruncateToInt32(ReportedParameter());
    if (PageExists(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(1064, m_nFsBattEnable != 0 ? QStringLiteral("自动降落")
                                                                  : QStringLiteral("灯光报警"));
    // Then the voltage page's step: the click action of 1156 (landing) or 1155 (light).
}

void CAssistantDlg::OnFcFsBattWarning(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattWarning = ReportedParameter();
    const QString volts = QString::asprintf("%.2f", m_dFsBattWarning);
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1068, volts + QStringLiteral("V"));
    // Then the voltage page's step: volts into its edit 1160.
}

void CAssistantDlg::OnFcFsBattVoltage(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dFsBattVoltage = ReportedParameter();
    const QString volts = QString::asprintf("%.2f", m_dFsBattVoltage);
    if (PageExists(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1070, volts + QStringLiteral("V"));
    // Then the voltage page's step: volts into its edit 1163.
}

void CAssistantDlg::OnFcSysStatus(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_dBatteryVoltage = m_pBridge->m_BatteryVoltage;
    const QString volts = QString::asprintf("%.2fV", m_dBatteryVoltage);
    if (PageVisible(m_pOverviewDlg)) m_pOverviewDlg->SetDlgItemText(1066, volts);
    // Then the voltage page's step: volts into its 1168 while that page is visible.
}
