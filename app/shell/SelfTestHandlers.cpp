// The main window's handlers that serve the self-test page: starting a test and the attitude.

#include <string>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "FcTestDlg.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "Texts.h"

namespace {
// MAV_CMD_PREFLIGHT_CALIBRATION's self-test (param6 = 2).
constexpr int kSelfTest = 2;
// Messages per second of each stream the test asks for.
constexpr int kStreamRate = 5;
}  // namespace

CFcTestDlg* CAssistantDlg::SelfTestPage() const {
    if (m_pAdvDlg == nullptr || !m_pAdvDlg->IsCreated()) return nullptr;
    CFcTestDlg* page = m_pAdvDlg->m_pFcTestDlg;
    return page != nullptr && page->IsCreated() ? page : nullptr;
}

void CAssistantDlg::OnReqStartSelfTest(ui::WPARAM, ui::LPARAM) {
    if (!LinkUsable()) {
        // Nothing can answer: the page says so at once rather than waiting.
        if (CFcTestDlg* page = SelfTestPage())
            page->Interrupt(texts::Text(texts::TextId::VerdictNotConnected));
        return;
    }
    using Request = void (CMavLinkBridge::*)(int rate);
    static constexpr Request kStreams[] = {
        &CMavLinkBridge::EnableRawSensorDataTransmission,
        &CMavLinkBridge::EnableExtra1Transmission,
        &CMavLinkBridge::EnableExtra2Transmission,
        &CMavLinkBridge::EnableExtra3Transmission,
        &CMavLinkBridge::EnablePositionTransmission,
    };
    // The complaints come as frames like any other: one lost on the way would read as a sensor
    // without complaint. What the link loses from here on decides whether the verdicts hold.
    m_selfTestStartQuality = m_pSerial->Quality();
    for (const Request request : kStreams) {
        (m_pBridge->*request)(kStreamRate);
        SendPacked();
    }
    m_pBridge->DoPreCalibration(kSelfTest);
    SendPacked();
}

void CAssistantDlg::OnReqJudgeSelfTestLink(ui::WPARAM, ui::LPARAM) {
    CFcTestDlg* page = SelfTestPage();
    if (page == nullptr) return;
    using Verdict = CFcTestDlg::LinkVerdict;
    if (!ControllerAnswering())
        page->m_linkVerdict = Verdict::Silent;
    else if (!m_pSerial->Quality().CleanSince(m_selfTestStartQuality))
        page->m_linkVerdict = Verdict::Lossy;
    else
        page->m_linkVerdict = Verdict::Clean;
}

void CAssistantDlg::OnFcAttitude(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || m_pAdvDlg == nullptr || !m_pAdvDlg->IsCreated()) return;
    CFcTestDlg* page = m_pAdvDlg->m_pFcTestDlg;
    if (page == nullptr || !page->IsCreated() || !page->IsWindowVisible()) return;
    page->SetDlgItemText(CFcTestDlg::kRollValue, ui::Format("%.1f", m_pBridge->m_Roll));
    page->SetDlgItemText(CFcTestDlg::kPitchValue, ui::Format("%.1f", m_pBridge->m_Pitch));
    page->SetDlgItemText(CFcTestDlg::kYawValue, ui::Format("%.1f", m_pBridge->m_Yaw));
}

void CAssistantDlg::OnFcCommandAck(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || m_pBridge->m_AckCommand != MAV_CMD_PREFLIGHT_CALIBRATION) return;
    if (CFcTestDlg* page = SelfTestPage()) page->OnCheckAcknowledged(m_pBridge->m_AckResult == 0);
}
