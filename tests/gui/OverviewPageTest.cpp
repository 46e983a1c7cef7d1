// The Overview page: its layout before any data, the requests its clicks send, and the values the
// main window writes into it as the simulated controller reports them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "FrameSetupDlg.h"
#include "GuiTestSupport.h"
#include "MavLinkBridge.h"
#include "MessageCatalogue.h"
#include "OverviewDlg.h"
#include "PortListDlg.h"
#include "RCSetupDlg.h"
#include "RequestSink.h"
#include "RtnDlg.h"
#include "SensetiveDlg.h"
#include "SimulatedControllerWindow.h"
#include "StandardControls.h"
#include "Texts.h"
#include "VoltageDlg.h"
#include "WindowMessages.h"

namespace {

using gui_test::WaitUntil;

// Follows the Overview page in both directions. Clicks leave the page as requests, which a
// recorder collects or the real main window answers by opening a task page. Values come in through
// the bridge: a notification makes the main window read the bridge, update its own mirror and
// write the page's text. The mirror and the text are checked apart, because some texts are written
// only while the page is shown. OverviewParameters does this on one thread by setting the bridge
// field before sending the message, while OverviewWithController uses a simulated controller and
// has to wait for its reports.
constexpr int kStickTrackbars[] = {COverviewDlg::kRollTrackbar, COverviewDlg::kPitchTrackbar,
                                   COverviewDlg::kThrottleTrackbar, COverviewDlg::kYawTrackbar};
constexpr int kStickValues[] = {COverviewDlg::kRollValue, COverviewDlg::kPitchValue,
    COverviewDlg::kThrottleValue,
                                 COverviewDlg::kYawValue};
// The values of the hidden groups, which the main window still writes.
constexpr int kHiddenValues[] = {
    COverviewDlg::kAirframeValue,         COverviewDlg::kReceiverValue,
    COverviewDlg::kRollGainValue,         COverviewDlg::kPitchGainValue,
    COverviewDlg::kYawGainValue,          COverviewDlg::kLowVoltageActionValue,
    COverviewDlg::kBatteryVoltageValue,   COverviewDlg::kLevel1Value,
    COverviewDlg::kLevel2Value,           COverviewDlg::kGpsAltitudeValue};

// The window is created but not put on screen: creation alone must give the page its texts, ranges
// and hidden controls.
TEST(OverviewPage, BeforeAnyData_ShowsNotAvailableWithTheTrackbarsAtTheLeftEnd) {
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    const COverviewDlg* page = dlg.m_pOverviewDlg;
    EXPECT_EQ(page->GetWindowRect().width, 850);
    EXPECT_EQ(page->GetWindowRect().height, 445);

    for (const int id : kStickTrackbars) {
        SCOPED_TRACE(id);
        const auto* trackbar = page->Item<ui::Trackbar>(id);
        ASSERT_NE(trackbar, nullptr);
        EXPECT_EQ(trackbar->GetPos(), 900);
        EXPECT_EQ(trackbar->GetRangeMin(), 900);
        EXPECT_EQ(trackbar->GetRangeMax(), 2100);
        // The trackbars only display a channel, so the user must not be able to move them.
        EXPECT_FALSE(trackbar->IsWindowEnabled());
    }
    // The values are read-only, not disabled: dark and readable, yet closed to the user.
    for (const int id : kStickValues) {
        EXPECT_TRUE(gui_test::Enabled(*page, id)) << id;
        EXPECT_TRUE(page->Item<ui::Edit>(id)->IsReadOnly()) << id;
    }
    // Visible and hidden values go into one list, since both must start with the same text.
    std::vector<int> notAvailable(std::begin(kStickValues), std::end(kStickValues));
    notAvailable.insert(notAvailable.end(),
                        {COverviewDlg::kReturnAltitudeValue, COverviewDlg::kPressureValue});
    notAvailable.insert(notAvailable.end(), std::begin(kHiddenValues), std::end(kHiddenValues));
    for (const int id : notAvailable) EXPECT_EQ(page->GetDlgItemText(id), std::string("N/A")) << id;

    // The hidden groups are laid out with their captions and stay hidden.
    for (int id = COverviewDlg::kAirframeGroup; id <= COverviewDlg::kRollGainCaption; ++id)
        EXPECT_FALSE(gui_test::Shown(*page, id)) << id;
    // The loops before and after this one walk id ranges, which works only while every id between
    // their ends belongs to a hidden control. A visible control numbered inside a range would fail
    // there. These ids are named one by one.
    for (const int id :
         {COverviewDlg::kPitchGainCaption, COverviewDlg::kYawGainCaption,
          COverviewDlg::kRollGainValue, COverviewDlg::kPitchGainValue, COverviewDlg::kYawGainValue,
          COverviewDlg::kGpsAltitudeCaption, COverviewDlg::kGpsAltitudeValue})
        EXPECT_FALSE(gui_test::Shown(*page, id)) << id;
    for (int id = COverviewDlg::kVoltageGroup; id <= COverviewDlg::kLevel2Value; ++id)
        EXPECT_FALSE(gui_test::Shown(*page, id)) << id;
    EXPECT_EQ(page->GetDlgItemText(COverviewDlg::kAirframeCaption),
              texts::Text(texts::TextId::AirframeCaption));
    EXPECT_EQ(page->GetDlgItemText(COverviewDlg::kLevel2Caption),
              texts::Text(texts::TextId::Level2VoltageCaption));
    for (const int id :
         {COverviewDlg::kBackgroundLabel, COverviewDlg::kBasicsHeading,
          COverviewDlg::kChannelsGroup, COverviewDlg::kChannelsTitle, COverviewDlg::kRollTrackbar,
          COverviewDlg::kYawValue, COverviewDlg::kAdvancedHeading, COverviewDlg::kReturnGroup,
          COverviewDlg::kReturnTitle, COverviewDlg::kReturnAltitudeCaption,
          COverviewDlg::kReturnAltitudeValue, COverviewDlg::kPressureCaption,
          COverviewDlg::kPressureValue})
        EXPECT_TRUE(gui_test::Shown(*page, id)) << id;

    struct Look {
        int id;
        int pixels, weight;
        bool underline;
        ui::Color colour;
    };
    // Headings, captions and values each have one look. Blue and underlined does not mean
    // clickable: the pressure value has that look too and sends no request.
    for (const Look look : {Look{COverviewDlg::kBasicsHeading, 15, 800, false, ui::kDarkRed},
                            Look{COverviewDlg::kAdvancedHeading, 15, 800, false, ui::kDarkRed},
                            Look{COverviewDlg::kChannelsTitle, 14, 800, false, ui::kOrangeBrown},
                            Look{COverviewDlg::kPressureCaption, 14, 800, false, ui::kOrangeBrown},
                            Look{COverviewDlg::kReturnAltitudeValue, 13, 700, true, ui::kBlue},
                            Look{COverviewDlg::kPressureValue, 13, 700, true, ui::kBlue}}) {
        SCOPED_TRACE(look.id);
        const auto* label = page->Item<CColorStaticST>(look.id);
        EXPECT_EQ(label->GetFont(), (ui::FontSpec{look.pixels, look.weight, look.underline}));
        EXPECT_EQ(label->GetTextColor(), look.colour);
        EXPECT_EQ(label->GetBkColor(), ui::kWhite);
    }
}

// A main window that only records the requests it receives.
class RequestRecorder : public ui::Dialog, public IRequestSink {
public:
    // The id alone tells the main window where to go, so both parameters must be zero. Ids are
    // kept in order of arrival, and comparing the whole vector also catches a request that is sent
    // twice or not expected.
    bool Send(unsigned id, std::uintptr_t wParam, std::intptr_t lParam) override {
        EXPECT_EQ(wParam, 0u);
        EXPECT_EQ(lParam, 0);
        received.push_back(id);
        return true;
    }
    std::vector<unsigned> received;
};

TEST(OverviewPage, ClicksOnTheValues_SendTheirRequestsToTheMainWindow) {
    RequestRecorder mainWindow;
    mainWindow.ResizeWindow(850, 600);
    // The recorder is passed twice because it is both the parent window and the request sink. It
    // is declared before the page and so destroyed after it, which keeps both pointers valid for
    // the page's whole life.
    COverviewDlg page(&mainWindow, &mainWindow);
    page.Create();
    page.ShowWindow(true);
    ASSERT_TRUE(gui_test::ShowOnScreen(mainWindow));

    // The one visible value that takes clicks, clicked as a user does; the others take none.
    for (const int id :
         {COverviewDlg::kReturnAltitudeValue, COverviewDlg::kReturnAltitudeCaption,
          COverviewDlg::kPressureValue, COverviewDlg::kRollValue, COverviewDlg::kBasicsHeading})
        page.Item<ui::Control>(id)->Click();
    // Five clicks must give one request. The caption next to the value, the pressure, a stick
    // value and the heading add nothing.
    EXPECT_EQ(mainWindow.received, std::vector<unsigned>{WM_REQ_GOTO_RETURN});

    struct Case {
        int id;
        unsigned request;
    };
    // These values are hidden, so their command is run directly instead of by a click. The three
    // gains share one request, and so do the four battery values.
    for (const Case c : {Case{COverviewDlg::kAirframeValue, WM_REQ_GOTO_FRAME},
                         Case{COverviewDlg::kReceiverValue, WM_REQ_GOTO_RC},
                         Case{COverviewDlg::kRollGainValue, WM_REQ_GOTO_SENSITIVITY},
                         Case{COverviewDlg::kPitchGainValue, WM_REQ_GOTO_SENSITIVITY},
                         Case{COverviewDlg::kYawGainValue, WM_REQ_GOTO_SENSITIVITY},
                         Case{COverviewDlg::kLowVoltageActionValue, WM_REQ_GOTO_VOLTAGE},
                         Case{COverviewDlg::kBatteryVoltageValue, WM_REQ_GOTO_VOLTAGE},
                         Case{COverviewDlg::kLevel1Value, WM_REQ_GOTO_VOLTAGE},
                         Case{COverviewDlg::kLevel2Value, WM_REQ_GOTO_VOLTAGE}}) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that the comparison sees only the request of this command.
        mainWindow.received.clear();
        EXPECT_TRUE(page.OnCommand(c.id));
        EXPECT_EQ(mainWindow.received, std::vector<unsigned>{c.request});
    }
    // Asks the command table without running a handler: the GPS altitude leads to no page.
    EXPECT_FALSE(page.RoutesCommand(COverviewDlg::kGpsAltitudeValue));
}

// Runs the same commands in the real main window, where each request must end with the right task
// page visible and the Overview hidden.
TEST(OverviewPage, ClicksWithoutAController_OpenTheTaskPageOfTheValue) {
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    // The start-up found no controller and offers the ports over the page: closed first.
    ASSERT_TRUE(gui_test::WaitForStartUpAttempt(dlg));
    ASSERT_TRUE(dlg.m_pPortListDlg->IsWindowVisible());
    dlg.m_pPortListDlg->Item<ui::Control>(CPortListDlg::kCloseButton)->Click();
    // The return altitude is clicked as a user does; the hidden values through their command.
    dlg.m_pOverviewDlg->Item<ui::Control>(COverviewDlg::kReturnAltitudeValue)->Click();
    EXPECT_TRUE(dlg.m_pAdvDlg->m_pRtnDlg->IsWindowVisible());
    EXPECT_FALSE(dlg.m_pOverviewDlg->IsWindowVisible());

    struct Case {
        int id;
        const ui::Dialog* page;  // visible afterwards
    };
    // The receiver comes first, when RC setup is still the selected Basics page, and again last,
    // after the sensitivity page has replaced it. The Advanced rows likewise switch between
    // voltage and return.
    const Case cases[] = {
        {COverviewDlg::kReceiverValue, dlg.m_pBasicsDlg->m_pRcDlg},
        {COverviewDlg::kLevel2Value, dlg.m_pAdvDlg->m_pVoltageDlg},
        {COverviewDlg::kRollGainValue, dlg.m_pBasicsDlg->m_pSensDlg},
        {COverviewDlg::kReturnAltitudeValue, dlg.m_pAdvDlg->m_pRtnDlg},
        {COverviewDlg::kLowVoltageActionValue, dlg.m_pAdvDlg->m_pVoltageDlg},
        {COverviewDlg::kYawGainValue, dlg.m_pBasicsDlg->m_pSensDlg},
        {COverviewDlg::kReceiverValue, dlg.m_pBasicsDlg->m_pRcDlg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The row before has hidden the Overview, so it is shown again to make the final check
        // mean something.
        dlg.ShowOverviewPage();
        ASSERT_TRUE(dlg.m_pOverviewDlg->OnCommand(c.id));
        EXPECT_TRUE(c.page->IsWindowVisible());
        EXPECT_FALSE(dlg.m_pOverviewDlg->IsWindowVisible());
    }
    // The frame type opens nothing.
    dlg.ShowOverviewPage();
    // The page does send WM_REQ_GOTO_FRAME for this value, as the recorder test shows. It is the
    // main window that stays where it is.
    dlg.m_pOverviewDlg->OnCommand(COverviewDlg::kAirframeValue);
    EXPECT_TRUE(dlg.m_pOverviewDlg->IsWindowVisible());
    EXPECT_FALSE(dlg.m_pBasicsDlg->m_pFrameDlg->IsWindowVisible());
}

// Parameter reports on the window thread, as the receive path leaves them in the bridge.
class OverviewParameters : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    }
    // Sets the bridge before sending, because the message carries no value. SendMessage returns
    // after the handler has run, so callers can read texts and mirrors at once, without waiting.
    void Report(unsigned notification, float value) {
        dlg.m_pBridge->m_ParamValue = CVariant(value);
        dlg.SendMessage(notification);
    }
    std::string Text(int id) const {
        return std::string(dlg.m_pOverviewDlg->GetDlgItemText(id));
    }

    CAssistantDlg dlg{gui_test::NoSerialPorts()};
};

// The name depends on shape and frame together, but a report changes only one of them. The other
// comes from its mirror, and a pair without an airframe leaves the old text in place.
TEST_F(OverviewParameters, FrameAndShape_NameTheAirframeOfThePair) {
    struct Case {
        unsigned notification;
        float value;
        const char* text;  // COverviewDlg::kAirframeValue afterwards
    };
    // The rows build on each other and must keep their order. Shape 3 meets frame 0 and gives
    // HexaPlus; frame 1 then gives HexaX. Shape 4 with frame 1 names nothing, so HexaX stays until
    // frame 0 makes the pair Y6Plus. In the same way, shape 5 keeps the Y6New text until frame 2
    // arrives.
    const Case cases[] = {
        {WM_FC_FRAME, 1, texts::Text(texts::TextId::QuadX)},  // SHAPE still at its initial 1
        {WM_FC_FRAME, 0, texts::Text(texts::TextId::QuadPlus)},
        {WM_FC_SHAPE, 3, texts::Text(texts::TextId::HexaPlus)},
        {WM_FC_FRAME, 1, texts::Text(texts::TextId::HexaX)},
        {WM_FC_SHAPE, 4, texts::Text(texts::TextId::HexaX)},  // (4, 1): no airframe
        {WM_FC_FRAME, 0, texts::Text(texts::TextId::Y6Plus)},
        {WM_FC_FRAME, 10, texts::Text(texts::TextId::Y6New)},
        {WM_FC_SHAPE, 5, texts::Text(texts::TextId::Y6New)},
        {WM_FC_FRAME, 2, texts::Text(texts::TextId::OctaV)},
        {WM_FC_FRAME, 1, texts::Text(texts::TextId::OctaX)},
        {WM_FC_FRAME, 0, texts::Text(texts::TextId::OctaPlus)},
        {WM_FC_SHAPE, 2, texts::Text(texts::TextId::OctaPlus)},
        {WM_FC_SHAPE, std::nanf(""), texts::Text(texts::TextId::OctaPlus)},  // NaN reads as 0
        {WM_FC_SHAPE, 1.9f, texts::Text(texts::TextId::QuadPlus)},  // truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MessageName(c.notification)) + " " + std::to_string(c.value));
        Report(c.notification, c.value);
        EXPECT_EQ(Text(COverviewDlg::kAirframeValue), std::string(c.text));
    }
    // The last shape, 1.9, was cut to 1, and the last frame reported was 0.
    EXPECT_EQ(dlg.m_nShape, 1);
    EXPECT_EQ(dlg.m_nFrame, 0);

    // While another page is shown the name is not refreshed; the mirrors are.
    dlg.ShowBasicsPage();
    Report(WM_FC_FRAME, 1);
    EXPECT_EQ(dlg.m_nFrame, 1);
    // The mirrors now hold shape 1 and frame 1, which would be QuadX, but the label still has the
    // name written while the page was shown.
    EXPECT_EQ(Text(COverviewDlg::kAirframeValue), texts::Text(texts::TextId::QuadPlus));
}

// Roll and pitch gains are shown times 1000, so 0.004 reads 4.00. The limit of 30 holds back the
// roll text only: pitch shows 35.00. Yaw has its own scale, with 0.3 shown as 5.00. Voltages are
// rounded to two decimals, which turns 9.996 into 10.00V.
TEST_F(OverviewParameters, Reports_WriteTheirTextsAndMirrors) {
    struct Case {
        unsigned notification;
        float value;
        int control;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The return altitude arrives in centimetres and is shown in whole metres, cut toward zero:
    // 1550 gives 15, 99 gives 0 and -150 gives -1, where rounding down would give -2. The limit to
    // int32 comes after the division: 1e30 / 100 is still too large and reads 2147483647, whereas
    // limiting first would leave 21474836.
    const Case cases[] = {
        {WM_FC_RATE_RLL_D, 0.004f, COverviewDlg::kRollGainValue, "4.00"},
        // 35 is above 30: kept, not shown.
        {WM_FC_RATE_RLL_D, 0.035f, COverviewDlg::kRollGainValue, "4.00"},
        {WM_FC_RATE_PIT_D, 0.035f, COverviewDlg::kPitchGainValue, "35.00"},
        {WM_FC_RATE_YAW_P, 0.3f, COverviewDlg::kYawGainValue, "5.00"},
        {WM_FC_FS_BATT_ENABLE, 1, COverviewDlg::kLowVoltageActionValue,
         texts::Text(texts::TextId::LandAction)},
        {WM_FC_FS_BATT_ENABLE, 0, COverviewDlg::kLowVoltageActionValue,
         texts::Text(texts::TextId::LightAlarmAction)},
        {WM_FC_FS_BATT_ENABLE, nan, COverviewDlg::kLowVoltageActionValue,
         texts::Text(texts::TextId::LightAlarmAction)},
        {WM_FC_FS_BATT_WARNING, 10.5f, COverviewDlg::kLevel1Value, "10.50V"},
        {WM_FC_FS_BATT_VOLTAGE, 9.996f, COverviewDlg::kLevel2Value, "10.00V"},
        {WM_FC_RTL_ALT, 1550, COverviewDlg::kReturnAltitudeValue, "15M"},
        {WM_FC_RTL_ALT, 99, COverviewDlg::kReturnAltitudeValue, "0M"},
        {WM_FC_RTL_ALT, 999, COverviewDlg::kReturnAltitudeValue, "9M"},
        {WM_FC_RTL_ALT, -150, COverviewDlg::kReturnAltitudeValue, "-1M"},
        {WM_FC_RTL_ALT, 1e30f, COverviewDlg::kReturnAltitudeValue, "2147483647M"},
        {WM_FC_RTL_ALT, nan, COverviewDlg::kReturnAltitudeValue, "0M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MessageName(c.notification)) + " " + std::to_string(c.value));
        Report(c.notification, c.value);
        EXPECT_EQ(Text(c.control), std::string(c.text));
    }
    // The mirror holds the 35 that the roll label did not show. The tolerance is needed because
    // 0.035 has no exact float value.
    EXPECT_NEAR(dlg.m_dRollSens, 35.0, 1e-4);
    EXPECT_NEAR(dlg.m_dPitchSens, 35.0, 1e-4);
    EXPECT_NEAR(dlg.m_dYawSens, 5.0, 1e-6);
    EXPECT_EQ(dlg.m_nFsBattEnable, 0);
    EXPECT_NEAR(dlg.m_dFsBattWarning, 10.5, 1e-6);
    // The last altitude report was the NaN, which counts as 0.
    EXPECT_EQ(dlg.m_nRtlAltMetres, 0);

    // Low-battery action, alarm levels and return altitude are written while the page is hidden;
    // the sensitivities are not.
    dlg.ShowAdvancedPage();
    Report(WM_FC_RTL_ALT, 2000);
    // 2 selects landing just as 1 does. The label read the light alarm before, so the new text
    // proves that it was written while the page was hidden.
    Report(WM_FC_FS_BATT_ENABLE, 2);
    Report(WM_FC_FS_BATT_WARNING, 11);
    Report(WM_FC_RATE_PIT_D, 0.001f);
    EXPECT_EQ(Text(COverviewDlg::kReturnAltitudeValue), std::string("20M"));
    EXPECT_EQ(Text(COverviewDlg::kLowVoltageActionValue), texts::Text(texts::TextId::LandAction));
    EXPECT_EQ(Text(COverviewDlg::kLevel1Value), std::string("11.00V"));
    // The label keeps the 35.00 from before the switch, while the mirror follows the new report:
    // 0.001 * 1000 = 1.
    EXPECT_EQ(Text(COverviewDlg::kPitchGainValue), std::string("35.00"));
    EXPECT_NEAR(dlg.m_dPitchSens, 1.0, 1e-4);
}

TEST_F(OverviewParameters, PressureAndGpsAltitude_ShownAsReportedInMetresOnlyWhileThePageIsShown) {
    // The pressure as the controller reports it (hectopascals), with no conversion.
    dlg.m_pBridge->m_PressAbs = 1011.8f;
    dlg.m_pBridge->m_GpsAlt = 12340.0f;  // millimetres
    dlg.SendMessage(WM_FC_SCALED_PRESSURE);
    dlg.SendMessage(WM_FC_GPS_RAW);
    EXPECT_EQ(Text(COverviewDlg::kPressureValue), std::string("1011.800"));
    // 12340 mm / 1000 = 12.34 m, shown with two decimals; the pressure gets three.
    EXPECT_EQ(Text(COverviewDlg::kGpsAltitudeValue), std::string("12.34"));

    dlg.ShowAdvancedPage();
    // Both new values differ from the old ones, so a text written to the hidden page would be
    // noticed.
    dlg.m_pBridge->m_PressAbs = 990.5f;
    dlg.m_pBridge->m_GpsAlt = -500.0f;
    dlg.SendMessage(WM_FC_SCALED_PRESSURE);
    dlg.SendMessage(WM_FC_GPS_RAW);
    EXPECT_EQ(Text(COverviewDlg::kPressureValue), std::string("1011.800"));
    EXPECT_EQ(Text(COverviewDlg::kGpsAltitudeValue), std::string("12.34"));
}

TEST_F(OverviewParameters, ReceiverType_NamedWhileShownMarkedAlways_AnUnknownOneOnlyMirrored) {
    const CRCSetupDlg* rcPage = dlg.m_pBasicsDlg->m_pRcDlg;
    // Collects the receiver buttons that are drawn white on black, the look of the marked one.
    // Returning a list lets the test demand exactly one mark, not just the right one among
    // several.
    const auto marked = [&] {
        std::vector<int> ids;
        for (const int id :
             {CRCSetupDlg::kPpmButton, CRCSetupDlg::kPwmButton, CRCSetupDlg::kSbusButton}) {
            const auto* button = rcPage->Item<CButtonST>(id);
            if (button->RestBackground() == ui::kBlack && button->RestText() == ui::kWhite) ids.push_back(id);
        }
        return ids;
    };
    struct Case {
        bool overviewShown;
        float value;
        const char* text;  // COverviewDlg::kReceiverValue afterwards
        int markedButton;  // the one marked afterwards
    };
    // The rows carry their state on. Types 1, 2 and 3 have a button: PWM, PPM and S-BUS. 4 and 0
    // lie just outside that range on either side, so the text and the mark of type 3 must survive
    // both. In the last two rows the mark moves while the text stays.
    const Case cases[] = {
        {true, 1, "PWM", CRCSetupDlg::kPwmButton},
        {true, 3, "S-BUS", CRCSetupDlg::kSbusButton},
        {true, 4, "S-BUS", CRCSetupDlg::kSbusButton},  // off the table: mirrored only
        {true, 0, "S-BUS", CRCSetupDlg::kSbusButton},
        {false, 2, "S-BUS", CRCSetupDlg::kPpmButton},  // the text waits for the page
        {false, 1, "S-BUS", CRCSetupDlg::kPwmButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.overviewShown ? " shown" : " hidden"));
        // The page is switched before the report, because what counts is whether the Overview is
        // visible when the report is handled.
        if (c.overviewShown)
            dlg.ShowOverviewPage();
        else
            dlg.ShowBasicsPage();
        Report(WM_FC_RC_TYPE, c.value);
        // Holds for 4 and 0 as well: an unknown type is still mirrored.
        EXPECT_EQ(dlg.m_nRcType, static_cast<int>(c.value));
        EXPECT_EQ(Text(COverviewDlg::kReceiverValue), std::string(c.text));
        EXPECT_EQ(marked(), std::vector<int>{c.markedButton});
    }
}

// Adds nothing to its base and only gives these tests a suite name of their own. The window, the
// simulator and the stick helpers come from SimulatedControllerWindow.
class OverviewWithController : public gui_test::SimulatedControllerWindow {};

// The settings are read without waiting, so the fixture must have taken in the whole burst before
// the test body starts. Streamed values may come later and are waited for.
TEST_F(OverviewWithController, Connected_ShowsTheControllersSticksAltitudesAndSettings) {
    // The simulator's factory settings, reported in the connection burst.
    EXPECT_EQ(Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue), std::string("15M"));
    const struct {
        int id;
        const char* text;
    } settings[] = {
        {COverviewDlg::kAirframeValue, texts::Text(texts::TextId::QuadX)},
        {COverviewDlg::kReceiverValue, "PPM"},
        {COverviewDlg::kRollGainValue, "4.00"},
        {COverviewDlg::kPitchGainValue, "4.00"},
        {COverviewDlg::kYawGainValue, "3.33"},
        {COverviewDlg::kLowVoltageActionValue, texts::Text(texts::TextId::LightAlarmAction)},
        {COverviewDlg::kLevel1Value, "10.50V"},
        {COverviewDlg::kLevel2Value, "10.00V"}};
    for (const auto& setting : settings)
        EXPECT_EQ(Overview()->GetDlgItemText(setting.id), std::string(setting.text)) << setting.id;
    // Streamed: pressure as reported, battery voltage and GPS altitude in metres.
    EXPECT_TRUE(WaitUntil([&] {
        return Overview()->GetDlgItemText(COverviewDlg::kPressureValue) != std::string("N/A");
    }));
    // Digits, a point and three decimals.
    const std::string pressure = Overview()->GetDlgItemText(COverviewDlg::kPressureValue);
    const std::size_t point = pressure.find('.');
    // For a text such as 1011.800 the point is at index 4 and the size is 8, so point + 4 means
    // exactly three decimals.
    EXPECT_TRUE(point != std::string::npos && point > 0 && pressure.size() == point + 4 &&
                pressure.find_first_not_of("0123456789.") == std::string::npos)
        << pressure;
    EXPECT_TRUE(WaitUntil([&] {
        return Overview()->GetDlgItemText(COverviewDlg::kGpsAltitudeValue) == std::string("12.00");
    }));
    EXPECT_TRUE(WaitUntil([&] {
        // The closing V is enough to tell a voltage from N/A without fixing the simulator's value.
        return Overview()->GetDlgItemText(COverviewDlg::kBatteryVoltageValue).ends_with('V');
    }));

    struct Stick {
        int channel;
        std::uint16_t us;
        int position;
    };
    // The trackbar runs from 900 to 2100: 2500 is held at the upper end and 0 at the lower, while
    // 1234 and 1999 lie inside and pass unchanged.
    for (const Stick s : {Stick{1, 2500, 2100}, Stick{2, 0, 900}, Stick{3, 1234, 1234},
                          Stick{4, 1999, 1999}}) {
        SCOPED_TRACE(s.channel);
        ASSERT_TRUE(MoveStick(s.channel, s.us));
        // Channels count from 1 in the order roll, pitch, throttle, yaw, which must also be the
        // order of kStickTrackbars.
        EXPECT_EQ(Overview()->Item<ui::Trackbar>(kStickTrackbars[s.channel - 1])->GetPos(),
                  s.position);
    }

    // The label already reads 15M from the factory settings, so 99 is the value that must change
    // it: less than a full metre gives 0M.
    for (const auto& [centimetres, text] : {std::pair{1550.f, "15M"}, std::pair{99.f, "0M"}}) {
        ASSERT_TRUE(sim.SetParameter("RTL_ALT", centimetres));
        EXPECT_TRUE(WaitUntil([&] {
            return Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue) == std::string(text);
        }))
            << text;
    }
}

// The two kinds of value behave differently while the page is hidden: stick positions stay as they
// were, but the return altitude is still written.
TEST_F(OverviewWithController, WhileBasicsIsShown_KeepsItsSticksAndFollowsTheReturnAltitude) {
    // Gives the Overview a known stick value before it is hidden, so that a later change would
    // show.
    ASSERT_TRUE(MoveStick(1, 1700));
    dlg->ShowBasicsPage();
    ASSERT_TRUE(MoveStick(1, 1100));  // shown on the RC setup page
    EXPECT_EQ(Overview()->GetDlgItemText(COverviewDlg::kRollValue), std::string("1700"));
    EXPECT_EQ(Overview()->Item<ui::Trackbar>(COverviewDlg::kRollTrackbar)->GetPos(), 1700);

    ASSERT_TRUE(sim.SetParameter("RTL_ALT", 4200));
    EXPECT_TRUE(WaitUntil([&] {
        return Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue) == std::string("42M");
    }));

    // Back on screen, the page must catch up with the 1100 sent while it was hidden, without
    // another move of the stick.
    dlg->ShowOverviewPage();
    EXPECT_TRUE(WaitForShown(1, 1100));
}

}  // namespace
