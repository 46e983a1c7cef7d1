// The accelerometer page against the simulated controller: the level calibration with its
// countdown, the six-face run through all six prompts, its time-out, and the status texts the
// main window routes to the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccSetupDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ColorStaticST.h"
#include "LinkedWindow.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

using gui_test::kParamInt32;
using gui_test::WaitUntil;

constexpr int kPicture = CAccSetupDlg::kPositionPicture;
constexpr int kSixFace = CAccSetupDlg::kSixFaceButton;
constexpr int kCountdown = CAccSetupDlg::kCountdownLabel;
constexpr int kResult = CAccSetupDlg::kResultLabel;
constexpr int kSingleFace = CAccSetupDlg::kSingleFaceButton;

// The window's texts, taken as a case runs: in the language its run speaks.
std::string SixFaceStart() { return texts::Text(texts::TextId::AccelSixFaceStart); }
std::string SingleFaceStart() { return texts::Text(texts::TextId::AccelSingleFaceStart); }

std::string AccelStart(int insCalType) {
    return "set INS_CAL_TYPE=" + std::to_string(insCalType) + "/" + std::to_string(kParamInt32);
}
const std::string kAccelCommand = "command 241 p2=0 p5=1 p6=0";

class AccelPage : public gui_test::LinkedWindow {
protected:
    CAccSetupDlg& Page() { return *dlg->m_pBasicsDlg->m_pAccDlg; }

    void ShowPage() {
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
        ASSERT_TRUE(Page().IsWindowVisible());
    }

    unsigned Picture() { return Page().Item<ui::Picture>(kPicture)->GetBitmapId(); }
    CColorStaticST& Label(int id) { return *Page().Item<CColorStaticST>(id); }
    ui::Control& Control(int id) { return *Page().Item<ui::Control>(id); }

    /// The page as it is with nothing running: idle picture, start captions, both buttons
    /// enabled, no timer, no countdown.
    void ExpectIdle() {
        EXPECT_EQ(Picture(), 218u);
        EXPECT_EQ(Page().GetDlgItemText(kSixFace), SixFaceStart());
        EXPECT_EQ(Page().GetDlgItemText(kSingleFace), SingleFaceStart());
        EXPECT_TRUE(Control(kSixFace).IsWindowEnabled());
        EXPECT_TRUE(Control(kSingleFace).IsWindowEnabled());
        EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kSixFaceTimer));
        EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kSingleFaceTimer));
        EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kResultWaitTimer));
        EXPECT_FALSE(Label(kCountdown).IsWindowVisible());
        EXPECT_EQ(Page().m_nStep, 0);
    }

    void ExpectResult(const std::string& text, ui::Color background) {
        EXPECT_EQ(Label(kResult).GetWindowText(), text);
        EXPECT_EQ(Label(kResult).GetBkColor(), background);
        EXPECT_EQ(Label(kResult).GetTextColor(), ui::kWhite);
        EXPECT_TRUE(Label(kResult).IsWindowVisible());
    }

    /// Waits until the page has taken step prompts (the controller's, dispatched).
    bool WaitForStep(int step) {
        return WaitUntil([&] { return Page().m_nStep == step; });
    }
};

TEST_F(AccelPage, LevelCalibration_CountsDownFromFourThenStartsOnceAndShowsTheResult) {
    struct Case {
        const char* what;
        AccelOutcome outcome;
        std::string text;
        ui::Color colour;
    };
    const Case cases[] = {
        {"controller succeeds", AccelOutcome::Succeed, texts::Text(texts::TextId::AccelSucceeded), ui::kGreen},
        {"controller fails", AccelOutcome::Fail, texts::Text(texts::TextId::AccelFailed), ui::kRed},
    };
    ShowPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->Faults().SetAccelOutcome(c.outcome);
        const std::uint64_t from = Recorded();

        Page().OnCommand(kSingleFace);
        EXPECT_TRUE(Label(kCountdown).IsWindowVisible());
        EXPECT_FALSE(Label(kResult).IsWindowVisible());
        EXPECT_EQ(Label(kResult).GetWindowText(), std::string());
        EXPECT_FALSE(Control(kSixFace).IsWindowEnabled());
        EXPECT_TRUE(Control(kSingleFace).IsWindowEnabled());
        std::vector<std::string> shown;
        const auto tick = [&] {
            Page().OnTimer(CAccSetupDlg::kSingleFaceTimer);
            shown.push_back(std::string(Label(kCountdown).GetWindowText()));
        };
        tick();
        tick();
        // A second click restarts the countdown at 4 seconds and starts nothing.
        Page().OnCommand(kSingleFace);
        tick();
        tick();
        tick();
        ASSERT_TRUE(sim->Sync());
        EXPECT_EQ(Sent(from), std::vector<std::string>{});
        EXPECT_EQ(shown, (std::vector<std::string>{texts::Format(texts::TextId::TimeLeft, 3),
                                                   texts::Format(texts::TextId::TimeLeft, 2),
                                                   texts::Format(texts::TextId::TimeLeft, 3),
                                                   texts::Format(texts::TextId::TimeLeft, 2),
                                                   texts::Format(texts::TextId::TimeLeft, 1)}));

        tick();
        EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kSingleFaceTimer));
        EXPECT_FALSE(Label(kCountdown).IsWindowVisible());
        EXPECT_EQ(Label(kCountdown).GetWindowText(), std::string());
        // The empty result label waits on white, not on the previous result's colour.
        EXPECT_TRUE(Label(kResult).IsWindowVisible());
        EXPECT_EQ(Label(kResult).GetBkColor(), ui::kWhite);
        ASSERT_TRUE(WaitForRecorded(from + 2));
        EXPECT_EQ(Sent(from), (std::vector<std::string>{AccelStart(1), kAccelCommand}));

        Advance(options.timing.levelMs);
        ASSERT_TRUE(WaitUntil([&] { return !Label(kResult).GetWindowText().empty(); }));
        ExpectResult(c.text, c.colour);
        ExpectIdle();
        EXPECT_EQ(Sent(from).size(), 2u) << "started once";
    }
}

// A result that never comes (lost on a noisy link while the other frames still arrive) ends the
// wait with a visible time-out and usable buttons.
TEST_F(AccelPage, CalibrationWithoutAResult_TimesOut) {
    struct Case {
        const char* name;
        int button;
        unsigned timer;  // the countdown that ends before the result is awaited
        int ticks;
    } const cases[] = {
        {"level, after its countdown", kSingleFace, CAccSetupDlg::kSingleFaceTimer, 4},
        {"six faces, a position never confirmed", kSixFace, CAccSetupDlg::kSixFaceTimer, 40},
    };
    ShowPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page().OnCommand(c.button);
        // The page's own 1 s timer may tick meanwhile: count down from where it stands.
        for (int tick = 0; tick < c.ticks && Page().HasTimer(c.timer); ++tick)
            Page().OnTimer(c.timer);
        ASSERT_FALSE(Page().HasTimer(c.timer));
        ASSERT_TRUE(Page().HasTimer(CAccSetupDlg::kResultWaitTimer));
        // The controller's clock stands still: its result is never sent.
        for (int tick = 1; tick < CAccSetupDlg::kResultWaitSeconds; ++tick)
            Page().OnTimer(CAccSetupDlg::kResultWaitTimer);
        EXPECT_EQ(Label(kResult).GetWindowText(), std::string()) << "still waiting";
        Page().OnTimer(CAccSetupDlg::kResultWaitTimer);
        ExpectResult(texts::Text(texts::TextId::CalibrationTimedOut), ui::kRed);
        ExpectIdle();
        EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kResultWaitTimer));
    }
}

TEST_F(AccelPage, SixFaceRun_ShowsEachPromptedPositionAndAcknowledgesEveryClick) {
    ShowPage();
    const std::uint64_t from = Recorded();
    Page().OnCommand(kSixFace);
    EXPECT_TRUE(Page().HasTimer(CAccSetupDlg::kSixFaceTimer));
    EXPECT_FALSE(Control(kSingleFace).IsWindowEnabled());
    EXPECT_TRUE(Label(kCountdown).IsWindowVisible());
    EXPECT_EQ(Page().m_nStep, 0);

    // The controller asks for each position once the previous one is confirmed and sampled.
    const unsigned pictures[] = {207, 208, 209, 211, 210, 212};
    for (int position = 0; position < 6; ++position) {
        SCOPED_TRACE(position);
        Advance(options.timing.positionSampleMs);
        ASSERT_TRUE(WaitForStep(2 * position + 1));
        EXPECT_EQ(Picture(), pictures[position]);
        EXPECT_EQ(Page().GetDlgItemText(kSixFace),
                  texts::Text(texts::TextId::AccelPlacePrompt));
        // The page's own 1 s timer may have ticked while the step was awaited.
        const int secondsLeft = Page().m_nSecondsLeft;
        Page().OnTimer(CAccSetupDlg::kSixFaceTimer);
        EXPECT_EQ(Page().m_nSecondsLeft, secondsLeft - 1);
        Page().OnCommand(kSixFace);
        EXPECT_EQ(Page().m_nSecondsLeft, 40) << "a confirmation gives the next 40 seconds";
    }
    // The last click finished the run: nine acknowledgements, timer stopped.
    EXPECT_EQ(Page().m_nStep, 0);
    EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kSixFaceTimer));
    EXPECT_FALSE(Label(kCountdown).IsWindowVisible());
    EXPECT_TRUE(Control(kSingleFace).IsWindowEnabled());
    EXPECT_EQ(Page().GetDlgItemText(kSixFace), texts::Text(texts::TextId::AccelStartAgain));

    std::vector<std::string> expected = {AccelStart(0), kAccelCommand};
    for (const int step : {1, 3, 5, 7, 9, 11, 0, 1, 2, 3, 4, 5, 6, 7})
        expected.push_back("ack " + std::to_string(step) + "/1");
    ASSERT_TRUE(WaitForRecorded(from + expected.size()));
    EXPECT_EQ(Sent(from), expected);
    EXPECT_EQ(sim->CalibrationStats().acksTaken, 6u);

    Advance(options.timing.positionSampleMs);
    ASSERT_TRUE(WaitUntil([&] { return !Label(kResult).GetWindowText().empty(); }));
    ExpectResult(texts::Text(texts::TextId::AccelSucceeded), ui::kGreen);
    ExpectIdle();
}

TEST_F(AccelPage, SixFaceCountdown_TimesOutAfterFortyTicksInTheLastTicksColours) {
    ShowPage();
    Page().OnCommand(kSixFace);
    ASSERT_TRUE(WaitForStep(1));
    // The page's own 1 s timer may tick while the first prompt is awaited: count from where the
    // countdown stands.
    while (Page().m_nSecondsLeft > 1) {
        Page().OnTimer(CAccSetupDlg::kSixFaceTimer);
        // The label blinks: orange-brown behind white text on odd ticks, the reverse on even.
        const int tick = 40 - Page().m_nSecondsLeft;
        const bool odd = tick % 2 == 1;
        ASSERT_EQ(Label(kCountdown).GetBkColor(), odd ? ui::kOrangeBrown : ui::kWhite) << tick;
        ASSERT_EQ(Label(kCountdown).GetTextColor(), odd ? ui::kWhite : ui::kOrangeBrown) << tick;
    }
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Format(texts::TextId::TimeLeft, 1));
    const std::uint64_t before = Recorded();

    Page().OnTimer(CAccSetupDlg::kSixFaceTimer);
    EXPECT_EQ(Label(kCountdown).GetWindowText(), texts::Text(texts::TextId::TimeUp));
    EXPECT_TRUE(Label(kCountdown).IsWindowVisible());
    EXPECT_EQ(Label(kCountdown).GetBkColor(), ui::kWhite);
    EXPECT_EQ(Label(kCountdown).GetTextColor(), ui::kOrangeBrown);
    EXPECT_FALSE(Page().HasTimer(CAccSetupDlg::kSixFaceTimer));
    EXPECT_EQ(Page().m_nStep, 0);
    EXPECT_EQ(Page().GetDlgItemText(kSixFace), SixFaceStart());
    // The single-face button waits for the controller's result, at most the result wait.
    EXPECT_FALSE(Control(kSingleFace).IsWindowEnabled());
    EXPECT_TRUE(Page().HasTimer(CAccSetupDlg::kResultWaitTimer));
    ASSERT_TRUE(sim->Sync());
    EXPECT_EQ(Recorded(), before) << "a time-out tells the controller nothing";

    // The six-face button starts a new run at once.
    Page().OnCommand(kSixFace);
    ASSERT_TRUE(WaitForRecorded(before + 2));
    EXPECT_EQ(Sent(before), (std::vector<std::string>{AccelStart(0), kAccelCommand}));
    EXPECT_EQ(Page().m_nSecondsLeft, 40);
}

TEST_F(AccelPage, WhileHidden_PromptsChangeNothingButTheResultStillResetsThePage) {
    // A run started while the page is hidden (its timers and requests work all the same).
    ASSERT_FALSE(Page().IsWindowVisible());
    Page().OnCommand(kSixFace);
    ASSERT_TRUE(WaitUntil([&] { return sim->CalibrationStats().accelStarted == 1; }));
    Advance(10);
    // The prompt has reached the window, which leaves the hidden page alone.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Page().m_nStep, 0);
    EXPECT_EQ(Picture(), 218u);
    EXPECT_EQ(Page().GetDlgItemText(kSixFace), SixFaceStart());

    // Nobody confirms: the controller gives up and reports the failure.
    Advance(options.timing.positionTimeoutMs);
    ASSERT_TRUE(WaitUntil([&] { return !Label(kResult).GetWindowText().empty(); }));
    ExpectResult(texts::Text(texts::TextId::AccelFailed), ui::kRed);
    ExpectIdle();
}

TEST_F(AccelPage, InsCalTypeRequest_WritesTheLowByteAsAnInteger) {
    const std::uint64_t from = Recorded();
    for (const ui::WPARAM wParam : {ui::WPARAM{257}, ui::WPARAM{0x100}, ui::WPARAM{1}})
        dlg->SendMessage(WM_REQ_WRITE_INS_CAL_TYPE, wParam);
    ASSERT_TRUE(WaitForRecorded(from + 3));
    EXPECT_EQ(Sent(from), (std::vector<std::string>{AccelStart(1), AccelStart(0), AccelStart(1)}));
}

}  // namespace
