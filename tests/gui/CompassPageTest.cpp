// The compass page against the simulated controller: the two-face run with its pictures and
// results, the error boxes opened while the controller's reader waits, the six-face countdown
// that an error leaves running, and a result that arrives without a run of the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicsDlg.h"
#include "ColorStaticST.h"
#include "CompassDlg.h"
#include "LinkedWindow.h"
#include "MessageBox.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

using gui_test::kParamInt32;
using gui_test::WaitUntil;

constexpr int kPicture = CCompassDlg::kPositionPicture;
constexpr int kTwoFace = CCompassDlg::kTwoFaceButton;
constexpr int kSixFace = CCompassDlg::kSixFaceButton;
constexpr int kCountdown = CCompassDlg::kCountdownLabel;
constexpr int kResult = CCompassDlg::kResultLabel;

std::vector<std::string> CompassStart(int calType) {
    return {"set COMPASS_CAL_TYPE=" + std::to_string(calType) + "/" + std::to_string(kParamInt32),
            "command 241 p2=1 p5=0 p6=0"};
}

class CompassPage : public gui_test::LinkedWindow {
protected:
    CCompassDlg& Page() { return *dlg->m_pBasicsDlg->m_pCompassDlg; }

    void ShowPage() {
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kCompassTab);
        ASSERT_TRUE(Page().IsWindowVisible());
    }

    unsigned Picture() { return Page().Item<ui::Picture>(kPicture)->GetBitmapId(); }
    CColorStaticST& Label(int id) { return *Page().Item<CColorStaticST>(id); }
    bool Enabled(int id) { return gui_test::Enabled(Page(), id); }
    bool Shown(int id) { return gui_test::Shown(Page(), id); }

    /// Lets the controller's next compass phase come and waits until the page shows picture.
    bool NextPhaseShows(unsigned picture) {
        clock.AdvanceMs(options.timing.compassPhaseMs);
        return sim->Sync() && WaitUntil([&] { return Picture() == picture; });
    }
};

TEST_F(CompassPage, TwoFaceRun_ShowsBothPhasesThenTheResultAndTheRestingPicture) {
    struct Case {
        CompassOutcome outcome;
        std::string text;
        ui::Color colour;
    };
    const Case cases[] = {
        {CompassOutcome::Good, texts::Text(texts::TextId::CompassGood), ui::kGreen},
        {CompassOutcome::Normal, texts::Text(texts::TextId::CompassNormal), ui::kGreen},
        {CompassOutcome::Bad, texts::Text(texts::TextId::CompassFailed), ui::kRed},
    };
    ShowPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sim->Faults().SetCompassOutcome(c.outcome);
        const std::uint64_t from = Recorded();
        Page().OnCommand(kTwoFace);
        EXPECT_FALSE(Enabled(kTwoFace));
        EXPECT_FALSE(Enabled(kSixFace));
        EXPECT_FALSE(Shown(kResult));
        EXPECT_FALSE(Shown(kCountdown));
        ASSERT_TRUE(WaitForRecorded(from + 2));
        EXPECT_EQ(Sent(from), CompassStart(1));

        ASSERT_TRUE(WaitUntil([&] { return Picture() == 227u; }));
        ASSERT_TRUE(NextPhaseShows(228));
        EXPECT_FALSE(Enabled(kTwoFace)) << "no time-out in the two-face run";
        ASSERT_TRUE(NextPhaseShows(229));
        EXPECT_EQ(Label(kResult).GetWindowText(), c.text);
        EXPECT_EQ(Label(kResult).GetBkColor(), c.colour);
        EXPECT_EQ(Label(kResult).GetTextColor(), ui::kWhite);
        EXPECT_TRUE(Shown(kResult));
        EXPECT_TRUE(Enabled(kTwoFace));
        EXPECT_TRUE(Enabled(kSixFace));
    }
}

TEST_F(CompassPage, AxisError_BoxHoldsTheReaderUntilClosedAndLosesNothing) {
    struct Case {
        CompassOutcome outcome;
        std::string box;
        int phases;  // phase steps of the controller before the error text
    };
    const Case cases[] = {
        {CompassOutcome::XyError, texts::Text(texts::TextId::CompassXyFailed), 1},
        {CompassOutcome::ZError, texts::Text(texts::TextId::CompassZFailed), 2},
    };
    ShowPage();
    float version = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        sim->Faults().SetCompassOutcome(c.outcome);
        std::vector<std::string> boxes;
        bool versionWhileOpen = true;
        ++version;
        // The user reads the box for a while; meanwhile the controller reports a parameter.
        const auto previous = ui::SetMessageBoxPresenter([&](ui::Dialog*, const std::string& text) {
            boxes.push_back(std::string(text));
            EXPECT_FALSE(Enabled(kTwoFace)) << "the reset comes after the box";
            EXPECT_TRUE(sim->SetParameter("FWVERSION", version));
            EXPECT_TRUE(sim->Sync());
            gui_test::Pause(200);
            versionWhileOpen = dlg->m_nFwVersion == static_cast<int>(version);
        });
        Page().OnCommand(kTwoFace);
        ASSERT_TRUE(WaitUntil([&] { return Picture() == 227u; }));
        for (int phase = 0; phase < c.phases; ++phase) {
            clock.AdvanceMs(options.timing.compassPhaseMs);
            ASSERT_TRUE(sim->Sync());
        }
        ASSERT_TRUE(WaitUntil([&] { return !boxes.empty(); }));
        ui::SetMessageBoxPresenter(previous);
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(versionWhileOpen) << "the reader waited while the box was open";
        // The report queued behind the box arrives once it is closed.
        EXPECT_TRUE(WaitUntil([&] { return dlg->m_nFwVersion == static_cast<int>(version); }));
        EXPECT_EQ(Picture(), 229u);
        EXPECT_TRUE(Enabled(kTwoFace));
        EXPECT_TRUE(Enabled(kSixFace));
        EXPECT_FALSE(Shown(kResult)) << "an error leaves the result label alone";
    }
}

TEST_F(CompassPage, SixFaceRun_ErrorResetsButtonsWhileTheCountdownRunsToItsOwnTimeOut) {
    sim->Faults().SetCompassOutcome(CompassOutcome::XyError);
    gui_test::ScriptedMessageBoxes boxes;
    ShowPage();
    const std::uint64_t from = Recorded();
    Page().OnCommand(kSixFace);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_TRUE(Page().HasTimer(CCompassDlg::kSixFaceTimer));
    Page().OnTimer(CCompassDlg::kSixFaceTimer);
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Format(texts::TextId::TimeLeft, 119));
    ASSERT_TRUE(WaitForRecorded(from + 2));
    EXPECT_EQ(Sent(from), CompassStart(0));

    ASSERT_TRUE(WaitUntil([&] { return Picture() == 227u; }));
    clock.AdvanceMs(options.timing.compassPhaseMs);
    ASSERT_TRUE(sim->Sync());
    ASSERT_TRUE(WaitUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(Enabled(kTwoFace));
    EXPECT_TRUE(Enabled(kSixFace));
    EXPECT_EQ(Picture(), 229u);
    EXPECT_TRUE(Page().HasTimer(CCompassDlg::kSixFaceTimer));
    EXPECT_TRUE(Shown(kCountdown));

    // The page's own timer may have ticked meanwhile: count down from where it stands.
    while (Page().m_nSecondsLeft > 1) Page().OnTimer(CCompassDlg::kSixFaceTimer);
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Format(texts::TextId::TimeLeft, 1));
    Page().OnTimer(CCompassDlg::kSixFaceTimer);
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Text(texts::TextId::TimeUp));
    EXPECT_FALSE(Page().HasTimer(CCompassDlg::kSixFaceTimer));

    // A new six-face start shows the old text until its first tick.
    Page().OnCommand(kSixFace);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Text(texts::TextId::TimeUp));
    EXPECT_EQ(Page().m_nSecondsLeft, 120);
}

// A run that hears nothing more of its calibration (its texts lost on a noisy link while other
// frames still come) ends with a visible time-out and usable buttons.
TEST_F(CompassPage, RunWithoutTheControllersTexts_TimesOut) {
    const std::string timedOut = texts::Text(texts::TextId::CalibrationTimedOut);
    ShowPage();
    Page().OnCommand(kTwoFace);
    ASSERT_TRUE(WaitUntil([&] { return Picture() == 227u; }));
    ASSERT_TRUE(Page().HasTimer(CCompassDlg::kTextWaitTimer));
    for (int tick = 1; tick < CCompassDlg::kTextWaitSeconds; ++tick)
        Page().OnTimer(CCompassDlg::kTextWaitTimer);
    // The controller's next phase gives the run the whole wait again.
    ASSERT_TRUE(NextPhaseShows(228));
    EXPECT_EQ(Page().m_nWaitedSeconds, 0);
    for (int tick = 1; tick < CCompassDlg::kTextWaitSeconds; ++tick)
        Page().OnTimer(CCompassDlg::kTextWaitTimer);
    EXPECT_FALSE(Enabled(kTwoFace)) << "still waiting";
    EXPECT_FALSE(Shown(kResult));
    Page().OnTimer(CCompassDlg::kTextWaitTimer);
    EXPECT_EQ(Label(kResult).GetWindowText(), timedOut);
    EXPECT_EQ(Label(kResult).GetBkColor(), ui::kRed);
    EXPECT_TRUE(Shown(kResult));
    EXPECT_TRUE(Enabled(kTwoFace));
    EXPECT_TRUE(Enabled(kSixFace));
    EXPECT_EQ(Picture(), 229u);
    EXPECT_FALSE(Page().HasTimer(CCompassDlg::kTextWaitTimer));

    // The six-face countdown running out with the run still open ends it the same way.
    Page().OnCommand(kSixFace);
    while (Page().HasTimer(CCompassDlg::kSixFaceTimer)) Page().OnTimer(CCompassDlg::kSixFaceTimer);
    EXPECT_EQ(Label(kResult).GetWindowText(), timedOut);
    EXPECT_TRUE(Shown(kResult));
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_TRUE(Enabled(kTwoFace));
    EXPECT_FALSE(Page().HasTimer(CCompassDlg::kTextWaitTimer));
}

TEST_F(CompassPage, DoneTextWithoutARunOfThePage_StillShowsTheResultWhileHidden) {
    ASSERT_FALSE(Page().IsWindowVisible());
    // The controller calibrates on a request the page did not make.
    dlg->SendMessage(WM_REQ_START_COMPASS_CAL_TWO_FACE);
    ASSERT_TRUE(WaitUntil([&] { return Picture() == 227u; }));
    ASSERT_TRUE(NextPhaseShows(228));
    ASSERT_TRUE(NextPhaseShows(229));
    EXPECT_EQ(Label(kResult).GetWindowText(), texts::Text(texts::TextId::CompassGood));
    EXPECT_TRUE(Shown(kResult));
    EXPECT_TRUE(Enabled(kTwoFace));
    EXPECT_TRUE(Enabled(kSixFace));
}

}  // namespace
