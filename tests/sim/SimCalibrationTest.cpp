// The calibration dialogues and the self-test through a real pseudo-terminal, driven the way the
// assistant drives them.

#include "SimTestFixture.h"

namespace {

constexpr std::uint16_t kCalibrate = 241;

class SimCalibration : public SimPty {
protected:
    void SetUp() override {
        options.timing.levelMs = 2000;
        options.timing.positionSampleMs = 500;
        options.timing.positionTimeoutMs = 60000;
        options.timing.compassPhaseMs = 4000;
        options.timing.preArmSpacingMs = 100;
    }

    /// What the accelerometer page sends: INS_CAL_TYPE, then the calibration command, which the
    /// controller accepts at once.
    void StartAccel(int insCalType) {
        ASSERT_TRUE(bridge.SetParameter(1, "INS_CAL_TYPE", CVariant(insCalType)));
        Send();
        bridge.DoPreCalibration(1);
        Send();
        ASSERT_TRUE(peer->WaitFor(peer::CommandAck(kCalibrate, SimulatedController::kResultAccepted)));
    }

    std::vector<std::string> TextsSince(std::size_t from, std::uint8_t severity) {
        std::vector<std::string> texts;
        for (const auto& m : peer->Matching(peer::Id(MAVLINK_MSG_ID_STATUSTEXT), from))
            if (m.payload()[0] == severity) texts.push_back(peer::TextOf(m));
        return texts;
    }

    SimOptions options;
};

TEST_F(SimCalibration, AccelLevel_EndsAfterTheDelayWithTheConfiguredResult) {
    for (const bool succeed : {true, false}) {
        SCOPED_TRACE(succeed ? "succeed" : "fail");
        StartManual(options);
        sim->Faults().SetAccelOutcome(succeed ? AccelOutcome::Succeed : AccelOutcome::Fail);
        const std::size_t from = peer->Count();
        StartAccel(1);
        Advance(1900, 50);
        Drain();
        EXPECT_TRUE(TextsSince(from, 5).empty()) << "too early";
        Advance(200, 50);
        const std::string result = succeed ? "Calibration successful" : "Calibration FAILED";
        const auto text = peer->WaitFor(peer::StatusText(5, result), 5000, from);
        ASSERT_TRUE(text);
        CMavLinkBridge decoder;
        decoder.HandleMessage(&*text);
        EXPECT_EQ(decoder.m_UpdateKind, UK_STATUSTEXT);
        EXPECT_EQ(decoder.m_StatusSeverity, 5);
        EXPECT_EQ(decoder.m_StatusText, std::wstring(result.begin(), result.end()));
        EXPECT_EQ(sim->AccelCalibrated(), succeed);
        TearDown();
    }
}

TEST_F(SimCalibration, AccelSixPositions_PromptsEveryPositionAndMovesOnWithEachAck) {
    const char* const prompts[] = {
        "Place vehicle level and press any key.",
        "Place vehicle on its LEFT side and press any key.",
        "Place vehicle on its RIGHT side and press any key.",
        "Place vehicle nose DOWN and press any key.",
        "Place vehicle nose UP and press any key.",
        "Place vehicle on its BACK and press any key.",
    };
    StartManual(options);
    const std::size_t from = peer->Count();
    StartAccel(0);
    int step = 1;
    for (const char* prompt : prompts) {
        SCOPED_TRACE(prompt);
        ASSERT_TRUE(peer->WaitFor(peer::StatusText(5, prompt), 5000, from));
        Advance(5000, 100);  // the controller waits for the user, however long
        Drain();
        EXPECT_EQ(TextsSince(from, 5).back(), prompt);
        bridge.AckfromExecuteCommand(step, true);  // the page's step counter, as it sends it
        step += 2;
        Send();
        Advance(500, 50);
    }
    ASSERT_TRUE(peer->WaitFor(peer::StatusText(5, "Calibration successful"), 5000, from));
    EXPECT_EQ(TextsSince(from, 5).size(), 7u);
    // The page's closing acknowledgements arrive after the result and change nothing.
    for (int i = 0; i < 8; ++i) {
        bridge.AckfromExecuteCommand(i, true);
        Send();
    }
    const auto stats = sim->CalibrationStats();
    EXPECT_EQ(stats.acksTaken, 6u);
    EXPECT_EQ(stats.acksIgnored, 8u);
    EXPECT_TRUE(sim->AccelCalibrated());
}

TEST_F(SimCalibration, AccelSixPositions_FailsWhenAPositionIsNeverConfirmed) {
    StartManual(options);
    const std::size_t from = peer->Count();
    StartAccel(0);
    ASSERT_TRUE(peer->WaitFor(peer::StatusText(5, "Place vehicle level and press any key."), 5000, from));
    Advance(60000, 1000);
    ASSERT_TRUE(peer->WaitFor(peer::StatusText(5, "Calibration FAILED"), 5000, from));
    EXPECT_FALSE(sim->AccelCalibrated());
    EXPECT_EQ(sim->RunningCalibration(), SimCalibrations::Kind::None);
}

TEST_F(SimCalibration, Compass_ReportsItsPhasesAndTheConfiguredOutcome) {
    struct Case {
        CompassOutcome outcome;
        std::vector<std::string> texts;
        bool calibrated;
    };
    const Case cases[] = {
        {CompassOutcome::Good, {"compass-doing-xy", "compass-doing-z", "compass-done-good"}, true},
        {CompassOutcome::Normal, {"compass-doing-xy", "compass-doing-z", "compass-done-normal"}, true},
        {CompassOutcome::Bad, {"compass-doing-xy", "compass-doing-z", "compass-done-bad"}, false},
        {CompassOutcome::XyError, {"compass-doing-xy", "compass-xy-error"}, false},
        {CompassOutcome::ZError, {"compass-doing-xy", "compass-doing-z", "compass-z-error"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.back());
        StartManual(options);
        sim->Faults().SetCompassOutcome(c.outcome);
        const std::size_t from = peer->Count();
        ASSERT_TRUE(bridge.SetParameter(1, "COMPASS_CAL_TYPE", CVariant(1)));
        Send();
        bridge.DoPreCalibration(3);
        Send();
        ASSERT_TRUE(peer->WaitFor(peer::CommandAck(kCalibrate, 0), 5000, from));
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            ASSERT_TRUE(peer->WaitFor(peer::StatusText(3, c.texts[i]), 5000, from));
            Drain();
            EXPECT_EQ(TextsSince(from, 3).size(), i + 1) << "a text came early";
            Advance(4000, 100);
        }
        Drain();
        EXPECT_EQ(TextsSince(from, 3), c.texts);
        EXPECT_EQ(sim->CompassCalibrated(), c.calibrated);
        TearDown();
    }
}

TEST_F(SimCalibration, SelfTest_ReportsTheFailuresThatFollowTheControllersState) {
    StartManual(options);
    std::size_t from = peer->Count();
    bridge.DoPreCalibration(2);
    Send();
    Advance(1000, 50);
    Drain();
    // Factory transmitter ranges, sensors never calibrated, a 3D fix.
    EXPECT_EQ(TextsSince(from, 3),
              (std::vector<std::string>{"PreArm: RC not calibrated", "PreArm: Compass not calibrated",
                                        "PreArm: INS not calibrated"}));

    // The stick calibration's writes, then the accelerometer and compass calibrations.
    for (int ch = 1; ch <= 8; ++ch) {
        const std::string n = std::to_string(ch);
        ASSERT_TRUE(bridge.SetParameter(1, ("RC" + n + "_MIN").c_str(), CVariant(1012.0f)));
        Send();
        ASSERT_TRUE(bridge.SetParameter(1, ("RC" + n + "_MAX").c_str(), CVariant(1987.0f)));
        Send();
    }
    StartAccel(1);
    Advance(2100, 100);
    bridge.DoPreCalibration(3);
    Send();
    Advance(9000, 100);
    ASSERT_TRUE(sim->AccelCalibrated() && sim->CompassCalibrated());

    Drain();
    from = peer->Count();
    const unsigned completed = sim->CalibrationStats().selfTestsCompleted;
    bridge.DoPreCalibration(2);
    Send();
    Advance(1000, 50);
    Drain();
    EXPECT_EQ(sim->CalibrationStats().selfTestsCompleted, completed + 1);
    EXPECT_TRUE(TextsSince(from, 3).empty()) << "everything passes";

    sim->UpdateVehicle([](SimVehicleState& v) { v.gpsFixType = 1; });
    Drain();
    from = peer->Count();
    bridge.DoPreCalibration(2);
    Send();
    Advance(1000, 50);
    Drain();
    EXPECT_EQ(TextsSince(from, 3), std::vector<std::string>{"PreArm: Need 3D Fix"});
}

TEST_F(SimCalibration, SelfTest_ReportsEveryForcedFailureInTheOrderTheAssistantReadsThem) {
    options.accelCalibrated = options.compassCalibrated = true;
    StartManual(options);
    for (int ch = 1; ch <= 4; ++ch) {
        ASSERT_TRUE(sim->SetParameter("RC" + std::to_string(ch) + "_MIN", 1000));
        ASSERT_TRUE(sim->SetParameter("RC" + std::to_string(ch) + "_MAX", 2000));
    }
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < kPreArmCheckCount; ++i) {
        sim->Faults().SetPreArmFault(static_cast<PreArmCheck>(i), true);
        expected.push_back(PreArmText(static_cast<PreArmCheck>(i)));
    }
    Drain();
    const std::size_t from = peer->Count();
    bridge.DoPreCalibration(2);
    Send();
    Advance(2000, 50);
    Drain();
    EXPECT_EQ(TextsSince(from, 3), expected);
}

TEST_F(SimCalibration, Commands_OtherThanTheThreeCalibrationsAreUnsupported) {
    Start(options);
    bridge.DoPreCalibration(7);
    Send();
    EXPECT_TRUE(peer->WaitFor(peer::CommandAck(kCalibrate, SimulatedController::kResultUnsupported)));
    bridge.ExecuteCommand(static_cast<MAV_CMD>(400), 0, 1, 0, 0, 0, 0, 0, 0, 1);
    Send();
    EXPECT_TRUE(peer->WaitFor(peer::CommandAck(400, SimulatedController::kResultUnsupported)));
    EXPECT_EQ(sim->RunningCalibration(), SimCalibrations::Kind::None);
}

}  // namespace
