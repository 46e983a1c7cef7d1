// Return home: the return altitude the controller reports, in whole metres, on the Overview and
// the return-home page.

#include <QString>

#include "AssistantDlg.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"

void CAssistantDlg::OnFcRtlAlt(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    // RTL_ALT is in centimetres; whole metres, truncated toward zero.
    m_nRtlAltMetres = TruncateToInt32(static_cast<double>(ReportedParameter()) / 100.0);
    if (PageExists(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(1074, QString::asprintf("%dM", m_nRtlAltMetres));
    // Then the return-home page's step: "%d" into its 1195 when that page exists.
}
