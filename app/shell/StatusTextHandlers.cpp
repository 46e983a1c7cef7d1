// The main window's routing of the controller's status texts to the calibration and self-test
// pages, and the end of a calibration when the link goes away.

#include <string>
#include <cstdint>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "CompassDlg.h"
#include "RCSetupDlg.h"
#include "FcTestDlg.h"
#include "MavLinkBridge.h"
#include "Texts.h"
#include "WideText.h"

namespace {

// ArduCopter's severities: calibration prompts and results; pre-arm and compass texts.
constexpr std::int32_t kSeverityCalibration = 5;
constexpr std::int32_t kSeverityPreArm = 3;

bool Exists(const ui::Dialog* page) { return page != nullptr && page->IsCreated(); }

}  // namespace

void CAssistantDlg::OnFcStatusText(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    const std::string text = wide_text::ToUtf8(m_pBridge->m_StatusText);
    const std::int32_t severity = m_pBridge->m_StatusSeverity;
    CAccSetupDlg* accel = Exists(m_pBasicsDlg) ? m_pBasicsDlg->m_pAccDlg : nullptr;

    if (severity == kSeverityCalibration) {
        if (ui::Contains(text, "Place")) {
            if (Exists(accel) && accel->IsWindowVisible()) accel->OnPlacePrompt(text);
        } else if (ui::Contains(text, "Calibration successful")) {
            if (Exists(accel)) accel->OnCalibrationResult(true);
            EnableCalibrationButtons();
        } else if (ui::Contains(text, "FAILED")) {
            if (Exists(accel)) accel->OnCalibrationResult(false);
            EnableCalibrationButtons();
        }
        return;
    }
    if (severity == kSeverityPreArm) {
        CFcTestDlg* selfTest = Exists(m_pAdvDlg) ? m_pAdvDlg->m_pFcTestDlg : nullptr;
        if (Exists(selfTest) && selfTest->IsWindowVisible())
            selfTest->ApplyPreArmText(text, m_bModeChannelHigh);
        // May open a message box: the reader waits here until the user has closed it.
        CCompassDlg* compass = Exists(m_pBasicsDlg) ? m_pBasicsDlg->m_pCompassDlg : nullptr;
        if (Exists(compass)) compass->OnCompassText(text);
    }
}

void CAssistantDlg::EnableCalibrationButtons() {
    for (CBmpButtonEx* button : {m_btnConnect, m_btnOverview, m_btnBasics, m_btnAdvanced,
        m_btnWrite})
        button->EnableWindow(true);
}

// Without a link no result will ever arrive, so nothing may stay waiting for one.
void CAssistantDlg::ReturnCalibrationsToIdle(RunCut why) {
    if (Exists(m_pBasicsDlg)) {
        if (Exists(m_pBasicsDlg->m_pRcDlg)) m_pBasicsDlg->m_pRcDlg->EndCalibration();
        if (Exists(m_pBasicsDlg->m_pAccDlg)) m_pBasicsDlg->m_pAccDlg->ReturnToIdle(why);
        if (Exists(m_pBasicsDlg->m_pCompassDlg)) m_pBasicsDlg->m_pCompassDlg->ReturnToIdle(why);
    }
    // A disconnect is one only when the link is gone; a controller that stopped sending on an
    // open port may come back, and its cable is not the first suspect.
    if (CFcTestDlg* page = SelfTestPage())
        page->Interrupt(texts::Text(why == RunCut::ControllerSilent
                                        ? texts::TextId::VerdictInterruptedSilent
                                        : texts::TextId::VerdictInterruptedLinkLost));
    EnableCalibrationButtons();
}
