/*
 * Shows six picture buttons, one per SHAPE and FRAME pair, and turns a click into a pending choice
 * that is written separately. kFrames ties button, pictures and pair together; a frame button's
 * command ends in ChooseFrame, which redraws the whole set from that table and stores the pair.
 * WriteSettings sends the stored pair through WriteConfirmed, while OnRead and OnShowWindow just
 * send requests to the main window.
 */
#include "FrameSetupDlg.h"

#include "BmpButtonEx.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "WindowMessages.h"

namespace {

struct FrameButton {
    int id;
    unsigned unselected;  ///< picture with a grey border
    unsigned selected;    ///< picture with a green border
    std::int32_t shape;
    std::int32_t frame;
};

// Neither number identifies a button alone: shape 1 with frame 1 is kQuadXButton, shape 1 with
// frame 0 is kQuadPlusButton. A new row also needs a row in kControls and a command, since
// OnInitDialog and ChooseFrame look up a control for each entry.
constexpr FrameButton kFrames[] = {
    {CFrameSetupDlg::kQuadXButton, img::kFrameX4, img::kFrameX4Selected, 1, 1},
    {CFrameSetupDlg::kQuadPlusButton, img::kFramePlus4, img::kFramePlus4Selected, 1, 0},
    {CFrameSetupDlg::kHexaXButton, img::kFrameX6, img::kFrameX6Selected, 3, 1},
    {CFrameSetupDlg::kHexaPlusButton, img::kFramePlus6, img::kFramePlus6Selected, 3, 0},
    {CFrameSetupDlg::kY6NewButton, img::kFrameY6New, img::kFrameY6NewSelected, 4, 10},
    {CFrameSetupDlg::kY6PlusButton, img::kFrameY6Plus, img::kFrameY6PlusSelected, 4, 0},
};

}  // namespace

const ui::ControlRow CFrameSetupDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kQuadXButton, ui::Kind::BmpButton, {250, 10, 100, 100}},
    {kQuadPlusButton, ui::Kind::BmpButton, {250, 120, 100, 100}},
    {kHexaPlusButton, ui::Kind::BmpButton, {360, 10, 100, 100}},
    {kHexaXButton, ui::Kind::BmpButton, {360, 120, 100, 100}},
    {kY6NewButton, ui::Kind::BmpButton, {470, 10, 100, 100}},
    {kY6PlusButton, ui::Kind::BmpButton, {470, 120, 100, 100}},
    {kReadButton, ui::Kind::PushButton, {590, 10, 80, 24}, texts::TextId::ReadButton, {}, {},
     ui::Hidden},
    {kWriteButton, ui::Kind::PushButton, {590, 40, 80, 24}, texts::TextId::WriteButton, {}, {},
     ui::Hidden},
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

CFrameSetupDlg::CFrameSetupDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) {
    BindCommands(this, kCommands);
}

void CFrameSetupDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(img::kPanelFrame);
    for (const FrameButton& b : kFrames)
        Item<CBmpButtonEx>(b.id)->LoadBmps(b.unselected, 0, 0, 0, 0, ui::kMagenta);
}

bool CFrameSetupDlg::ChooseFrame(int buttonId) {
    const FrameButton* chosen = nullptr;
    for (const FrameButton& b : kFrames)
        if (b.id == buttonId) chosen = &b;
    // Checked before anything is touched, so a false return leaves the pictures, the buttons and
    // the earlier choice as they were. The controls looked up below are made in OnInitDialog.
    if (chosen == nullptr || !IsCreated()) return false;
    for (const FrameButton& b : kFrames) {
        auto* button = Item<CBmpButtonEx>(b.id);
        // Comparing addresses works because both loops walk kFrames by reference.
        const bool isChosen = &b == chosen;
        button->LoadBmps(isChosen ? b.selected : b.unselected, 0, 0, 0, 0, ui::kMagenta);
        button->EnableWindow(!isChosen);
    }
    m_nChosenShape = chosen->shape;
    m_nChosenFrame = chosen->frame;
    m_bChosen = true;
    return true;
}

void CFrameSetupDlg::WriteSettings() {
    // Without this check the initial pair 0, 0 would be sent, which no row of kFrames holds.
    if (!m_bChosen) return;
    WriteConfirmed(kConfirmingFramePage, [&] {
        SendRequest(WM_REQ_WRITE_FRAME, static_cast<ui::WPARAM>(m_nChosenShape),
                    static_cast<ui::LPARAM>(m_nChosenFrame));
    });
}

void CFrameSetupDlg::OnRead() { SendRequest(WM_REQ_READ_FRAME); }

void CFrameSetupDlg::OnShowWindow(bool shown) {
    // A call with shown false, when the page is hidden, sends nothing.
    if (shown) SendRequest(WM_REQ_SYNC_FRAME_PAGE);
}
