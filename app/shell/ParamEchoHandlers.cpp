// Writes the controller confirms: each awaited until its PARAM_VALUE echo (same name, same value)
// has come back, so that a page says "done" only for what the controller holds.

#include <chrono>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "Dispatching.h"
#include "FrameSetupDlg.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "PageState.h"
#include "SensetiveDlg.h"
#include "VoltageDlg.h"
#include "WindowMessages.h"

namespace {

// How long a settings page's writes wait for their echoes, ms.
constexpr int kSettingsEchoWaitMs = 1500;

}  // namespace

bool CAssistantDlg::LinkUsable() const {
    return m_bConnected && m_pSerial != nullptr && m_pSerial->IsConnected() && m_pBridge != nullptr;
}

bool CAssistantDlg::ControllerAnswering() const {
    return LinkUsable() && !m_bSilent &&
           std::chrono::steady_clock::now() - m_pSerial->LastFrameTime() <
               std::chrono::milliseconds(kFreshMs);
}

void CAssistantDlg::WriteConfirmedParameter(const char* name, float value) {
    m_awaitedWrites.push_back({name, value, false});
    WriteParameter(name, CVariant(value));
}

std::vector<std::string> CAssistantDlg::AwaitConfirmations(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto allConfirmed = [this] {
        for (const AwaitedWrite& w : m_awaitedWrites)
            if (!w.confirmed) return false;
        return true;
    };
    ui::RepeatWhileDispatching([&] {
        return allConfirmed() || !LinkUsable() || std::chrono::steady_clock::now() >= deadline;
    });
    std::vector<std::string> missing;
    for (const AwaitedWrite& w : m_awaitedWrites)
        if (!w.confirmed) missing.push_back(w.name);
    m_awaitedWrites.clear();
    return missing;
}

void CAssistantDlg::OnFcParamEcho(ui::WPARAM, ui::LPARAM) {
    if (m_awaitedWrites.empty() || m_pBridge == nullptr) return;
    std::string name;
    for (const wchar_t c : m_pBridge->m_ParamName) name.push_back(static_cast<char>(c));
    const float value = ReportedParameter();
    for (AwaitedWrite& w : m_awaitedWrites) {
        if (!w.confirmed && w.name == name && w.value == value) {
            w.confirmed = true;
            break;
        }
    }
}

void CAssistantDlg::OnReqBeginConfirmedWrites(ui::WPARAM, ui::LPARAM) {
    m_awaitedWrites.clear();
    m_bCollectingWrites = true;
}

void CAssistantDlg::OnReqConfirmWrites(ui::WPARAM wParam, ui::LPARAM) {
    m_bCollectingWrites = false;
    CTaskPage* page = nullptr;
    if (wParam == kConfirmingVoltagePage) page = VoltagePage();
    const bool basics = PageExists(m_pBasicsDlg);
    if (wParam == kConfirmingGainsPage && basics && PageExists(m_pBasicsDlg->m_pSensDlg))
        page = m_pBasicsDlg->m_pSensDlg;
    if (wParam == kConfirmingFramePage && basics && PageExists(m_pBasicsDlg->m_pFrameDlg))
        page = m_pBasicsDlg->m_pFrameDlg;
    if (page == nullptr || !LinkUsable()) {
        m_awaitedWrites.clear();
        if (page != nullptr) page->m_writeOutcome = CTaskPage::WriteOutcome::NotConnected;
        return;
    }
    const std::vector<std::string> missing = AwaitConfirmations(kSettingsEchoWaitMs);
    page->m_strUnconfirmed.clear();
    for (const std::string& name : missing)
        page->m_strUnconfirmed += (page->m_strUnconfirmed.empty() ? "" : ", ") + name;
    page->m_writeOutcome = missing.empty() ? CTaskPage::WriteOutcome::Confirmed
                                           : CTaskPage::WriteOutcome::Unconfirmed;
}
