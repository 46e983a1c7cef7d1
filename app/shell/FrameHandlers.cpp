// The airframe: FRAME and SHAPE as the controller reports them, named on the Overview page and
// taken as the frame page's choice, and the frame page's requests.

#include <string>
#include <cstdint>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "FloatToInt.h"
#include "FrameSetupDlg.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "Texts.h"

namespace {

// The airframes by (SHAPE, FRAME), first match wins, with the frame page's button of each
// (0: the frame page offers no button for it).
struct Airframe {
    std::int32_t shape;
    std::int32_t frame;
    texts::TextId name;
    int frameButton;
};
constexpr Airframe kAirframes[] = {
    {1, 1, texts::TextId::QuadX, CFrameSetupDlg::kQuadXButton},
    {1, 0, texts::TextId::QuadPlus, CFrameSetupDlg::kQuadPlusButton},
    {3, 1, texts::TextId::HexaX, CFrameSetupDlg::kHexaXButton},
    {3, 0, texts::TextId::HexaPlus, CFrameSetupDlg::kHexaPlusButton},
    {4, 0, texts::TextId::Y6Plus, CFrameSetupDlg::kY6PlusButton},
    {4, 10, texts::TextId::Y6New, CFrameSetupDlg::kY6NewButton},
    {5, 0, texts::TextId::OctaPlus, 0},
    {5, 1, texts::TextId::OctaX, 0},
    {5, 2, texts::TextId::OctaV, 0},
};

const Airframe* FindAirframe(std::int32_t shape, std::int32_t frame) {
    for (const Airframe& airframe : kAirframes)
        if (airframe.shape == shape && airframe.frame == frame) return &airframe;
    return nullptr;
}

}  // namespace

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

void CAssistantDlg::UpdateFrameText() {
    const Airframe* airframe = FindAirframe(m_nShape, m_nFrame);
    if (airframe == nullptr) return;
    // First the frame page's step: the click action of its button, visible or not.
    MarkFramePageButton();

    if (PageVisible(m_pOverviewDlg))
        m_pOverviewDlg->SetDlgItemText(COverviewDlg::kAirframeValue,
            texts::Text(airframe->name));
}

void CAssistantDlg::MarkFramePageButton() {
    if (!PageExists(m_pBasicsDlg) || !PageExists(m_pBasicsDlg->m_pFrameDlg)) return;
    const Airframe* airframe = FindAirframe(m_nShape, m_nFrame);
    if (airframe != nullptr && airframe->frameButton != 0)
        m_pBasicsDlg->m_pFrameDlg->ChooseFrame(airframe->frameButton);
}

void CAssistantDlg::OnReqReadFrame(ui::WPARAM, ui::LPARAM) {
    ReadParameter("FRAME");
    ReadParameter("SHAPE");
}

void CAssistantDlg::OnReqWriteFrame(ui::WPARAM wParam, ui::LPARAM lParam) {
    if (m_pBridge == nullptr) return;
    m_nFrame = static_cast<std::int32_t>(lParam);
    m_nShape = static_cast<std::int32_t>(wParam);
    WriteParameter("SHAPE", CVariant(m_nShape));
    WriteParameter("FRAME", CVariant(m_nFrame));
}

void CAssistantDlg::OnReqSyncFramePage(ui::WPARAM, ui::LPARAM) { MarkFramePageButton(); }
