// The self-test page against the simulated controller's pre-arm checks: the start click, the
// verdicts with the mode switch low and high, their order, and the attitude while it is shown.

#include <gtest/gtest.h>

#include <string>
#include <map>
#include <string>
#include <vector>

#include "AdvDlg.h"
#include "ColorStaticST.h"
#include "FcTestDlg.h"
#include "LinkedWindow.h"
#include "Texts.h"

namespace {

using gui_test::WaitUntil;

constexpr int kRc = CFcTestDlg::kRcVerdict;
constexpr int kAccel = CFcTestDlg::kAccelVerdict;
constexpr int kBaro = CFcTestDlg::kBaroVerdict;
constexpr int kCompass = CFcTestDlg::kCompassVerdict;
constexpr int kGps = CFcTestDlg::kGpsVerdict;

// The window's texts, taken as a case runs: in the language its run speaks.
std::string Normal() { return std::string(texts::Text(texts::TextId::VerdictNormal)); }
std::string NeedsCalibration() { return texts::Text(texts::TextId::VerdictNeedsCalibration); }
std::string SwitchToP() { return texts::Text(texts::TextId::VerdictNeedsGpsMode); }
std::string Testing() { return texts::Text(texts::TextId::VerdictTesting); }
std::string NoAnswer() { return texts::Text(texts::TextId::VerdictNoAnswer); }
std::string Unreliable() { return texts::Text(texts::TextId::VerdictUnreliable); }

// What a test request makes the window send: five streams at 5 per second, then the command.
const std::vector<std::string> kSelfTestFrames = {
    "stream 1@5", "stream 10@5", "stream 11@5", "stream 12@5", "stream 6@5",
    "command 241 p2=0 p5=0 p6=2",
};

class SelfTestPage : public gui_test::LinkedWindow {
protected:
    SelfTestPage() {
        // A still attitude, so that the angles shown are exactly these.
        options.vehicle.rollDeg = 12.34;
        options.vehicle.pitchDeg = -5.06;
        options.vehicle.yawDeg = 271.0;
    }

    CFcTestDlg& Page() { return *dlg->m_pAdvDlg->m_pFcTestDlg; }
    CColorStaticST& Verdict(int id) { return *Page().Item<CColorStaticST>(id); }

    void ShowPage() {
        dlg->ShowAdvancedPage();
        dlg->m_pAdvDlg->SelectTab(CAdvDlg::kSelfTestTab);
        ASSERT_TRUE(Page().IsWindowVisible());
    }

    /// Channel 5 of the transmitter above or below 1200 us, as the controller and the main
    /// window's mirror of it both see it.
    void SetModeSwitch(bool high) {
        ASSERT_TRUE(sim->SetChannel(5, high ? 1700 : 1100));
        // The mirror follows the next RC_CHANNELS_RAW report, ten a second; reports sent before
        // the switch moved arrive first.
        Advance(100);
        ASSERT_TRUE(WaitUntil([&] { return dlg->m_bModeChannelHigh == high; }));
        ASSERT_TRUE(Settle());
    }

    /// Settle, on a link that may lose the marker: each try announces a new one.
    bool SettleDespiteLosses() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int marker = 5000 + ++markers_;
            if (!sim->SetParameter("FWVERSION", static_cast<float>(marker)) || !sim->Sync()) return false;
            for (int wait = 0; wait < 50 && dlg->m_nFwVersion != marker; ++wait) gui_test::Pause(10);
            if (dlg->m_nFwVersion == marker) return true;
        }
        return false;
    }
    int markers_ = 0;

    /// Clicks "start", waits for the controller's texts, and returns the five verdicts.
    std::map<int, std::pair<std::string, ui::Color>> RunTest(std::size_t texts) {
        const std::uint64_t from = Recorded();
        const auto before = sim->CalibrationStats().selfTestsCompleted;
        Page().OnCommand(CFcTestDlg::kStartButton);
        EXPECT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
        EXPECT_EQ(Sent(from), kSelfTestFrames);
        // One text per spacing, the first one spacing after the command.
        for (std::size_t i = 0; i <= texts; ++i) {
            clock.AdvanceMs(options.timing.preArmSpacingMs);
            EXPECT_TRUE(sim->Sync());
        }
        EXPECT_TRUE(WaitUntil([&] { return sim->CalibrationStats().selfTestsCompleted > before; }));
        EXPECT_TRUE(Settle());
        // The acknowledgement came with the command; the complaints have their time, then
        // what none named reads as normal.
        for (int tick = 0; tick < CFcTestDlg::kSettleTicks; ++tick) Page().OnTimer(CFcTestDlg::kTestTimer);
        std::map<int, std::pair<std::string, ui::Color>> verdicts;
        for (const int id : CFcTestDlg::kVerdictIds)
            verdicts[id] = {std::string(Verdict(id).GetWindowText()), Verdict(id).GetTextColor()};
        return verdicts;
    }
};

TEST_F(SelfTestPage, PreArmFaults_BecomeVerdictsInTableOrderWithTheModeSwitchApplied) {
    using Verdicts = std::map<int, std::pair<std::string, ui::Color>>;
    struct Case {
        const char* what;
        bool modeHigh;
        std::vector<PreArmCheck> faults;  // besides the controller's own "RC not calibrated"
        Verdicts expected;
    };
    const auto red = [](const std::string& text) { return std::make_pair(text, ui::kRed); };
    const auto normal = std::make_pair(Normal(), ui::kBlack);
    const Case cases[] = {
        {"switch low: compass and GPS ask for P mode",
         false,
         {},
         {{kRc, red(NeedsCalibration())},
          {kAccel, normal},
          {kBaro, normal},
          {kCompass, red(SwitchToP())},
          {kGps, red(SwitchToP())}}},
        {"switch high: an unhealthy compass is reported on both lines",
         true,
         {PreArmCheck::CompassNotHealthy},
         {{kRc, red(NeedsCalibration())},
          {kAccel, normal},
          {kBaro, normal},
          {kCompass, red(texts::Text(texts::TextId::VerdictNotFound))},
          {kGps, red(texts::Text(texts::TextId::VerdictNotFound))}}},
        {"switch high: the later compass text overwrites the earlier",
         true,
         {PreArmCheck::CompassNotCalibrated, PreArmCheck::CompassOffsetsTooHigh,
          PreArmCheck::InsNotHealthy, PreArmCheck::BaroNotHealthy, PreArmCheck::Need3dFix},
         {{kRc, red(NeedsCalibration())},
          {kAccel, red(texts::Text(texts::TextId::VerdictAccelUnhealthy))},
          {kBaro, red(texts::Text(texts::TextId::VerdictBaroUnsettled))},
          {kCompass, red(texts::Text(texts::TextId::VerdictInterference))},
          {kGps, red(texts::Text(texts::TextId::VerdictNoFix))}}},
    };
    ShowPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->Faults().Clear();
        for (const PreArmCheck check : c.faults) sim->Faults().SetPreArmFault(check, true);
        SetModeSwitch(c.modeHigh);
        EXPECT_EQ(RunTest(c.faults.size() + 1), c.expected);
    }
}

TEST_F(SelfTestPage, StartClick_ShowsEveryVerdictAsBeingTestedUntilTheControllerAnswers) {
    ShowPage();
    for (const int id : CFcTestDlg::kVerdictIds) EXPECT_FALSE(Verdict(id).IsWindowVisible());
    SetModeSwitch(false);
    RunTest(1);
    ASSERT_EQ(Verdict(kCompass).GetTextColor(), ui::kRed);

    const std::uint64_t from = Recorded();
    Page().OnCommand(CFcTestDlg::kStartButton);
    for (const int id : CFcTestDlg::kVerdictIds) {
        EXPECT_EQ(Verdict(id).GetWindowText(), Testing()) << id;
        EXPECT_EQ(Verdict(id).GetTextColor(), ui::kBlack) << id;
        EXPECT_TRUE(Verdict(id).IsWindowVisible()) << id;
    }
    EXPECT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
}

// A normal verdict only when everything the controller said came through: a lost acknowledgement
// (a gap in its sequence numbers), a controller gone quiet or a refusal never reads as a sensor
// that is fine.
TEST_F(SelfTestPage, WithoutTheControllersWholeAnswer_NoVerdictReadsNormal) {
    ShowPage();
    SetModeSwitch(true);
    {
        SCOPED_TRACE("the acknowledgement lost on the wire");
        sim->Faults().SetDropEveryNthAnswer(1);
        const std::uint64_t from = Recorded();
        Page().OnCommand(CFcTestDlg::kStartButton);
        ASSERT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
        for (int i = 0; i < 3; ++i) {
            clock.AdvanceMs(options.timing.preArmSpacingMs);
            ASSERT_TRUE(sim->Sync());
        }
        ASSERT_TRUE(Settle());
        for (int tick = 0; tick < CFcTestDlg::kAnswerWaitTicks; ++tick)
            Page().OnTimer(CFcTestDlg::kTestTimer);
        sim->Faults().Clear();
        // The controller's own complaint still shows; every other line says what happened.
        EXPECT_EQ(Verdict(kRc).GetWindowText(), NeedsCalibration());
        for (const int id : {kAccel, kBaro, kCompass, kGps}) {
            EXPECT_EQ(Verdict(id).GetWindowText(), Unreliable()) << id;
            EXPECT_EQ(Verdict(id).GetTextColor(), ui::kRed) << id;
        }
    }
    {
        SCOPED_TRACE("the controller silent after the command");
        const std::uint64_t from = Recorded();
        Page().OnCommand(CFcTestDlg::kStartButton);
        ASSERT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
        sim->Faults().SetSilent(true);
        Advance(options.timing.preArmSpacingMs * 3);
        gui_test::Pause(CAssistantDlg::kFreshMs + 200);
        for (int tick = 0; tick < CFcTestDlg::kAnswerWaitTicks; ++tick)
            Page().OnTimer(CFcTestDlg::kTestTimer);
        sim->Faults().Clear();
        for (const int id : CFcTestDlg::kVerdictIds) {
            if (id == kRc && Verdict(id).GetWindowText() == NeedsCalibration()) continue;
            EXPECT_EQ(Verdict(id).GetWindowText(), NoAnswer()) << id;
        }
        ASSERT_TRUE(Settle());
    }
    {
        SCOPED_TRACE("the check refused");
        sim->Faults().SetRefuseSelfTest(true);
        const unsigned started = sim->CalibrationStats().selfTestsStarted;
        const std::uint64_t from = Recorded();
        Page().OnCommand(CFcTestDlg::kStartButton);
        ASSERT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
        ASSERT_TRUE(Settle());
        sim->Faults().Clear();
        for (const int id : CFcTestDlg::kVerdictIds) {
            EXPECT_EQ(Verdict(id).GetWindowText(),
                      texts::Text(texts::TextId::VerdictRefused)) << id;
            EXPECT_EQ(Verdict(id).GetTextColor(), ui::kRed) << id;
        }
        EXPECT_EQ(sim->CalibrationStats().selfTestsStarted, started) << "the refused check ran";
    }
    {
        SCOPED_TRACE("the link lost during the test");
        sim->Faults().SetDropEveryNthAnswer(1);
        Page().OnCommand(CFcTestDlg::kStartButton);
        ASSERT_TRUE(sim->Unplug());
        ASSERT_TRUE(WaitUntil([&] { return !dlg->m_bConnected; }));
        sim->Faults().Clear();
        for (const int id : CFcTestDlg::kVerdictIds) {
            // The controller's first complaint (the transmitter's) may have come before the
            // unplug; a complaint that came still shows.
            if (id == kRc && Verdict(id).GetWindowText() == NeedsCalibration()) continue;
            EXPECT_EQ(Verdict(id).GetWindowText(),
                      texts::Text(texts::TextId::VerdictInterruptedLinkLost)) << id;
            EXPECT_EQ(Verdict(id).GetTextColor(), ui::kRed) << id;
        }
    }
    {
        SCOPED_TRACE("no link at the start");
        Page().OnCommand(CFcTestDlg::kStartButton);
        for (const int id : CFcTestDlg::kVerdictIds)
            EXPECT_EQ(Verdict(id).GetWindowText(),
                      texts::Text(texts::TextId::VerdictNotConnected)) << id;
    }
}

// A controller that runs the check and reports its complaints but never acknowledges the
// command: once the wait for an acknowledgement is over, what it reported stands.
TEST_F(SelfTestPage, ControllerWithoutAcknowledgements_GetsTheVerdictsItReported) {
    ShowPage();
    SetModeSwitch(true);
    sim->Faults().SetWithholdAcknowledgements(true);
    sim->Faults().SetPreArmFault(PreArmCheck::BaroNotHealthy, true);
    const std::uint64_t from = Recorded();
    Page().OnCommand(CFcTestDlg::kStartButton);
    ASSERT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
    for (int i = 0; i < 3; ++i) Advance(options.timing.preArmSpacingMs);
    ASSERT_TRUE(Settle());
    for (int tick = 0; tick + 1 < CFcTestDlg::kAnswerWaitTicks; ++tick)
        Page().OnTimer(CFcTestDlg::kTestTimer);
    EXPECT_EQ(Verdict(kAccel).GetWindowText(), Testing()) << "still waiting for an acknowledgement";
    Page().OnTimer(CFcTestDlg::kTestTimer);
    EXPECT_EQ(sim->Counters().acksWithheld, 1u);
    EXPECT_EQ(Verdict(kRc).GetWindowText(), NeedsCalibration());
    EXPECT_EQ(Verdict(kBaro).GetWindowText(), texts::Text(texts::TextId::VerdictBaroUnsettled));
    for (const int id : {kAccel, kCompass, kGps}) {
        EXPECT_EQ(Verdict(id).GetWindowText(), Normal()) << id;
        EXPECT_EQ(Verdict(id).GetTextColor(), ui::kBlack) << id;
    }
}

// On a cable that loses or spoils frames, a forced fault never reads as normal, however the
// losses fall: its line shows the complaint, or that the check could not be read.
TEST_F(SelfTestPage, LossyLink_AForcedFaultNeverReadsNormal) {
    const struct {
        const char* what;
        unsigned corruptEvery;
        unsigned loseEvery;
    } links[] = {
        {"every 4th frame spoilt", 4, 0},
        {"every 3rd frame lost", 0, 3},
        {"every 7th frame lost", 0, 7},
    };
    constexpr int kRuns = 8;
    const std::string baroFault = texts::Text(texts::TextId::VerdictBaroUnsettled);
    const std::string accelFault = texts::Text(texts::TextId::VerdictAccelUnhealthy);
    ShowPage();
    SetModeSwitch(true);
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(run);
            sim->Faults().Clear();
            sim->Faults().SetPreArmFault(PreArmCheck::BaroNotHealthy, true);
            sim->Faults().SetPreArmFault(PreArmCheck::InsNotHealthy, true);
            sim->Faults().SetCorruptChecksums(link.corruptEvery);
            sim->Faults().SetDropEveryNthFrame(link.loseEvery);
            const std::uint64_t from = Recorded();
            Page().OnCommand(CFcTestDlg::kStartButton);
            ASSERT_TRUE(WaitForRecorded(from + kSelfTestFrames.size()));
            // The complaints, and a stream of telemetry around them (whose losses give the
            // controller away), one spacing apart; the offset moves the losses run by run.
            Advance(run * 37 % 100);
            for (int i = 0; i < 5; ++i) Advance(options.timing.preArmSpacingMs);
            // Everything sent has been handled (so nothing of this run reaches the next), the
            // marker retried where the cable spoilt it.
            ASSERT_TRUE(SettleDespiteLosses());
            for (int tick = 0; tick < CFcTestDlg::kAnswerWaitTicks; ++tick)
                Page().OnTimer(CFcTestDlg::kTestTimer);
            EXPECT_NE(Verdict(kBaro).GetWindowText(), Normal());
            EXPECT_NE(Verdict(kAccel).GetWindowText(), Normal());
            EXPECT_TRUE(Verdict(kBaro).GetWindowText() == baroFault ||
                        Verdict(kBaro).GetWindowText() == Unreliable())
                << Verdict(kBaro).GetWindowText();
            EXPECT_TRUE(Verdict(kAccel).GetWindowText() == accelFault ||
                        Verdict(kAccel).GetWindowText() == Unreliable())
                << Verdict(kAccel).GetWindowText();
            for (const int id : {kCompass, kGps})
                EXPECT_EQ(Verdict(id).GetWindowText(), Unreliable()) << id;
        }
    }
    // The same cable mended: the check reads again.
    sim->Faults().Clear();
    sim->Faults().SetPreArmFault(PreArmCheck::BaroNotHealthy, true);
    const auto verdicts = RunTest(2);
    EXPECT_EQ(verdicts.at(kBaro).first, baroFault);
    EXPECT_EQ(verdicts.at(kAccel).first, Normal());
}

TEST_F(SelfTestPage, CompassProgressTexts_AlsoAskForPModeWhileThePageIsShown) {
    ShowPage();
    SetModeSwitch(true);
    RunTest(1);
    ASSERT_EQ(Verdict(kCompass).GetWindowText(), Normal());
    SetModeSwitch(false);
    dlg->SendMessage(WM_REQ_START_COMPASS_CAL_TWO_FACE);
    ASSERT_TRUE(WaitUntil([&] { return Verdict(kCompass).GetWindowText() == SwitchToP(); }));
    EXPECT_EQ(Verdict(kGps).GetWindowText(), SwitchToP());
    EXPECT_EQ(Verdict(kRc).GetWindowText(), NeedsCalibration());
}

TEST_F(SelfTestPage, Attitude_ShownWithOneDecimalOnlyWhileThePageIsVisible) {
    ShowPage();
    Advance(1000);  // the attitude stream of the connection burst
    ASSERT_TRUE(
        WaitUntil([&] { return Text(&Page(), CFcTestDlg::kRollValue) != std::string("0.0"); }));
    EXPECT_EQ(Text(&Page(), CFcTestDlg::kRollValue), std::string("12.3"));
    EXPECT_EQ(Text(&Page(), CFcTestDlg::kPitchValue), std::string("-5.1"));
    EXPECT_EQ(Text(&Page(), CFcTestDlg::kYawValue), std::string("271.0"));

    dlg->m_pAdvDlg->SelectTab(CAdvDlg::kReturnTab);
    sim->UpdateVehicle([](SimVehicleState& v) { v.rollDeg = -40; });
    Advance(1000);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text(&Page(), CFcTestDlg::kRollValue), std::string("12.3"));
    dlg->m_pAdvDlg->SelectTab(CAdvDlg::kSelfTestTab);
    Advance(1000);
    ASSERT_TRUE(
        WaitUntil([&] { return Text(&Page(), CFcTestDlg::kRollValue) == std::string("-40.0"); }));
}

}  // namespace
