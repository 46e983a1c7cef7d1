// The voltage protection page against the simulated controller: "DownLoad" writing the action
// and the alarm levels and reading them back, the calibration of the voltage divider from a
// measured voltage, the action the controller reports, and the spin buttons.

#include <string>

#include "OverviewDlg.h"
#include "SettingsPageFixture.h"
#include "Texts.h"
#include "VoltageDlg.h"

namespace {

using settings_test::kInt32;
using settings_test::kReal32;
using settings_test::SentFrame;

// The cases fill the page's edits or let the controller report a parameter, then check both ends:
// the frames that "DownLoad" sent, by name, value and type, and what the page, the main window and
// the simulated controller hold afterwards. Levels and action are written on each accepted
// "DownLoad"; the divider factor joins them only when a measured voltage above 1 V is entered. The
// battery must be set up before the connection is opened, so that the page starts from its factor
// and voltage.
constexpr int kLandingButton = CVoltageDlg::kLandingButton,
    kLightButton = CVoltageDlg::kLightButton;
constexpr int kLevel1 = CVoltageDlg::kLevel1Edit, kLevel2 = CVoltageDlg::kLevel2Edit;
constexpr int kMeasured = CVoltageDlg::kMeasuredEdit, kPresent = CVoltageDlg::kPresentValue;

// Compared as a whole, so order counts and an extra frame fails the case. The levels are read back
// in the reverse order of writing, and the action is not read back.
const std::vector<std::string> kActionAndLevels = {
    "SET FS_BATT_ENABLE", "SET FS_BATT_WARNING", "SET FS_BATT_VOLTAGE", "READ FS_BATT_VOLTAGE",
    "READ FS_BATT_WARNING"};

class VoltagePage : public settings_test::SettingsPageTest {
protected:
    CVoltageDlg& Voltage() { return *Advanced().m_pVoltageDlg; }

    /// A 3S pack of 12.00 V on a divider that, with BATT_VOLT_MULT 10.0, reads 11.50 V.
    void SetUpBattery() {
        // The divider puts 12.0 / (12.0 / 1.15) = 1.15 V on the input, which the factor 10.0 turns
        // into 11.50 V. The factor that would read correctly is the ratio itself, about 10.435.
        sim->UpdateVehicle([](SimVehicleState& v) {
            v.batteryVolts = 12.0;
            v.dividerRatio = 12.0 / 1.15;
        });
        ASSERT_TRUE(sim->SetParameter("BATT_VOLT_MULT", 10.0f));
    }
};

TEST_F(VoltagePage, DownLoadWritesActionAndLevelsReadsThemBackAndLeavesTheDividerAlone) {
    Open();
    ShowAdvancedTab(CAdvDlg::kVoltageTab);
    // The connection's reports: FS_BATT_ENABLE 0, FS_BATT_WARNING 10.5, FS_BATT_VOLTAGE 10.0.
    EXPECT_TRUE(IsMarked(Voltage(), kLightButton));
    EXPECT_TRUE(IsUnmarked(Voltage(), kLandingButton));
    EXPECT_EQ(Voltage().GetDlgItemText(kLevel1), "10.50");
    EXPECT_EQ(Voltage().GetDlgItemText(kLevel2), "10.00");

    Voltage().OnCommand(kLandingButton);
    EXPECT_TRUE(IsMarked(Voltage(), kLandingButton));
    EXPECT_TRUE(IsUnmarked(Voltage(), kLightButton));
    Voltage().SetDlgItemText(kLevel1, "11.1");
    // A leading space and a trailing unit are accepted: this entry is sent as 10.4.
    Voltage().SetDlgItemText(kLevel2, " 10.4V");
    const std::vector<SentFrame> sent = DownLoad();
    // Must stop the case on a mismatch, as the checks below index into the frames.
    ASSERT_EQ(Names(sent), kActionAndLevels);
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(sent[0].type, kInt32);
    EXPECT_EQ(sent[1].value, 11.1f);
    EXPECT_EQ(sent[2].value, 10.4f);
    EXPECT_EQ(sent[1].type, kReal32);
    EXPECT_EQ(sent[2].type, kReal32);
    EXPECT_EQ(*sim->Parameter("FS_BATT_ENABLE"), 1);
    EXPECT_EQ(*sim->Parameter("FS_BATT_WARNING"), 11.1f);
    EXPECT_EQ(*sim->Parameter("FS_BATT_VOLTAGE"), 10.4f);
    EXPECT_EQ(*sim->Parameter("BATT_VOLT_MULT"), 10.1f);  // the factory value, untouched
    // The entry was " 10.4V", so the two-decimal form can appear only once the page has rewritten
    // the edit from a value; the wait gives the controller's answer time to arrive.
    EXPECT_TRUE(WaitForText(Voltage(), kLevel2, "10.40"));
    EXPECT_EQ(Voltage().GetDlgItemText(kLevel1), "11.10");
    EXPECT_TRUE(IsMarked(Voltage(), kLandingButton));
    EXPECT_EQ(dlg->m_nFsBattEnable, 1);
    EXPECT_EQ(dlg->m_pOverviewDlg->GetDlgItemText(COverviewDlg::kLowVoltageActionValue),
              texts::Text(texts::TextId::LandAction));
}

TEST_F(VoltagePage, MeasuredVoltageRecalibratesTheDividerAndTheReportedVoltageFollows) {
    SetUpBattery();
    Open();
    ShowAdvancedTab(CAdvDlg::kVoltageTab);
    // The new factor is computed from the voltage the controller reports, so that report has to be
    // in before the measured value is used.
    ASSERT_TRUE(WaitForText(Voltage(), kPresent, "11.50V"));

    Voltage().SetDlgItemText(kMeasured, "12.00");
    const std::vector<SentFrame> sent = DownLoad();
    std::vector<std::string> expected = kActionAndLevels;
    expected.insert(expected.end(), {"SET BATT_VOLT_MULT", "READ BATT_VOLT_MULT"});
    ASSERT_EQ(Names(sent), expected);
    // Frame 5 is the factor's write, after the five of action and levels. Measured over reported
    // voltage scales the old factor: 12.0 / 11.5 * 10.0 is about 10.435.
    EXPECT_NEAR(sent[5].value, 12.0 / 11.5 * 10.0, 2e-3);
    EXPECT_EQ(sent[5].type, kReal32);
    EXPECT_TRUE(gui_test::WaitUntil([&] { return dlg->m_dBattVoltMult == sent[5].value; }));
    // The controller measures with the new factor: its reported voltage is the measured one.
    EXPECT_TRUE(WaitForText(Voltage(), kPresent, "12.00V"));
}

TEST_F(VoltagePage, OnlyAMeasuredVoltageAboveOneVoltCalibrates) {
    SetUpBattery();
    Open();
    ShowAdvancedTab(CAdvDlg::kVoltageTab);
    ASSERT_TRUE(WaitForText(Voltage(), kPresent, "11.50V"));
    // Still fits a double (about 1e300) but not a float, whose limit is near 3.4e38, so a check
    // made on the double alone would let it through.
    const std::string nines(300, '9');
    enum Sends { Nothing, Levels, LevelsAndFactor };
    struct Case {
        const char* measured;
        Sends sends;
        const char* editAfter;
    };
    // 1.0 and 1.01 sit on either side of the limit: exactly one volt does not calibrate. The 1.01
    // row really changes the factor, to roughly 1.01 / 11.5 * 10.0 = 0.88, so a new row that
    // relies on the 11.50 V reading belongs before it.
    const Case cases[] = {
        // Empty: no calibration asked for.
        {"", Levels, ""},
        {"0.9", Levels, "0.9"},
        {"1.0", Levels, "1.0"},
        {"1.01", LevelsAndFactor, "1.01"},
        // No voltage (a word, a negative number, an exponent, too large for a float): refused
        // with a box, nothing written, the entry cleared.
        {"abc", Nothing, ""},
        {"-1", Nothing, ""},
        {"1e40", Nothing, ""},
        {nines.c_str(), Nothing, ""},
    };
    for (const Case& c : cases) {
        // Shortened to eight characters to keep the 300 nines out of the failure output.
        SCOPED_TRACE(std::string(c.measured).substr(0, 8));
        Voltage().SetDlgItemText(kMeasured, c.measured);
        // Emptied for each row, so the comparison below also proves that exactly one box appeared.
        writeBoxes.texts.clear();
        const std::vector<std::string> sent = Names(DownLoad());
        std::vector<std::string> expected;
        // A refused measured voltage holds back the action and the levels too, although those
        // entries are valid.
        if (c.sends != Nothing) expected = kActionAndLevels;
        if (c.sends == LevelsAndFactor)
            expected.insert(expected.end(), {"SET BATT_VOLT_MULT", "READ BATT_VOLT_MULT"});
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(Voltage().GetDlgItemText(kMeasured), c.editAfter);
        EXPECT_EQ(writeBoxes.texts,
                  std::vector<std::string>{c.sends == Nothing
                                           ? texts::Text(texts::TextId::MeasuredVoltageRefused)
                                           : texts::Text(texts::TextId::WrittenConfirmed)});
    }
}

TEST_F(VoltagePage, ReportedActionMarksItsButtonLikeAClick) {
    Open();
    struct Case {
        float reported;
        int marked;
        int action;
    };
    // The order makes each report change the mark left by the one before, starting from the light
    // button, so no row passes on an old state. Reports 2 and 1 both end as action 1.
    const Case cases[] = {{2, kLandingButton, 1}, {0, kLightButton, 0}, {1, kLandingButton, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        // The voltage tab is not opened in this case: a report has to reach the page regardless.
        Report("FS_BATT_ENABLE", c.reported);
        EXPECT_TRUE(IsMarked(Voltage(), c.marked));
        EXPECT_TRUE(IsUnmarked(Voltage(),
                    c.marked == kLightButton ? kLandingButton : kLightButton));
        EXPECT_EQ(Voltage().m_nLowVoltageAction, c.action);
    }
}

TEST_F(VoltagePage, SpinButtonsStepByOneVoltWithAFloorAtZero) {
    Open();
    ShowAdvancedTab(CAdvDlg::kVoltageTab);
    struct Case {
        const char* text;
        int delta;  // -1 up, +1 down
        const char* after;
    };
    // A text that is no number counts as 0, so "abc" goes up to 1.00 and down to the floor. From
    // 0.50 a step down would give -0.50 and is held at 0.00. A delta other than one step, such as
    // 4, leaves the text as typed, without even reformatting "5" to "5.00".
    const Case cases[] = {
        {"0.50", 1, "0.00"},    {"1.00", 1, "0.00"},   {"abc", 1, "0.00"}, {"abc", -1, "1.00"},
        {"10.5", 1, "9.50"},    {"99.99", -1, "100.99"}, {"", -1, "1.00"}, {"5", 4, "5"},
        // Beyond a double: down from below reaches the floor, the rest has no next step.
        {"-1e400", 1, "0.00"},  {"1e400", -1, "1e400"},  {"1e400", 1, "1e400"},
    };
    // The same rows run on all three edits, so a spin button wired to the wrong edit shows up as
    // an unchanged text.
    for (const auto& [spin, edit] : {std::pair{CVoltageDlg::kLevel1Spin, kLevel1},
                                     {CVoltageDlg::kLevel2Spin, kLevel2},
                                     {CVoltageDlg::kMeasuredSpin, kMeasured}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(spin) + " " + c.text + " " + std::to_string(c.delta));
            // Set anew for each row, so a step never builds on the result of the previous one.
            Voltage().SetDlgItemText(edit, c.text);
            Voltage().OnSpinDelta(spin, c.delta);
            EXPECT_EQ(Voltage().GetDlgItemText(edit), c.after);
        }
    }
}

}  // namespace
