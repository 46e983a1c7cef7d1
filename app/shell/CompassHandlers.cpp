// The main window's handlers of the compass page's requests.

#include "AssistantDlg.h"
#include "MavLinkBridge.h"
#include "Variant.h"

namespace {
// MAV_CMD_PREFLIGHT_CALIBRATION of the magnetometer.
constexpr int kCompassCalibration = 3;
// COMPASS_CAL_TYPE: the controller's two-face and six-face dialogues.
constexpr int kTwoFace = 1;
constexpr int kSixFace = 0;
}  // namespace

void CAssistantDlg::OnReqStartCompassCalTwoFace(ui::WPARAM, ui::LPARAM) {
    StartCompassCalibration(kTwoFace);
}

void CAssistantDlg::OnReqStartCompassCalSixFace(ui::WPARAM, ui::LPARAM) {
    StartCompassCalibration(kSixFace);
}

void CAssistantDlg::StartCompassCalibration(int calType) {
    if (m_pBridge == nullptr) return;
    if (m_pBridge->SetParameter(1, "COMPASS_CAL_TYPE", CVariant(calType))) SendPacked();
    m_pBridge->DoPreCalibration(kCompassCalibration);
    SendPacked();
}
