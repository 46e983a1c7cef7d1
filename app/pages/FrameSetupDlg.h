#pragma once
// The frame setup page of the basics menu (830 x 390 pixels): six picture buttons, one per
// airframe layout, each a pair of the controller's SHAPE and FRAME. A click only marks the
// choice; "DownLoad" writes it. Created hidden; nothing visible opens it.
//
// Window thread only. The main window marks the button of the pair the controller reports, and
// of its stored pair each time the page is shown.

#include <cstdint>

#include "TaskPage.h"

class CFrameSetupDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1082;
    static constexpr int kQuadXButton = 1083;
    static constexpr int kQuadPlusButton = 1084;
    static constexpr int kHexaPlusButton = 1086;
    static constexpr int kHexaXButton = 1085;
    static constexpr int kY6NewButton = 1196;
    static constexpr int kY6PlusButton = 1197;
    static constexpr int kReadButton = 1087;          ///< hidden
    static constexpr int kWriteButton = 1088;         ///< hidden; Write runs it

    /// A hidden child of menu, which owns it.
    CFrameSetupDlg(ui::Dialog* menu, IRequestSink* requests);

    /// The click action of frame button buttonId: every button its unselected picture, this one
    /// its selected picture, disabled, the others enabled, and its pair taken as the choice.
    /// Sends nothing. False, changing nothing, for an id that is not a frame button.
    bool ChooseFrame(int buttonId);

    /// Sends WM_REQ_WRITE_FRAME with the chosen pair (wParam SHAPE, lParam FRAME), confirmed by
    /// the controller's echoes (a box says how it ended); "DownLoad" and the hidden "Write"
    /// button kWriteButton run it. Before any button has been chosen there is no pair, and
    /// nothing is sent.
    void WriteSettings();

    /// Whether a button has been chosen since the page was created.
    bool HasChoice() const { return m_bChosen; }

    std::int32_t m_nChosenShape = 0;  ///< SHAPE of the chosen button
    std::int32_t m_nChosenFrame = 0;  ///< FRAME of the chosen button

protected:
    void OnInitDialog() override;
    /// Each showing asks the main window to mark its stored pair.
    void OnShowWindow(bool shown) override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CFrameSetupDlg> kCommands;

    /// The hidden "Read" button kReadButton: asks the controller for FRAME and SHAPE.
    void OnRead();

    template <int Id>
    void OnFrameButton() {
        ChooseFrame(Id);
    }

    bool m_bChosen = false;
};
