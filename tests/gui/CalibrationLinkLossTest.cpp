// A calibration cut short by the link: the controller unplugged, or the user disconnecting,
// during a run. No result can come, so the pages go back to idle and the main window's buttons
// are usable; after reconnecting a new run starts as usual.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccSetupDlg.h"
#include "BasicsDlg.h"
#include "ColorStaticST.h"
#include "CompassDlg.h"
#include "LinkedWindow.h"
#include "StandardControls.h"
#include "Texts.h"
#ifndef _WIN32
#include "StoppedOutput.h"
#endif

namespace {

using gui_test::WaitUntil;

// Each test starts a calibration on the accelerometer or compass page, or both, and has the link
// missing while it runs: cut in mid-run, blocked at the first write, or never there. It then
// checks that the page is idle with the interruption shown, and reconnects so that a new run or
// the next case starts from a live link. LoseLink() first disables the buttons listed here, so
// finding them enabled afterwards proves that the window turned them back on. Steps that depend on
// the controller are polled with WaitUntil, while countdowns are driven by calling OnTimer
// directly.
constexpr int kMainButtons[] = {CAssistantDlg::kConnectButton, CAssistantDlg::kOverviewButton,
    CAssistantDlg::kBasicsButton,
                                 CAssistantDlg::kAdvancedButton, CAssistantDlg::kWriteButton};

class CalibrationLinkLoss : public gui_test::LinkedWindow {
protected:
    CAccSetupDlg& Accel() { return *dlg->m_pBasicsDlg->m_pAccDlg; }
    CCompassDlg& Compass() { return *dlg->m_pBasicsDlg->m_pCompassDlg; }
    bool Shown(const ui::Dialog& page, int id) { return gui_test::Shown(page, id); }
    bool Enabled(const ui::Dialog& page, int id) { return gui_test::Enabled(page, id); }

    /// The result label of a run cut off by the link: it says so, on red.
    template <class Page>
    void ExpectInterrupted(Page& page) {
        // Works for both pages because each page class has its own kResultLabel, which the
        // template takes from the argument's type.
        EXPECT_TRUE(Shown(page, Page::kResultLabel));
        EXPECT_EQ(page.GetDlgItemText(Page::kResultLabel),
                  texts::Text(texts::TextId::CalibrationInterrupted));
        // The word template is required here: page has a dependent type, so without it the < would
        // be parsed as less-than.
        EXPECT_EQ(page.template Item<CColorStaticST>(Page::kResultLabel)->GetBkColor(), ui::kRed);
    }

    /// Idle again after a run the link cut off: buttons usable, the result saying why it ended.
    void ExpectAccelIdle() {
        // Both countdown timers are checked because this helper serves six-face and level runs
        // alike.
        EXPECT_FALSE(Accel().HasTimer(CAccSetupDlg::kSixFaceTimer));
        EXPECT_FALSE(Accel().HasTimer(CAccSetupDlg::kSingleFaceTimer));
        EXPECT_FALSE(Shown(Accel(), CAccSetupDlg::kCountdownLabel));
        // Idle after a lost link differs from a fresh page in this one point: the result label
        // stays visible with the reason.
        ExpectInterrupted(Accel());
        EXPECT_TRUE(Enabled(Accel(), CAccSetupDlg::kSixFaceButton));
        EXPECT_TRUE(Enabled(Accel(), CAccSetupDlg::kSingleFaceButton));
        EXPECT_EQ(Accel().GetDlgItemText(CAccSetupDlg::kSixFaceButton),
                  texts::Text(texts::TextId::AccelSixFaceStart));
        EXPECT_EQ(Accel().GetDlgItemText(CAccSetupDlg::kSingleFaceButton),
                  texts::Text(texts::TextId::AccelSingleFaceStart));
        EXPECT_EQ(Accel().Item<ui::Picture>(CAccSetupDlg::kPositionPicture)->GetBitmapId(), 218u);
        EXPECT_EQ(Accel().m_nStep, 0);
    }

    void ExpectCompassIdle() {
        EXPECT_FALSE(Compass().HasTimer(CCompassDlg::kSixFaceTimer));
        EXPECT_FALSE(Shown(Compass(), CCompassDlg::kCountdownLabel));
        ExpectInterrupted(Compass());
        EXPECT_TRUE(Enabled(Compass(), CCompassDlg::kTwoFaceButton));
        EXPECT_TRUE(Enabled(Compass(), CCompassDlg::kSixFaceButton));
        // The compass tests wait for picture 227 before they cut the link, so finding 229 here
        // shows that the picture was really put back.
        EXPECT_EQ(Compass().Item<ui::Picture>(CCompassDlg::kPositionPicture)->GetBitmapId(), 229u);
    }

    void ExpectMainButtonsEnabled() {
        for (const int id : kMainButtons) EXPECT_TRUE(gui_test::Enabled(*dlg, id)) << id;
    }

    /// Ends the link: the controller unplugged (and plugged in again), or the user's click.
    void LoseLink(bool unplug) {
        // Buttons the window had disabled must come back too.
        for (const int id : kMainButtons) dlg->GetDlgItem(id)->EnableWindow(false);
        // The two ways differ in timing: an unplugged device is noticed some time later and has to
        // be waited for, while the user's click takes effect within the call.
        if (unplug) {
            ASSERT_TRUE(sim->Unplug());
            // Plugging in again must wait until the loss has been noticed. Otherwise the device
            // could be back before the window saw it go, and the run would not be interrupted.
            ASSERT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
            std::string error;
            ASSERT_TRUE(sim->Replug(&error)) << error;
        } else {
            // The same button connects and disconnects, so LoseLink() needs a connected window and
            // Reconnect() a disconnected one.
            dlg->OnCommand(CAssistantDlg::kConnectButton);
        }
        ASSERT_FALSE(dlg->m_bConnected);
    }

    /// Connect again; the burst goes out.
    void Reconnect() {
        const std::uint64_t from = Recorded();
        dlg->OnCommand(CAssistantDlg::kConnectButton);
        ASSERT_TRUE(dlg->m_bConnected);
        // Waiting for the whole burst keeps it out of later checks: a mark taken with Recorded()
        // after this call has only the new run's messages behind it, which the exact comparisons
        // of Sent(from) rely on.
        ASSERT_TRUE(WaitForRecorded(from + kBurstFrames));
    }
};

TEST_F(CalibrationLinkLoss, DuringASixFaceRun_TheAccelerometerPageReturnsToIdle) {
    // Both ways run on the same window. The level calibration at the end of each pass leaves it
    // connected and with no run going for the next one.
    for (const bool unplug : {true, false}) {
        SCOPED_TRACE(unplug ? "unplugged" : "disconnected by the user");
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
        Accel().OnCommand(CAccSetupDlg::kSixFaceButton);
        // Step 1 means that the controller's first prompt has reached the page; only then does the
        // next click confirm a position.
        ASSERT_TRUE(WaitUntil([&] { return Accel().m_nStep == 1; }));
        Accel().OnCommand(CAccSetupDlg::kSixFaceButton);  // confirmed the first position
        // One tick by hand puts the run inside its second countdown when the link goes.
        Accel().OnTimer(CAccSetupDlg::kSixFaceTimer);

        LoseLink(unplug);
        ExpectAccelIdle();
        ExpectMainButtonsEnabled();

        Reconnect();
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
        const std::uint64_t from = Recorded();
        Accel().OnCommand(CAccSetupDlg::kSingleFaceButton);
        // The level countdown starts at 4: three ticks show 3, 2 and 1, and the fourth sends the
        // start.
        for (int tick = 0; tick < 4; ++tick) Accel().OnTimer(CAccSetupDlg::kSingleFaceTimer);
        ASSERT_TRUE(WaitForRecorded(from + 2));
        // A level run writes 1 where a six-face run writes 0; the 6 after the slash is the
        // parameter's type. The exact match also shows that nothing of the interrupted run is sent
        // again.
        EXPECT_EQ(Sent(from), (std::vector<std::string>{"set INS_CAL_TYPE=1/6",
                                                        "command 241 p2=0 p5=1 p6=0"}));
        Advance(options.timing.levelMs);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return Accel().GetDlgItemText(CAccSetupDlg::kResultLabel) ==
                       texts::Text(texts::TextId::AccelSucceeded);
            }));
    }
}

TEST_F(CalibrationLinkLoss, DuringACompassRun_TheCompassPageReturnsToIdle) {
    struct Case {
        const char* what;
        bool unplug;
        int startButton;
    };
    // The cases pair each start button with a different way of losing the link, so both buttons
    // and both ways are covered in two passes.
    for (const Case& c :
         {Case{"two faces, unplugged", true, CCompassDlg::kTwoFaceButton},
          Case{"six faces, disconnected by the user", false, CCompassDlg::kSixFaceButton}}) {
        SCOPED_TRACE(c.what);
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kCompassTab);
        Compass().OnCommand(c.startButton);
        ASSERT_TRUE(WaitUntil([&] {
            return Compass().Item<ui::Picture>(CCompassDlg::kPositionPicture)->GetBitmapId() ==
                   227u;
        }));
        // The start button must be disabled during the run, or the enabled check in
        // ExpectCompassIdle() would prove nothing.
        ASSERT_FALSE(Enabled(Compass(), CCompassDlg::kTwoFaceButton));

        LoseLink(c.unplug);
        ExpectCompassIdle();
        ExpectMainButtonsEnabled();

        Reconnect();
        const std::uint64_t from = Recorded();
        Compass().OnCommand(CCompassDlg::kTwoFaceButton);
        ASSERT_TRUE(WaitForRecorded(from + 2));
        // The restart is a two-face run after either case. The compass is selected by p2=1, where
        // the accelerometer's command has p5=1.
        EXPECT_EQ(Sent(from), (std::vector<std::string>{"set COMPASS_CAL_TYPE=1/6",
                                                        "command 241 p2=1 p5=0 p6=0"}));
        ASSERT_TRUE(WaitUntil([&] {
            return Compass().Item<ui::Picture>(CCompassDlg::kPositionPicture)->GetBitmapId() ==
                   227u;
        }));
        // The controller's run of before the loss was ended by its reboot: this one finishes.
        Advance(options.timing.compassPhaseMs);
        Advance(options.timing.compassPhaseMs);
        EXPECT_TRUE(WaitUntil([&] { return Shown(Compass(), CCompassDlg::kResultLabel); }));
    }
}

// A controller that stops reading is a terminal whose output is held: POSIX only (a pipe has
// no flow control to hold).
#ifndef _WIN32
TEST_F(CalibrationLinkLoss, ControllerStopsReadingAtTheStart_ThePageEndsIdleNotRunning) {
    struct Case {
        const char* what;
        bool accel;
        int button;
    };
    const Case cases[] = {
        {"accelerometer, six faces", true, CAccSetupDlg::kSixFaceButton},
        {"accelerometer, level: the fourth tick sends", true, CAccSetupDlg::kSingleFaceButton},
        {"compass, two faces", false, CCompassDlg::kTwoFaceButton},
        {"compass, six faces", false, CCompassDlg::kSixFaceButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg->ShowBasicsPage();
        dlg->m_pBasicsDlg->SelectTab(c.accel ? CBasicsDlg::kAccelTab : CBasicsDlg::kCompassTab);
        {
            // The output is held from before the click until the checks are done, and let go at
            // the end of this block. Reconnect() has to stay outside it, because its burst needs a
            // controller that reads.
            testing_support::StoppedOutput device(sim->SlavePath());
            ASSERT_TRUE(device.Stopped());
            if (c.accel) {
                Accel().OnCommand(c.button);
                // A six-face run sends at the click itself, but a level run sends only when its
                // countdown ends, so it needs the four ticks to reach the blocked write.
                if (c.button == CAccSetupDlg::kSingleFaceButton)
                    for (int tick = 0; tick < 4; ++tick)
                        Accel().OnTimer(CAccSetupDlg::kSingleFaceTimer);
            } else {
                Compass().OnCommand(c.button);
            }
            // Checked without waiting: the failed write has to end the connection before the click
            // or tick returns.
            ASSERT_FALSE(dlg->m_bConnected) << "the write timed out";
            // The page has finished its click (or tick) before it is looked at.
            ASSERT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
            if (c.accel) ExpectAccelIdle();
            else ExpectCompassIdle();
            ExpectMainButtonsEnabled();
        }
        Reconnect();
    }
}
#endif

TEST_F(CalibrationLinkLoss, StartedWithoutALink_ThePagesAreIdleOnceConnected) {
    // The fixture starts connected, so this click disconnects.
    dlg->OnCommand(CAssistantDlg::kConnectButton);
    ASSERT_FALSE(dlg->m_bConnected);
    // Marked before either run starts, so a calibration message sent at the click, at the last
    // tick or on reconnecting would show up in the final check.
    const std::uint64_t from = Recorded();
    dlg->ShowBasicsPage();
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kCompassTab);
    Compass().OnCommand(CCompassDlg::kTwoFaceButton);
    // The page goes into its running state even with no link, and it is the later connection that
    // has to bring it out.
    ASSERT_FALSE(Enabled(Compass(), CCompassDlg::kTwoFaceButton));
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    Accel().OnCommand(CAccSetupDlg::kSingleFaceButton);
    for (int tick = 0; tick < 4; ++tick) Accel().OnTimer(CAccSetupDlg::kSingleFaceTimer);
    ASSERT_TRUE(Shown(Accel(), CAccSetupDlg::kResultLabel)) << "waits for a result";

    Reconnect();
    // The compass page is checked although the accelerometer tab was selected last, so a page must
    // be reset even when it is not the one in front.
    ExpectCompassIdle();
    ExpectAccelIdle();
    // A start held back and sent on connecting would appear as a "set" or "command" entry and fail
    // here.
    for (const std::string& sent : Sent(from))
        EXPECT_EQ(sent.rfind("stream ", 0), 0u) << sent << ": only the connection's streams";
}

}  // namespace
