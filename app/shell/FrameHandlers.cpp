// The main window's handlers for the airframe: the FRAME and SHAPE the controller reports, the
// Overview page's frame text, and the frame page's requests.

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "FloatToInt.h"
#include "FrameSetupDlg.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"

namespace {

struct FrameName {
    std::int32_t shape;
    std::int32_t frame;
    const char* text;
};

// The octocopters have a text but no frame page button.
constexpr FrameName kFrameNames[] = {
    {1, 1, "X型四轴"}, {1, 0, "+型四轴"}, {3, 1, "X型六轴"}, {3, 0, "+型六轴"},
    {4, 0, "+型Y6"},   {4, 10, "New Y6"}, {5, 0, "+型八轴"}, {5, 1, "X型八轴"},
    {5, 2, "V型八轴"},
};

const char* FrameText(std::int32_t shape, std::int32_t frame) {
    for (const FrameName& name : kFrameNames)
        if (name.shape == shape && name.frame == frame) return name.text;
    return nullptr;
}

}  // namespace

void CAssistantDlg::UpdateFrameText() {
    // The frame page follows the reported pair the way it follows the stored one when shown.
    OnReqSyncFramePage(0, 0);
    const char* text = FrameText(m_nShape, m_nFrame);
    if (text != nullptr && IsVisiblePage(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(1029, QString::fromUtf8(text));
}

void CAssistantDlg::OnFcFrame(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nFrame = TruncateToInt32(ReportedParameter());
    UpdateFrameText();
}

void CAssistantDlg::OnFcShape(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nShape = TruncateToInt32(ReportedParameter());
    UpdateFrameText();
}

void CAssistantDlg::OnReqReadFrame(ui::WPARAM, ui::LPARAM) {
    RequestParameter("FRAME");
    RequestParameter("SHAPE");
}

void CAssistantDlg::OnReqWriteFrame(ui::WPARAM wParam, ui::LPARAM lParam) {
    if (m_pBridge == nullptr) return;
    m_nFrame = static_cast<std::int32_t>(lParam);
    m_nShape = static_cast<std::int32_t>(wParam);
    WriteIntParameter("SHAPE", m_nShape);
    WriteIntParameter("FRAME", m_nFrame);
}

void CAssistantDlg::OnReqSyncFramePage(ui::WPARAM, ui::LPARAM) {
    if (!IsPage(m_pBasicsDlg) || !IsPage(m_pBasicsDlg->m_pFrameDlg)) return;
    if (const int button = CFrameSetupDlg::ButtonOfPair(m_nShape, m_nFrame))
        m_pBasicsDlg->m_pFrameDlg->ChooseFrame(button);
}
