// The main window's handlers of the accelerometer page's requests.

#include "AssistantDlg.h"
#include "MavLinkBridge.h"
#include "Variant.h"

namespace {
// MAV_CMD_PREFLIGHT_CALIBRATION of the accelerometer.
constexpr int kAccelCalibration = 1;
}  // namespace

void CAssistantDlg::OnReqStartAccelCal(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_pBridge->DoPreCalibration(kAccelCalibration);
    SendPacked();
}

void CAssistantDlg::OnReqAckAccelStep(ui::WPARAM wParam, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_pBridge->AckfromExecuteCommand(static_cast<int>(wParam), true);
    SendPacked();
}

void CAssistantDlg::OnReqWriteInsCalType(ui::WPARAM wParam, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    if (m_pBridge->SetParameter(1, "INS_CAL_TYPE", CVariant(static_cast<int>(wParam & 0xFFu))))
        SendPacked();
}
