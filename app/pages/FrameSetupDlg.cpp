#include "FrameSetupDlg.h"

#include "BmpButtonEx.h"
#include "RequestMessages.h"
#include "StandardControls.h"

namespace {

struct FrameButton {
    int id;
    unsigned unselected;  ///< picture with a grey border
    unsigned selected;    ///< picture with a green border
    std::int32_t shape;
    std::int32_t frame;
};

constexpr FrameButton kFrames[] = {
    {CFrameSetupDlg::kQuadXButton, 201, 202, 1, 1},   // X4
    {CFrameSetupDlg::kQuadPlusButton, 199, 200, 1, 0},   // +4
    {CFrameSetupDlg::kHexaXButton, 205, 206, 3, 1},   // X6
    {CFrameSetupDlg::kHexaPlusButton, 203, 204, 3, 0},   // +6
    {CFrameSetupDlg::kY6NewButton, 213, 214, 4, 10},  // New Y6
    {CFrameSetupDlg::kY6PlusButton, 216, 217, 4, 0},   // Y6 Plus
};

}  // namespace

const ui::ControlRow CFrameSetupDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kQuadXButton, ui::Kind::BmpButton, {250, 10, 100, 100}, "X4"},
    {kQuadPlusButton, ui::Kind::BmpButton, {250, 120, 100, 100}, "+4"},
    {kHexaPlusButton, ui::Kind::BmpButton, {360, 10, 100, 100}, "+6"},
    {kHexaXButton, ui::Kind::BmpButton, {360, 120, 100, 100}, "X6"},
    {kY6NewButton, ui::Kind::BmpButton, {470, 10, 100, 100}, "New Y6"},
    {kY6PlusButton, ui::Kind::BmpButton, {470, 120, 100, 100}, "Y6 Plus"},
    {kReadButton, ui::Kind::PushButton, {590, 10, 80, 24}, "Read", {}, {}, ui::Hidden},
    {kWriteButton, ui::Kind::PushButton, {590, 40, 80, 24}, "Write", {}, {}, ui::Hidden},
};

const ui::CommandMap<CFrameSetupDlg> CFrameSetupDlg::kCommands = {
    {kQuadXButton, &CFrameSetupDlg::OnFrameButton<kQuadXButton>},
    {kQuadPlusButton, &CFrameSetupDlg::OnFrameButton<kQuadPlusButton>},
    {kHexaXButton, &CFrameSetupDlg::OnFrameButton<kHexaXButton>},
    {kHexaPlusButton, &CFrameSetupDlg::OnFrameButton<kHexaPlusButton>},
    {kY6NewButton, &CFrameSetupDlg::OnFrameButton<kY6NewButton>},
    {kY6PlusButton, &CFrameSetupDlg::OnFrameButton<kY6PlusButton>},
    {kReadButton, &CFrameSetupDlg::OnRead},
    {kWriteButton, &CFrameSetupDlg::WriteSettings},
};

CFrameSetupDlg::CFrameSetupDlg(ui::Dialog* menu) : CTaskPage(menu) {
    BindCommands(this, kCommands);
}

void CFrameSetupDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(162);
    for (const FrameButton& b : kFrames)
        Item<CBmpButtonEx>(b.id)->LoadBmps(b.unselected, 0, 0, 0, 0, ui::kMagenta);
}

bool CFrameSetupDlg::ChooseFrame(int buttonId) {
    const FrameButton* chosen = nullptr;
    for (const FrameButton& b : kFrames)
        if (b.id == buttonId) chosen = &b;
    if (chosen == nullptr || !IsCreated()) return false;
    for (const FrameButton& b : kFrames) {
        auto* button = Item<CBmpButtonEx>(b.id);
        const bool isChosen = &b == chosen;
        button->LoadBmps(isChosen ? b.selected : b.unselected, 0, 0, 0, 0, ui::kMagenta);
        button->setEnabled(!isChosen);
    }
    m_nChosenShape = chosen->shape;
    m_nChosenFrame = chosen->frame;
    m_bChosen = true;
    return true;
}

void CFrameSetupDlg::WriteSettings() {
    if (!m_bChosen) return;
    WriteConfirmed(kConfirmingFramePage, [&] {
        SendRequest(WM_REQ_WRITE_FRAME, static_cast<ui::WPARAM>(m_nChosenShape),
                    static_cast<ui::LPARAM>(m_nChosenFrame));
    });
}

void CFrameSetupDlg::OnRead() { SendRequest(WM_REQ_READ_FRAME); }

void CFrameSetupDlg::OnShowWindow(bool shown) {
    if (shown) SendRequest(WM_REQ_SYNC_FRAME_PAGE);
}
