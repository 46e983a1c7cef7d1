// The sensitivity page against the simulated controller: "DownLoad" limiting the three numbers
// and writing the gains derived from them, the spin buttons, and the numbers the controller's
// reported gains show.

#include <cmath>
#include <string>

#include "OverviewDlg.h"
#include "SensetiveDlg.h"
#include "SettingsPageFixture.h"
#include "Texts.h"

namespace {

using settings_test::kReal32;
using settings_test::SentFrame;

constexpr int kRoll = CSensetiveDlg::kRollEdit, kPitch = CSensetiveDlg::kPitchEdit,
    kYaw = CSensetiveDlg::kYawEdit;

class SensitivityPage : public settings_test::SettingsPageTest {
protected:
    CSensetiveDlg& Sens() { return *Basics().m_pSensDlg; }

    void Type(const std::string& roll, const std::string& pitch, const std::string& yaw) {
        Sens().SetDlgItemText(kRoll, roll);
        Sens().SetDlgItemText(kPitch, pitch);
        Sens().SetDlgItemText(kYaw, yaw);
    }
};

const std::vector<std::string> kGainWrites = {
    "SET RATE_RLL_P", "SET RATE_RLL_I", "SET RATE_RLL_D", "SET RATE_PIT_P",
    "SET RATE_PIT_I", "SET RATE_PIT_D", "SET RATE_YAW_P"};

TEST_F(SensitivityPage, DownLoadLimitsTheNumbersAndWritesTheDerivedGainsInOrder) {
    Open();
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    // Shown: filled from the mirrors of the connection's reports (0.004, 0.004 and 0.2).
    EXPECT_EQ(Sens().GetDlgItemText(kRoll), "4.00");
    EXPECT_EQ(Sens().GetDlgItemText(kYaw), "3.33");

    const std::string nines(300, '9');
    struct Case {
        std::string roll, pitch, yaw;
        std::string shownRoll, shownPitch, shownYaw;
        float rollP, rollD, pitchP, pitchD, yawP;
    };
    const Case cases[] = {
        {"0.00", "12", "5", "1.00", "10.00", "5.00", 0.067082f, 0.001f, 0.19f, 0.01f, 0.3f},
        {"5", "8", "1", "5.00", "8.00", "1.00", 0.15f, 0.005f, 0.189737f, 0.008f, 0.06f},
        // Numbers out of range are limited; nothing typed overflows.
        {"-5", " 2.5 ", std::string(nines), "1.00", "2.50", "10.00", 0.067082f, 0.001f,
         0.106066f, 0.0025f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll.substr(0, 8) + " " + c.pitch.substr(0, 8) + " " +
                     c.yaw.substr(0, 8));
        Type(c.roll, c.pitch, c.yaw);
        const std::vector<SentFrame> sent = DownLoad();
        EXPECT_EQ(Sens().GetDlgItemText(kRoll), c.shownRoll);
        EXPECT_EQ(Sens().GetDlgItemText(kPitch), c.shownPitch);
        EXPECT_EQ(Sens().GetDlgItemText(kYaw), c.shownYaw);
        ASSERT_EQ(Names(sent), kGainWrites);
        // The Overview, hidden behind the Basics page, takes the written numbers at once.
        EXPECT_EQ(dlg->m_pOverviewDlg->GetDlgItemText(COverviewDlg::kRollGainValue), c.shownRoll);
        EXPECT_EQ(dlg->m_pOverviewDlg->GetDlgItemText(COverviewDlg::kPitchGainValue), c.shownPitch);
        EXPECT_EQ(dlg->m_pOverviewDlg->GetDlgItemText(COverviewDlg::kYawGainValue), c.shownYaw);
        const float expected[] = {c.rollP, c.rollP, c.rollD, c.pitchP, c.pitchP, c.pitchD, c.yawP};
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_NEAR(sent[i].value, expected[i], 1e-6) << sent[i].what;
            EXPECT_EQ(sent[i].type, kReal32);
            EXPECT_EQ(*sim->Parameter(sent[i].what.substr(4)), sent[i].value) << sent[i].what;
        }
        // The controller's answers come back as the same numbers.
        Settle();
        EXPECT_EQ(Sens().GetDlgItemText(kRoll), c.shownRoll);
        EXPECT_EQ(Sens().GetDlgItemText(kPitch), c.shownPitch);
        EXPECT_EQ(Sens().GetDlgItemText(kYaw), c.shownYaw);
        EXPECT_NEAR(dlg->m_dYawSens, std::stod(c.shownYaw), 1e-5);
    }
}

TEST_F(SensitivityPage, TextThatIsNoNumberIsRefusedAndTheControllersGainsComeBack) {
    Open();
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    for (const char* typed : {"", "abc", "1e40", "2.5x"}) {
        SCOPED_TRACE(typed);
        Type("5", std::string(typed), "5");
        writeBoxes.texts.clear();
        EXPECT_EQ(Names(DownLoad()), std::vector<std::string>{});
        EXPECT_EQ(writeBoxes.texts,
                  std::vector<std::string>{texts::Text(texts::TextId::GainsRefused)});
        EXPECT_EQ(Sens().GetDlgItemText(kRoll), "4.00");
        EXPECT_EQ(Sens().GetDlgItemText(kPitch), "4.00");
        EXPECT_EQ(Sens().GetDlgItemText(kYaw), "3.33");
    }
}

TEST_F(SensitivityPage, GainsReadFromTheControllerAndWrittenBackUnchangedStayTheSame) {
    ASSERT_TRUE(sim->SetParameter("RATE_RLL_D", 0.004f));
    ASSERT_TRUE(sim->SetParameter("RATE_PIT_D", 0.007f));
    ASSERT_TRUE(sim->SetParameter("RATE_YAW_P", 0.3f));
    Open();
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    const std::vector<SentFrame> sent = DownLoad();
    ASSERT_EQ(Names(sent), kGainWrites);
    EXPECT_EQ(sent[2].value, 0.004f);
    EXPECT_EQ(sent[5].value, 0.007f);
    EXPECT_EQ(sent[6].value, 0.3f);
}

TEST_F(SensitivityPage, HiddenReadAsksForTheShownGainsAndHiddenWriteWritesAllThree) {
    Open();
    for (const int id : {CSensetiveDlg::kReadButton, CSensetiveDlg::kWriteButton}) {
        const auto* button = Sens().Item<ui::Control>(id);
        ASSERT_TRUE(button != nullptr && !button->IsWindowVisible()) << id;
    }
    EXPECT_EQ(Names(Sending([&] { Sens().OnCommand(CSensetiveDlg::kReadButton); })),
              (std::vector<std::string>{"READ RATE_RLL_D", "READ RATE_PIT_D", "READ RATE_YAW_P"}));
    Type("2", "5", "5");
    const std::vector<SentFrame> sent = Sending([&] { Sens().OnCommand(CSensetiveDlg::kWriteButton); });
    ASSERT_EQ(Names(sent), kGainWrites);
    EXPECT_NEAR(sent[0].value, 0.094868f, 1e-6);
}

TEST_F(SensitivityPage, SpinButtonsStepByOneWithinOneToTen) {
    Open();
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    struct Case {
        const char* text;
        int delta;  // -1 up, +1 down
        const char* after;
    };
    const Case cases[] = {
        {"9.99", -1, "10.00"}, {"10.00", -1, "10.00"}, {"4.37", -1, "5.37"}, {"2.00", 1, "1.00"},
        {"1.80", 1, "1.00"},   {"0.00", -1, "1.00"},   {"0.00", 1, "1.00"},  {"abc", -1, "1.00"},
        {"5.50", 1, "4.50"},   {"5.00", 2, "5.00"},    {"5.00", -3, "5.00"},
        // Beyond a double: up reaches the limit, down has no next step.
        {"1e400", -1, "10.00"}, {"1e400", 1, "1e400"}, {"-1e400", 1, "1.00"}, {"-1e400", -1,
         "-1e400"},
    };
    for (const int spin :
         {CSensetiveDlg::kRollSpin, CSensetiveDlg::kPitchSpin, CSensetiveDlg::kYawSpin}) {
        const int edit = spin == CSensetiveDlg::kRollSpin    ? kRoll
                         : spin == CSensetiveDlg::kPitchSpin ? kPitch
                                                             : kYaw;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(spin) + " " + c.text + " " + std::to_string(c.delta));
            Sens().SetDlgItemText(edit, c.text);
            Sens().OnSpinDelta(spin, c.delta);
            EXPECT_EQ(Sens().GetDlgItemText(edit), c.after);
        }
    }
    EXPECT_TRUE(Sending([&] { Sens().OnSpinDelta(CSensetiveDlg::kRollSpin, -1); }).empty());
}

TEST_F(SensitivityPage, ReportedGainsShowWhileVisibleAndARollAboveThirtyKeepsTheOldText) {
    Open();
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    struct Case {
        const char* parameter;
        float value;
        int edit;
        const char* shown;
    };
    const Case cases[] = {
        {"RATE_RLL_D", 0.004f, kRoll, "4.00"}, {"RATE_RLL_D", 0.035f, kRoll, "4.00"},
        {"RATE_PIT_D", 0.035f, kPitch, "35.00"}, {"RATE_YAW_P", 0.3f, kYaw, "5.00"},
        {"RATE_RLL_D", 0.03f, kRoll, "30.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.value));
        Report(c.parameter, c.value);
        EXPECT_EQ(Sens().GetDlgItemText(c.edit), c.shown);
    }
    Report("RATE_RLL_D", 0.035f);
    EXPECT_NEAR(dlg->m_dRollSens, 35.0, 1e-4);  // the mirror takes what is not shown

    // Hidden, the page is left alone; shown again, it is filled from the mirrors.
    ShowBasicsTab(CBasicsDlg::kRcTab);
    Report("RATE_PIT_D", 0.006f);
    EXPECT_EQ(Sens().GetDlgItemText(kPitch), "35.00");
    ShowBasicsTab(CBasicsDlg::kSensitivityTab);
    EXPECT_EQ(Sens().GetDlgItemText(kRoll), "35.00");
    EXPECT_EQ(Sens().GetDlgItemText(kPitch), "6.00");
}

}  // namespace
