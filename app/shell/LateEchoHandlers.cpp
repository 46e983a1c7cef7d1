// Echoes that come after their wait: a write whose PARAM_VALUE echo was late may well have
// reached the controller, and the page that said so says it was confirmed after all once the
// echo arrives.

#include <algorithm>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "MavLinkBridge.h"
#include "PageState.h"
#include "RCSetupDlg.h"
#include "RtnDlg.h"

std::vector<std::string> CAssistantDlg::AwaitConfirmationsOrLater(LateEchoes subject,
                                                                  int timeoutMs) {
    std::vector<AwaitedWrite>& late = m_lateWrites[subject];
    late.clear();
    const std::vector<AwaitedWrite> written = m_awaitedWrites;
    std::vector<std::string> missing = AwaitConfirmations(timeoutMs);
    // One entry per write left without an echo; a name written twice is looked for twice.
    std::vector<bool> taken(written.size(), false);
    for (const std::string& name : missing) {
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (taken[i] || written[i].name != name) continue;
            taken[i] = true;
            late.push_back({name, written[i].value, false});
            break;
        }
    }
    return missing;
}

void CAssistantDlg::OnFcParamValue(ui::WPARAM wParam, ui::LPARAM lParam) {
    OnFcParamEcho(wParam, lParam);
    if (m_pBridge == nullptr) return;
    std::string name;
    for (const wchar_t c : m_pBridge->m_ParamName) name.push_back(static_cast<char>(c));
    const float value = ReportedParameter();
    for (int subject = 0; subject < kLateEchoSubjects; ++subject) {
        std::vector<AwaitedWrite>& late = m_lateWrites[subject];
        const auto echoed = std::find_if(late.begin(), late.end(), [&](const AwaitedWrite& w) {
            return w.name == name && w.value == value;
        });
        if (echoed == late.end()) continue;
        late.erase(echoed);
        if (subject == RcCalibration) {
            CRCSetupDlg* page = PageExists(m_pBasicsDlg) ? m_pBasicsDlg->m_pRcDlg : nullptr;
            if (PageExists(page)) page->ShowLateConfirmations(late.size());
        } else if (CRtnDlg* page = ReturnPage()) {
            page->ShowLateConfirmation();
        }
    }
}
