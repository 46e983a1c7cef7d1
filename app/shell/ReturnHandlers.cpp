// Return home: the return altitude the controller reports, in whole metres, on the Overview and
// the return-home page; the motor idle speed and the second serial port's protocol marked on
// that page; and the page's writes.

#include <string>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "RtnDlg.h"

namespace {

// How long a write of the altitude waits for its echo, ms.
constexpr int kRtlAltEchoWaitMs = 1500;

// The low 16 bits of a request's wParam, the value its parameter takes.
int LowWord(ui::WPARAM wParam) { return static_cast<int>(wParam & 0xFFFFu); }

}  // namespace

CRtnDlg* CAssistantDlg::ReturnPage() const {
    return PageExists(m_pAdvDlg) && PageExists(m_pAdvDlg->m_pRtnDlg) ? m_pAdvDlg->m_pRtnDlg : nullptr;
}

void CAssistantDlg::OnFcRtlAlt(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    // RTL_ALT is in centimetres; whole metres, truncated toward zero.
    m_nRtlAltMetres = TruncateToInt32(static_cast<double>(ReportedParameter()) / 100.0);
    if (PageExists(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(COverviewDlg::kReturnAltitudeValue, ui::Format("%dM",
            m_nRtlAltMetres));
    if (CRtnDlg* page = ReturnPage()) page->ShowControllerAltitude(m_nRtlAltMetres);
}

void CAssistantDlg::OnFcMotSpinArmed(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    const float value = ReportedParameter();
    m_nMotSpinArmed = TruncateToInt32(value);
    // NaN truncates to 0 but is no idle speed: it marks nothing, like any value off the table.
    if (std::isnan(value)) return;
    if (CRtnDlg* page = ReturnPage()) page->SelectIdleSpeed(m_nMotSpinArmed);
}

void CAssistantDlg::OnFcSerial2Protocol(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    if (CRtnDlg* page = ReturnPage()) page->SelectProtocol(TruncateToInt32(ReportedParameter()));
}

void CAssistantDlg::OnReqWriteRtlAlt(ui::WPARAM, ui::LPARAM) {
    CRtnDlg* page = ReturnPage();
    if (page == nullptr) return;
    if (!LinkUsable()) {
        page->m_writeOutcome = CRtnDlg::WriteOutcome::NotConnected;
        return;
    }
    // In 64 bits and clamped, so that no altitude overflows its centimetres; the page already
    // keeps the metres within the range whose centimetres fit.
    const std::int64_t centimetres = std::clamp<std::int64_t>(
        std::int64_t{page->m_nRtlAltitude} * 100, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max());
    WriteConfirmedParameter("RTL_ALT", static_cast<float>(centimetres));
    ReadParameter("RTL_ALT");
    page->m_writeOutcome = AwaitConfirmationsOrLater(ReturnAltitude, kRtlAltEchoWaitMs).empty()
                               ? CRtnDlg::WriteOutcome::Confirmed
                               : CRtnDlg::WriteOutcome::Unconfirmed;
}

void CAssistantDlg::OnReqWriteMotSpinArmed(ui::WPARAM wParam, ui::LPARAM) {
    WriteParameter("MOT_SPIN_ARMED", CVariant(LowWord(wParam)));
}

void CAssistantDlg::OnReqWriteSerial2Protocol(ui::WPARAM wParam, ui::LPARAM) {
    WriteParameter("SERIAL2_PROTOCOL", CVariant(LowWord(wParam)));
}
