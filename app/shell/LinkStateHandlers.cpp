// The link's state as the user reads it: why an attempt failed and what to do, a controller that
// has stopped sending while its port stays open (a frozen board, a radio link out of range), and
// readouts that no longer stand for the controller.

#include <string>
#include <chrono>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ColorStaticST.h"
#include "FcTestDlg.h"
#include "ImageIds.h"
#include "MavSerial.h"
#include "OverviewDlg.h"
#include "PortNames.h"
#include "RCSetupDlg.h"
#include "Texts.h"

namespace {

// A controller counts as answering again once a frame is at most this old.
constexpr auto kAnsweringAgain = std::chrono::milliseconds(1000);

// The live readouts of each page, which show "N/A" while nothing stands behind them.
constexpr int kOverviewReadouts[] = {COverviewDlg::kRollValue,     COverviewDlg::kPitchValue,
                                     COverviewDlg::kThrottleValue, COverviewDlg::kYawValue,
                                     COverviewDlg::kReturnAltitudeValue,
                                         COverviewDlg::kPressureValue};
constexpr int kRcReadouts[] = {CRCSetupDlg::kRollValue, CRCSetupDlg::kPitchValue,
    CRCSetupDlg::kThrottleValue,
                               CRCSetupDlg::kYawValue,  CRCSetupDlg::kModeValue,
                                    CRCSetupDlg::kReturnSwitchValue,
                               CRCSetupDlg::kFeelValue};
constexpr int kSelfTestReadouts[] = {CFcTestDlg::kRollValue, CFcTestDlg::kPitchValue,
    CFcTestDlg::kYawValue};

}  // namespace

void CAssistantDlg::ShowLinkProblem(const std::string& why) {
    if (m_stLinkProblem == nullptr) return;
    m_stLinkProblem->SetTextColor(ui::kLinkDownText);
    m_stLinkProblem->SetWindowText(why);
}

std::string CAssistantDlg::AttemptProblem(const std::string& device) const {
    if (device.empty()) return texts::Text(texts::TextId::NoController);
    switch (m_pSerial != nullptr ? m_pSerial->LastError() : SerialError::Other) {
    case SerialError::NotFound: return texts::Text(texts::TextId::PortMissing);
    case SerialError::PermissionDenied: return std::string(PortPermissionHint());
    case SerialError::Busy: return texts::Text(texts::TextId::PortBusy);
    case SerialError::NotSerial: return texts::Text(texts::TextId::NotSerialPort);
    default: return texts::Text(texts::TextId::PortUnopenable);
    }
}

void CAssistantDlg::MarkReadoutsStale() {
    const std::string none = texts::Text(texts::TextId::NotAvailable);
    if (m_pOverviewDlg != nullptr && m_pOverviewDlg->IsCreated())
        for (const int id : kOverviewReadouts) m_pOverviewDlg->SetDlgItemText(id, none);
    if (m_pBasicsDlg != nullptr && m_pBasicsDlg->IsCreated() && m_pBasicsDlg->m_pRcDlg != nullptr &&
        m_pBasicsDlg->m_pRcDlg->IsCreated()) {
        for (const int id : kRcReadouts) m_pBasicsDlg->m_pRcDlg->SetDlgItemText(id, none);
    }
    if (CFcTestDlg* page = SelfTestPage())
        for (const int id : kSelfTestReadouts) page->SetDlgItemText(id, none);
}

void CAssistantDlg::OnTimer(unsigned id) {
    if (id == kPortWatchTimer) {
        WatchForPort();
        return;
    }
    if (id != kLinkWatchTimer) {
        ui::Dialog::OnTimer(id);
        return;
    }
    if (!m_bConnected || m_pSerial == nullptr || !m_pSerial->IsConnected()) return;
    const auto silentFor = std::chrono::steady_clock::now() - m_pSerial->LastFrameTime();
    if (!m_bSilent && silentFor >= std::chrono::milliseconds(kSilenceMs)) {
        m_bSilent = true;
        m_pSerial->LogEvent("silence: no frame for " +
                            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(silentFor).count()) +
                            " ms; the window shows the controller as not responding");
        m_stLinkState->SetTextColor(ui::kLinkDownText);
        m_stLinkState->SetWindowText(texts::Text(texts::TextId::NoResponse));
        m_btnLinkLamp->LoadBmps(img::kLampRed, 0, 0, 0, 0, ui::kMagenta);
        ShowLinkProblem(texts::Text(texts::TextId::ControllerSilent));
        MarkReadoutsStale();
        // No result of a run started before can be trusted to come: the runs end, saying so.
        ReturnCalibrationsToIdle(RunCut::ControllerSilent);
    } else if (m_bSilent && silentFor < kAnsweringAgain) {
        // Back: connected again, and every mirrored parameter asked for afresh.
        m_bSilent = false;
        m_pSerial->LogEvent("answering again: the window asks for its parameters and streams afresh");
        ShowConnectedState();
        ShowLinkProblem(std::string());
        RequestInitialData();
    }
}
