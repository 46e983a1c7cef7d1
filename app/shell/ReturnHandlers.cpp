// The main window's handlers for the return-home page: the return altitude, the motor idle speed
// and the second serial port's protocol the controller reports, and the page's writes.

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

// The low 16 bits of a request's wParam, the value its parameter takes.
int LowWord(ui::WPARAM wParam) { return static_cast<int>(wParam & 0xFFFFu); }

}  // namespace

void CAssistantDlg::OnFcRtlAlt(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    // Centimetres to whole metres, truncated toward zero.
    m_nRtlAltMetres = TruncateToInt32(static_cast<double>(ReportedParameter()) / 100);
    if (IsPage(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(1074, QString::asprintf("%dM", m_nRtlAltMetres));
    if (IsPage(m_pAdvDlg) && IsPage(m_pAdvDlg->m_pRtnDlg))
        m_pAdvDlg->m_pRtnDlg->SetDlgItemText(1195, QString::asprintf("%d", m_nRtlAltMetres));
}

void CAssistantDlg::OnFcMotSpinArmed(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    const float value = ReportedParameter();
    m_nMotSpinArmed = TruncateToInt32(value);
    // NaN truncates to 0 but is no idle speed: it marks nothing, like any value off the table.
    if (std::isnan(value)) return;
    if (IsPage(m_pAdvDlg) && IsPage(m_pAdvDlg->m_pRtnDlg))
        m_pAdvDlg->m_pRtnDlg->SelectIdleSpeed(m_nMotSpinArmed);
}

void CAssistantDlg::OnFcSerial2Protocol(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    if (IsPage(m_pAdvDlg) && IsPage(m_pAdvDlg->m_pRtnDlg))
        m_pAdvDlg->m_pRtnDlg->SelectProtocol(TruncateToInt32(ReportedParameter()));
}

void CAssistantDlg::OnReqWriteRtlAlt(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !IsPage(m_pAdvDlg) || !IsPage(m_pAdvDlg->m_pRtnDlg)) return;
    // In 64 bits and clamped, so that no altitude overflows its centimetres; the page already
    // keeps the metres within the range whose centimetres fit.
    const std::int64_t centimetres =
        std::clamp<std::int64_t>(std::int64_t{m_pAdvDlg->m_pRtnDlg->m_nRtlAltitude} * 100,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    WriteFloatParameter("RTL_ALT", static_cast<float>(centimetres));
    RequestParameter("RTL_ALT");
}

void CAssistantDlg::OnReqWriteMotSpinArmed(ui::WPARAM wParam, ui::LPARAM) {
    WriteIntParameter("MOT_SPIN_ARMED", LowWord(wParam));
}

void CAssistantDlg::OnReqWriteSerial2Protocol(ui::WPARAM wParam, ui::LPARAM) {
    WriteIntParameter("SERIAL2_PROTOCOL", LowWord(wParam));
}
