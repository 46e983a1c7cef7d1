// "DownLoad" across the pages, and values no page should pass on: what the controller reports
// as NaN, an infinity or 1e30, and texts typed into the settings pages' edits that are not
// plain numbers. Displays stay defined and nothing that is not a finite number is written.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "RtnDlg.h"
#include "SensetiveDlg.h"
#include "GuiTestSupport.h"
#include "SettingsPageFixture.h"
#include "Texts.h"
#include "VoltageDlg.h"

namespace {

using settings_test::SentFrame;

class SettingsDownLoad : public settings_test::SettingsPageTest {
protected:
    CSensetiveDlg& Sens() { return *Basics().m_pSensDlg; }
    CVoltageDlg& Voltage() { return *Advanced().m_pVoltageDlg; }

    static void ExpectOnlyFiniteValues(const std::vector<SentFrame>& sent) {
        for (const SentFrame& f : sent) {
            if (f.what.starts_with("SET ")) {
                EXPECT_TRUE(std::isfinite(f.value)) << f.what;
            }
        }
    }
};

TEST_F(SettingsDownLoad, SendsExactlyTheVisiblePagesWritesAndNothingForTheOtherPages) {
    Open();
    const std::vector<std::string> none;
    struct Case {
        const char* page;
        std::function<void()> show;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"overview", [&] { dlg->ShowOverviewPage(); }, none},
        {"RC setup", [&] { ShowBasicsTab(CBasicsDlg::kRcTab); }, none},
        {"accelerometer", [&] { ShowBasicsTab(CBasicsDlg::kAccelTab); }, none},
        {"compass", [&] { ShowBasicsTab(CBasicsDlg::kCompassTab); }, none},
        {"self-test", [&] { ShowAdvancedTab(CAdvDlg::kSelfTestTab); }, none},
        {"frame setup", [&] { ShowBasicsTab(CBasicsDlg::kFrameTab); }, {"SET SHAPE", "SET FRAME"}},
        {"sensitivity",
         [&] { ShowBasicsTab(CBasicsDlg::kSensitivityTab); },
         {"SET RATE_RLL_P", "SET RATE_RLL_I", "SET RATE_RLL_D", "SET RATE_PIT_P", "SET RATE_PIT_I",
          "SET RATE_PIT_D", "SET RATE_YAW_P"}},
        {"sensitivity selected, Advanced shown",
         [&] { dlg->ShowAdvancedPage(); Advanced().SelectTab(CAdvDlg::kSelfTestTab); }, none},
        {"voltage",
         [&] { ShowAdvancedTab(CAdvDlg::kVoltageTab); },
         {"SET FS_BATT_ENABLE", "SET FS_BATT_WARNING", "SET FS_BATT_VOLTAGE",
          "READ FS_BATT_VOLTAGE",
          "READ FS_BATT_WARNING"}},
        {"return home", [&] { ShowAdvancedTab(CAdvDlg::kReturnTab); },
         {"SET RTL_ALT", "READ RTL_ALT"}},
        {"return home selected, Basics shown", [&] { ShowBasicsTab(CBasicsDlg::kRcTab); }, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.show();
        EXPECT_EQ(Names(DownLoad()), c.sent);
    }
}

TEST_F(SettingsDownLoad, ReportedNaNInfinityAndHugeValuesShowDefinedTextsAndAreNeverWritten) {
    sim->UpdateVehicle([](SimVehicleState& v) { v.batteryVolts = 12.0; });
    Open();
    const char* const parameters[] = {
        "FRAME",          "SHAPE",          "RATE_RLL_D",      "RATE_PIT_D",
        "RATE_YAW_P",     "BATT_VOLT_MULT", "FS_BATT_ENABLE",  "FS_BATT_WARNING",
        "FS_BATT_VOLTAGE", "RTL_ALT",       "MOT_SPIN_ARMED",  "SERIAL2_PROTOCOL"};
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float value;
        const char* rtlShown;
        const char* levelShown;
        const char* pitchShown;
        bool landing;
        // Frames the three pages' writes send: a page whose edits show no number (nan, inf,
        // an altitude beyond the range) refuses to write. The roll edit keeps "nan" from the
        // first case, as a roll above 30 is not shown, so the gains are never written.
        std::size_t writes;
    };
    const Case cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "0", "nan", "nan", false, 2},
        {"+Inf", inf, "2147483647", "inf", "inf", true, 0},
        {"-Inf", -inf, "-2147483648", "-inf", "-inf", true, 0},
        // The levels are numbers: written, and the divider calibrated from the measured 12 V.
        {"1e30", 1e30f, "2147483647", "1000000015047466219876688855040.00",
         "1000000015047466219876688855040000.00", true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_test::ScriptedMessageBoxes boxes;  // an altitude beyond the range is refused in a box
        ShowBasicsTab(CBasicsDlg::kSensitivityTab);
        for (const char* name : parameters) ASSERT_TRUE(sim->AnnounceParameterValue(name, c.value));
        Settle();
        EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kAltitudeEdit), c.rtlShown);
        EXPECT_EQ(Voltage().GetDlgItemText(CVoltageDlg::kLevel1Edit), c.levelShown);
        EXPECT_EQ(Voltage().GetDlgItemText(CVoltageDlg::kLevel2Edit), c.levelShown);
        EXPECT_EQ(Sens().GetDlgItemText(CSensetiveDlg::kPitchEdit), c.pitchShown);
        EXPECT_EQ(Voltage().m_nLowVoltageAction, c.landing ? 1 : 0);

        // Everything written from these displays is a finite number.
        Voltage().SetDlgItemText(CVoltageDlg::kMeasuredEdit, "12");
        std::vector<SentFrame> sent = DownLoad();
        ShowAdvancedTab(CAdvDlg::kVoltageTab);
        const std::vector<SentFrame> voltage = DownLoad();
        sent.insert(sent.end(), voltage.begin(), voltage.end());
        ShowAdvancedTab(CAdvDlg::kReturnTab);
        const std::vector<SentFrame> rtl = DownLoad();
        sent.insert(sent.end(), rtl.begin(), rtl.end());
        ExpectOnlyFiniteValues(sent);
        EXPECT_EQ(sent.size(), c.writes);

        // Put the controller's parameters back to plain values for the next case.
        for (const char* name : parameters) {
            const float value = *sim->Parameter(name);
            ASSERT_TRUE(sim->SetParameter(name, value == 0 ? 1.0f : value));
        }
        ASSERT_TRUE(sim->SetParameter("BATT_VOLT_MULT", 10.5f));
        Settle();
    }
}

TEST_F(SettingsDownLoad, AlarmLevelsThatAreNoVoltageAreRefusedAndTheEditsAreRefilled) {
    Open();
    ShowAdvancedTab(CAdvDlg::kVoltageTab);
    const std::string nines(300, '9');
    struct Case {
        std::string level1, level2;
        bool written;
        float w, u;  // written, when written
    };
    const Case cases[] = {
        {"1e40", "10.2", false, 0, 0},
        {"11", nines, false, 0, 0},  // too large for a float
        {"-1e39", "1e-50", false, 0, 0},
        {"abc", "9", false, 0, 0},
        {"11", "-5", false, 0, 0},
        {"", "9", false, 0, 0},
        {"10,5", std::string(300, 'x'), false, 0, 0},
        {"11.5", " 0 ", true, 11.5f, 0},
        {"11.5V", "10.4v", true, 11.5f, 10.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level1.substr(0, 8) + " " + c.level2.substr(0, 8));
        ASSERT_TRUE(sim->SetParameter("FS_BATT_WARNING", 10.5f));
        ASSERT_TRUE(sim->SetParameter("FS_BATT_VOLTAGE", 10.0f));
        Settle();
        Voltage().SetDlgItemText(CVoltageDlg::kLevel1Edit, c.level1);
        Voltage().SetDlgItemText(CVoltageDlg::kLevel2Edit, c.level2);
        writeBoxes.texts.clear();
        const std::vector<SentFrame> sent = DownLoad();
        EXPECT_EQ(writeBoxes.texts,
                  std::vector<std::string>{c.written ? texts::Text(texts::TextId::WrittenConfirmed)
                                                 : texts::Text(texts::TextId::AlarmLevelsRefused)});
        if (c.written) {
            ASSERT_EQ(Names(sent), (std::vector<std::string>{"SET FS_BATT_ENABLE",
                      "SET FS_BATT_WARNING",
                                                             "SET FS_BATT_VOLTAGE",
                                                                 "READ FS_BATT_VOLTAGE",
                                                             "READ FS_BATT_WARNING"}));
            EXPECT_EQ(sent[1].value, c.w);
            EXPECT_EQ(sent[2].value, c.u);
        } else {
            EXPECT_EQ(Names(sent), std::vector<std::string>{}) << "nothing, the action included";
            EXPECT_EQ(Voltage().GetDlgItemText(CVoltageDlg::kLevel1Edit), "10.50");
            EXPECT_EQ(Voltage().GetDlgItemText(CVoltageDlg::kLevel2Edit), "10.00");
            EXPECT_EQ(*sim->Parameter("FS_BATT_WARNING"), 10.5f);
        }
    }
}

// The pages whose writes have no result label of their own say in a box whether the controller
// took them.
TEST_F(SettingsDownLoad, SettingsPagesSayWhetherTheControllerConfirmedTheirWrites) {
    Open();
    struct Case {
        const char* page;
        std::function<void()> show;
        const char* unconfirmed;
    };
    const Case cases[] = {
        {"frame setup", [&] { ShowBasicsTab(CBasicsDlg::kFrameTab); }, "SHAPE, FRAME"},
        {"sensitivity", [&] { ShowBasicsTab(CBasicsDlg::kSensitivityTab); },
         "RATE_RLL_P, RATE_RLL_I, RATE_RLL_D, RATE_PIT_P, RATE_PIT_I, RATE_PIT_D, RATE_YAW_P"},
        {"voltage", [&] { ShowAdvancedTab(CAdvDlg::kVoltageTab); },
         "FS_BATT_ENABLE, FS_BATT_WARNING, FS_BATT_VOLTAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.show();
        writeBoxes.texts.clear();
        DownLoad();
        // Every answer to that write has been handled: none can confirm the next one late.
        Settle();
        sim->Faults().SetDropEveryNthAnswer(1);
        DownLoad();
        sim->Faults().Clear();
        EXPECT_EQ(writeBoxes.texts,
                  (std::vector<std::string>{
                      texts::Text(texts::TextId::WrittenConfirmed),
                      texts::Format(texts::TextId::UnconfirmedWrites, c.unconfirmed)}));
    }
    dlg->ToggleConnection();  // disconnect
    ASSERT_FALSE(dlg->m_bConnected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.show();
        writeBoxes.texts.clear();
        dlg->OnCommand(CAssistantDlg::kWriteButton);
        EXPECT_EQ(writeBoxes.texts, std::vector<std::string>{texts::Text(texts::TextId::NotConnectedNotWritten)});
    }
}

}  // namespace
