// The RC setup page with the main window: its layout at start, the channels and indicators as
// the simulated controller's transmitter moves, the receiver type, and the stick calibration
// dialogue with the parameters the simulator stored.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "GuiTestSupport.h"
#include "MessageCatalogue.h"
#include "RCSetupDlg.h"
#include "SimulatedControllerWindow.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

using gui_test::RecordedParamSet;
using gui_test::WaitUntil;

// Limits and trims are expected with this type, while RC_TYPE is expected with the integer one.
// ParamSets comparisons include the type, so a right value sent with the wrong type still fails.
constexpr std::uint8_t kFloat = 9;  // MAV_PARAM_TYPE_REAL32
constexpr std::uint8_t kInt32 = 6;  // MAV_PARAM_TYPE_INT32

// The window's texts, taken as a case runs: in the language its run speaks.
std::string StartBox() { return texts::Text(texts::TextId::RcMoveSticks); }
std::string CentreBox() { return texts::Text(texts::TextId::RcCentreSticks); }
// The range failure's first line, before the stick it names.
std::string FailedBox() {
    // The text is copied into a string and cut at its first line break. If a translation had no
    // line break, find would return npos and substr would keep the whole text.
    const std::string text = texts::Text(texts::TextId::RcRangeFailed);
    return text.substr(0, text.find('\n'));
}
std::string SummaryHeader() {
    return std::string(texts::Text(texts::TextId::RcSummaryHeader)) + "\n";
}
/// The summary's row of a channel that did not move, with its line's end.
std::string UnmovedRow(int channel) {
    return texts::Format(texts::TextId::RcSummaryUnmoved, channel) + "\n";
}
std::string SucceededBox() { return texts::Text(texts::TextId::RcCalibrated); }
// The result label takes this colour once each written value has been echoed, whether in time or
// later. It takes the other colour while at least one echo is outstanding.
constexpr ui::Color kConfirmedColour = ui::Color(0, 128, 0);
constexpr ui::Color kUnconfirmedColour = ui::Color(204, 102, 0);

// Black with white text is the marked look, powder blue with black text the unmarked one. The two
// helpers are not negations of each other: a label in some third colouring fails both, so a
// half-applied change of colours is caught as well.
bool IsChosen(const CColorStaticST* label) {
    return label->GetBkColor() == ui::kBlack && label->GetTextColor() == ui::kWhite;
}
bool IsUnchosen(const CColorStaticST* label) {
    return label->GetBkColor() == ui::kPowderBlue && label->GetTextColor() == ui::kBlack;
}

// Runs without serial ports and without the simulator, so what it finds is the state that Create
// alone leaves behind. The loops go over control ids and name the id in a failure, because one
// assertion serves many controls.
TEST(RcPage, AfterStart_ShowsEveryChannelAtRestAndKeepsTheHiddenGroupsHidden) {
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    CRCSetupDlg* page = dlg.m_pBasicsDlg->m_pRcDlg;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWindowRect(), (ui::Rect{10, 45, 830, 390}));

    for (const int id :
         {CRCSetupDlg::kRollTrackbar, CRCSetupDlg::kPitchTrackbar, CRCSetupDlg::kThrottleTrackbar,
          CRCSetupDlg::kYawTrackbar, CRCSetupDlg::kModeTrackbar, CRCSetupDlg::kReturnSwitchTrackbar,
          CRCSetupDlg::kFeelTrackbar}) {
        SCOPED_TRACE(id);
        const auto* trackbar = page->Item<ui::Trackbar>(id);
        ASSERT_NE(trackbar, nullptr);
        // The range is wider than the usual 1000 to 2000 of a transmitter. A trackbar at rest sits
        // on its lower end, 900, which therefore means no report yet and not a measured value.
        EXPECT_EQ(trackbar->GetRangeMin(), 900);
        EXPECT_EQ(trackbar->GetRangeMax(), 2100);
        EXPECT_EQ(trackbar->GetPos(), 900);
        EXPECT_FALSE(trackbar->IsWindowEnabled());
    }
    for (const int id :
         {CRCSetupDlg::kRollValue, CRCSetupDlg::kPitchValue, CRCSetupDlg::kThrottleValue,
          CRCSetupDlg::kYawValue, CRCSetupDlg::kModeValue, CRCSetupDlg::kReturnSwitchValue,
          CRCSetupDlg::kFeelValue}) {
        SCOPED_TRACE(id);
        // The control's type is checked before IsReadOnly is called on it, since the lookup by
        // type would give null for a missing or different control and the call below would crash
        // the run.
        ASSERT_NE(page->Item<ui::Edit>(id), nullptr);
        EXPECT_EQ(page->GetDlgItemText(id), std::string("N/A"));
        EXPECT_TRUE(page->Item<ui::Edit>(id)->IsReadOnly()) << "readable, yet closed to the user";
        EXPECT_TRUE(gui_test::Enabled(*page, id));
    }
    // Being hidden does not mean being absent: the feel trackbar and its value field passed the
    // checks above, so they exist and hold their rest values. Moving an id from this list to the
    // next one changes what the user sees at start.
    for (const int id :
         {CRCSetupDlg::kReceiverTypeGroup, CRCSetupDlg::kReceiverTypeTitle, CRCSetupDlg::kPpmButton,
          CRCSetupDlg::kPwmButton, CRCSetupDlg::kSbusButton, CRCSetupDlg::kFeelGroup,
          CRCSetupDlg::kFeelTitle, CRCSetupDlg::kFeelLowLabel, CRCSetupDlg::kFeelHighLabel,
          CRCSetupDlg::kFeelTrackbar, CRCSetupDlg::kFeelValue, CRCSetupDlg::kReadButton})
        EXPECT_FALSE(gui_test::Shown(*page, id)) << id;
    for (const int id :
         {CRCSetupDlg::kExplanationPicture, CRCSetupDlg::kReturnSwitchGroup,
          CRCSetupDlg::kReturnSwitchTitle, CRCSetupDlg::kReturnOffLabel,
          CRCSetupDlg::kReturnOnLabel, CRCSetupDlg::kReturnSwitchTrackbar,
          CRCSetupDlg::kReturnSwitchValue, CRCSetupDlg::kSticksGroup, CRCSetupDlg::kSticksTitle,
          CRCSetupDlg::kModeGroup, CRCSetupDlg::kModeTitle, CRCSetupDlg::kModeStabilizeLabel,
          CRCSetupDlg::kModeGpsLabel, CRCSetupDlg::kModeTrackbar, CRCSetupDlg::kModeValue,
          CRCSetupDlg::kCalibrationButton})
        EXPECT_TRUE(gui_test::Shown(*page, id)) << id;

    // The failsafe text stands twice because two separate zones, one on each side of headless,
    // carry the same name. The order is that of the labels from left to right.
    const std::vector<std::string> modes = {
        texts::Text(texts::TextId::ModeStabilize), texts::Text(texts::TextId::ModeFailsafe),
        texts::Text(texts::TextId::ModeHeadless), texts::Text(texts::TextId::ModeFailsafe), "GPS"};
    for (int i = 0; i < 5; ++i) {
        // The five label ids must be consecutive and in the order of the zones, because the label
        // is found by adding i to the first id. Inserting another id between them would make this
        // loop look at the wrong controls.
        const auto* label = page->Item<CColorStaticST>(CRCSetupDlg::kModeStabilizeLabel + i);
        EXPECT_EQ(label->GetWindowText(), modes[i]);
        EXPECT_TRUE(IsUnchosen(label)) << CRCSetupDlg::kModeStabilizeLabel + i;
        // Labels are 50 wide and 51 apart, which leaves a gap of one. The last one, with i at 4,
        // starts at 265 + 204 = 469.
        EXPECT_EQ(label->GetWindowRect(), (ui::Rect{265 + 51 * i, 325, 50, 20}));
    }
    EXPECT_EQ(page->Item<ui::Picture>(CRCSetupDlg::kExplanationPicture)->GetBitmapId(), 167u);
    EXPECT_EQ(page->GetDlgItem(CRCSetupDlg::kSticksTitle)->GetFont(), (ui::FontSpec{14, 800}));
    EXPECT_EQ(page->Item<CColorStaticST>(CRCSetupDlg::kSticksTitle)->GetTextColor(),
              ui::kOrangeBrown);
    EXPECT_EQ(page->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcCalibrate));

    EXPECT_FALSE(page->m_bCapture);
    // The minimum and maximum both start at the centre and move outwards from there. A channel
    // that does not move thus ends with 1500 for both, which the calibration tests below build on.
    const std::array<std::int32_t, 8> centred{1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
    EXPECT_EQ(page->m_nChanMin, centred);
    EXPECT_EQ(page->m_nChanMax, centred);
    EXPECT_EQ(page->m_nChanCur, centred) << "a channel never reported reads as centred";
}

// Adds the RC page to the simulated controller window. A typical calibration test clicks once to
// start, moves the sticks through the simulator, notes the recorder's total, clicks again to
// finish, and then compares the boxes shown and the parameters the simulator received.
class RcPageWithController : public gui_test::SimulatedControllerWindow {
protected:
    void SetUp() override {
        SimulatedControllerWindow::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one would
        // carry on and use a window that may not be set up. The check has to come before the first
        // use of dlg.
        if (HasFatalFailure()) return;
        dlg->ShowBasicsPage();
        ASSERT_TRUE(RcPage()->IsWindowVisible());
    }

    CColorStaticST* Label(int id) const { return RcPage()->Item<CColorStaticST>(id); }

    // One button does both jobs: with no recording running a click starts one, and during a
    // recording it finishes it. Tests must therefore keep clicks paired. The finishing click
    // returns after its message boxes have been answered, which is why the tests can look at the
    // box texts straight away.
    void ClickCalibrate() {
        RcPage()->Item<ui::Control>(CRCSetupDlg::kCalibrationButton)->Click();
    }

    /// Moves the first count sticks (roll, pitch, throttle, yaw) together to us and waits until
    /// the page shows it.
    bool MoveSticks(std::uint16_t us, int count = 4) {
        // The channels are all set before the first wait, so the sticks travel together instead of
        // one after the other. With a count of 3, yaw is left where it was.
        for (int channel = 1; channel <= count; ++channel) sim.SetChannel(channel, us);
        for (int channel = 1; channel <= count; ++channel)
            if (!WaitForShown(channel, us)) return false;
        return true;
    }
    /// Takes the four sticks to both ends and back to the centre.
    bool SwingSticks() { return MoveSticks(1000) && MoveSticks(2000) && MoveSticks(1500); }

    /// The writes of a calibration in their order: the twenty of the sweep, with the trims of
    /// channels 1..4 left out where skipped is set, and channels 5..8 left out (their limits
    /// kept) where kept is set.
    static std::vector<RecordedParamSet> Writes(const std::array<int, 8>& min, const std::array<int,
                                                8>& max,
                                                const std::array<int, 4>& trim,
                                                std::array<bool, 4> skipped = {},
                                                std::array<bool, 8> kept = {}) {
        // A full list has 8 minimums, 8 maximums and 4 trims, twenty in all. Keeping channels 5 to
        // 8 leaves twelve, and skipping one trim on top of that leaves eleven.
        std::vector<RecordedParamSet> writes;
        for (int i = 0; i < 8; ++i) {
            // For a kept channel the entries in min and max are not read, so callers may put any
            // number there.
            if (kept[i]) continue;
            // The arrays count from 0 and the parameter names from 1, so index 0 gives RC1_MIN,
            // RC1_MAX and RC1_TRIM. The three stay together per channel, and the comparison
            // depends on that order.
            const std::string rc = "RC" + std::to_string(i + 1);
            writes.push_back({rc + "_MIN", float(min[i]), kFloat});
            writes.push_back({rc + "_MAX", float(max[i]), kFloat});
            if (i < 4 && !skipped[i]) writes.push_back({rc + "_TRIM", float(trim[i]), kFloat});
        }
        return writes;
    }

    /// Every write arrived and the simulator stored each value.
    void ExpectWritten(std::uint64_t from, const std::vector<RecordedParamSet>& writes) {
        // The writes reach the simulator some time after the click, so the count is awaited before
        // the lists are compared. The caller must take from just before the finishing click,
        // otherwise earlier traffic would be counted or writes missed. A failure here leaves this
        // helper but not the test that called it.
        ASSERT_TRUE(WaitForRecorded(from + writes.size()));
        EXPECT_EQ(ParamSets(from), writes);
        // The recorded list shows what was sent, and this loop shows that the simulator took it
        // over. A parameter the simulator does not know yields no value and fails the comparison.
        for (const RecordedParamSet& write : writes)
            EXPECT_EQ(sim.Parameter(write.name), write.value) << write.name;
    }
};

TEST_F(RcPageWithController, ModeAndSwitchChannels_MarkTheLabelOfTheirZone) {
    struct Case {
        int channel;
        std::uint16_t us;
        int chosen;
        std::vector<int> others;
    };
    const std::vector<int> modes = {
        CRCSetupDlg::kModeStabilizeLabel, CRCSetupDlg::kModeFailsafeLowLabel,
        CRCSetupDlg::kModeHeadlessLabel, CRCSetupDlg::kModeFailsafeHighLabel,
        CRCSetupDlg::kModeGpsLabel};
    // Builds the four mode labels that must be unmarked when the given one is marked, so each case
    // also proves that the previous case's mark has been taken away.
    const auto othersThan = [&](int chosen) {
        std::vector<int> others;
        for (const int id : modes)
            if (id != chosen) others.push_back(id);
        return others;
    };
    // Each mode zone includes its upper bound: 1200 is still stabilize and 1201 is the first
    // failsafe value, with the same step at 1400, 1600 and 1800. Channels 7 and 8 have one border,
    // where 1500 is still the low side and 1501 the high side. Channel 7 then goes back to 1000 to
    // show that the mark can return.
    const Case cases[] = {
        {5, 1000, CRCSetupDlg::kModeStabilizeLabel, othersThan(CRCSetupDlg::kModeStabilizeLabel)},
        {5, 1200, CRCSetupDlg::kModeStabilizeLabel, othersThan(CRCSetupDlg::kModeStabilizeLabel)},
        {5, 1201, CRCSetupDlg::kModeFailsafeLowLabel,
         othersThan(CRCSetupDlg::kModeFailsafeLowLabel)},
        {5, 1400, CRCSetupDlg::kModeFailsafeLowLabel,
         othersThan(CRCSetupDlg::kModeFailsafeLowLabel)},
        {5, 1401, CRCSetupDlg::kModeHeadlessLabel, othersThan(CRCSetupDlg::kModeHeadlessLabel)},
        {5, 1600, CRCSetupDlg::kModeHeadlessLabel, othersThan(CRCSetupDlg::kModeHeadlessLabel)},
        {5, 1601, CRCSetupDlg::kModeFailsafeHighLabel,
         othersThan(CRCSetupDlg::kModeFailsafeHighLabel)},
        {5, 1800, CRCSetupDlg::kModeFailsafeHighLabel,
         othersThan(CRCSetupDlg::kModeFailsafeHighLabel)},
        {5, 1801, CRCSetupDlg::kModeGpsLabel, othersThan(CRCSetupDlg::kModeGpsLabel)},
        {5, 2100, CRCSetupDlg::kModeGpsLabel, othersThan(CRCSetupDlg::kModeGpsLabel)},
        {7, 1500, CRCSetupDlg::kReturnOffLabel, {CRCSetupDlg::kReturnOnLabel}},
        {7, 1501, CRCSetupDlg::kReturnOnLabel, {CRCSetupDlg::kReturnOffLabel}},
        {7, 1000, CRCSetupDlg::kReturnOffLabel, {CRCSetupDlg::kReturnOnLabel}},
        {8, 1500, CRCSetupDlg::kFeelLowLabel, {CRCSetupDlg::kFeelHighLabel}},
        {8, 1501, CRCSetupDlg::kFeelHighLabel, {CRCSetupDlg::kFeelLowLabel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("channel " + std::to_string(c.channel) + " at " + std::to_string(c.us));
        ASSERT_TRUE(MoveStick(c.channel, c.us));
        EXPECT_TRUE(IsChosen(Label(c.chosen))) << c.chosen;
        for (const int other : c.others) EXPECT_TRUE(IsUnchosen(Label(other))) << other;
        if (c.channel == 5) {
            // The flag has a single border at the end of the first zone, so it is false at 1200
            // and true from 1201 up to the GPS zone. It does not tell the higher zones apart.
            EXPECT_EQ(dlg->m_bModeChannelHigh, c.us > 1200);
        }
    }
    // The trackbars follow, clamped to their range, while the fields show the number.
    ASSERT_TRUE(MoveStick(7, 2300));
    // The trackbar ends at 2100, so a report of 2300 leaves it at its upper end. The yaw value of
    // 1234 below lies inside the range and is taken over unchanged.
    EXPECT_EQ(RcPage()->Item<ui::Trackbar>(CRCSetupDlg::kReturnSwitchTrackbar)->GetPos(), 2100);
    ASSERT_TRUE(MoveStick(4, 1234));
    EXPECT_EQ(RcPage()->Item<ui::Trackbar>(CRCSetupDlg::kYawTrackbar)->GetPos(), 1234);
}

TEST_F(RcPageWithController, ReceiverType_TheReportedOneIsMarkedAndAChoiceIsWrittenAsAnInteger) {
    // The simulator's receiver is PPM.
    const auto isMarked = [&](int id) {
        const auto* button = RcPage()->Item<CButtonST>(id);
        return button->RestBackground() == ui::kBlack && button->RestText() == ui::kWhite;
    };
    // Demands that the given button is marked and the two others are not, so two marks at once
    // count as a failure just as no mark does.
    const auto onlyMarked = [&](int id) {
        for (const int other :
             {CRCSetupDlg::kPpmButton, CRCSetupDlg::kPwmButton, CRCSetupDlg::kSbusButton})
            if (isMarked(other) != (other == id)) return false;
        return true;
    };
    EXPECT_TRUE(onlyMarked(CRCSetupDlg::kPpmButton));
    EXPECT_EQ(dlg->m_nRcType, 2);
    EXPECT_EQ(Overview()->GetDlgItemText(COverviewDlg::kReceiverValue), std::string("PPM"));

    struct Case {
        int button;
        int rcType;
        const char* text;
    };
    // The run starts at PPM and each choice differs from the one before, so every round has a mark
    // to move. It ends on PPM again, which the check after the loop relies on.
    for (const Case c :
         {Case{CRCSetupDlg::kPwmButton, 1, "PWM"}, Case{CRCSetupDlg::kSbusButton, 3, "S-BUS"},
          Case{CRCSetupDlg::kPpmButton, 2, "PPM"}}) {
        SCOPED_TRACE(c.text);
        const std::uint64_t from = sim.Recorder().Total();
        // The command goes directly to the page because these buttons are among the controls
        // hidden at start. The mirrored type and the Overview text are checked right after the
        // call, before the write is awaited: they change at once, while the mark is waited for.
        RcPage()->OnCommand(c.button);
        EXPECT_EQ(dlg->m_nRcType, c.rcType);
        EXPECT_EQ(Overview()->GetDlgItemText(COverviewDlg::kReceiverValue), std::string(c.text));
        ASSERT_TRUE(WaitForRecorded(from + 1));
        EXPECT_EQ(ParamSets(from), (std::vector<RecordedParamSet>{{"RC_TYPE", float(c.rcType),
                  kInt32}}));
        // The controller's answer marks the button.
        EXPECT_TRUE(WaitUntil([&] { return onlyMarked(c.button); }));
        EXPECT_EQ(sim.Parameter("RC_TYPE"), float(c.rcType));
        const auto* button = RcPage()->Item<CButtonST>(c.button);
        // The marks above are judged by the colours at rest. The active colours must match them,
        // or the mark would vanish while the button is in its active state.
        EXPECT_EQ(button->ActiveBackground(), ui::kBlack);
        EXPECT_EQ(button->ActiveText(), ui::kWhite);
    }

    // Each time the page is shown it asks for the mark of the mirrored type.
    dlg->m_nRcType = 3;
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    // The mirrored type was changed by hand above, with no report from the controller, so the mark
    // is still on PPM while another tab is open. Coming back to the RC tab is what moves it to
    // S-BUS.
    EXPECT_TRUE(onlyMarked(CRCSetupDlg::kPpmButton));
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kRcTab);
    EXPECT_TRUE(onlyMarked(CRCSetupDlg::kSbusButton));
}

TEST_F(RcPageWithController, StickCalibration_SweptSticks_WritesEveryLimitAndCentreInOrder) {
    gui_test::ScriptedMessageBoxes boxes;
    ClickCalibrate();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{StartBox()});
    EXPECT_TRUE(RcPage()->m_bCapture);
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcFinish));

    sim.SweepSticks(1500);
    const std::array<std::int32_t, 8> low{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    const std::array<std::int32_t, 8> high{2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
    const std::array<std::int32_t, 8> centre{1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
    // The sweep has reached both ends and come back to the centre.
    ASSERT_TRUE(WaitUntil([&] {
        // The limits and the current values are needed together: the limits come from the extremes
        // reached, but the trims come from where the sticks rest, so finishing before they are
        // back would give other trims.
        return RcPage()->m_nChanMin == low && RcPage()->m_nChanMax == high &&
               RcPage()->m_nChanCur == centre;
    }));
    // Channels 6, 7 and 8 reach apart, so that the summary shows which row holds which.
    ASSERT_TRUE(MoveStick(1, 1400));
    sim.SetChannel(6, 2010);
    sim.SetChannel(7, 2020);
    ASSERT_TRUE(MoveStick(8, 2030));

    // The sticks are centred while the centring box is open, and still recorded.
    bool centred = false;
    // The callback is polled while the box stays open. The flag makes it set the channel once, and
    // later polls just look whether the page has received 1510. This proves that reports are still
    // handled behind an open box.
    boxes.KeepOpen([&] {
        if (!centred) centred = sim.SetChannel(1, 1510);
        return RcPage()->m_nChanCur[0] == 1510;
    });
    // Taken after the recording but before the finishing click, so that the list compared later
    // begins with the first write of this calibration.
    const std::uint64_t from = sim.Recorder().Total();
    ClickCalibrate();
    EXPECT_TRUE(boxes.conditionHeld);
    EXPECT_FALSE(RcPage()->m_bCapture);
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcCalibrate));

    // The summary holds what is written: the centre column the trims of the centred sticks
    // (channel 1 at 1510, not the 1400 of the click), none for the switches.
    const std::string summary = SummaryHeader() + std::string(
                                                      "1\t1000\t1510\t2000\n"
                                                      "2\t1000\t1500\t2000\n"
                                                      "3\t1000\t1500\t2000\n"
                                                      "4\t1000\t1500\t2000\n"
                                                      "5\t1000\t-\t2000\n"
                                                      "6\t1000\t-\t2020\n"
                                                      "7\t1000\t-\t2030\n"
                                                      "8\t1000\t-\t2010\n");
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{StartBox(), CentreBox(), summary, SucceededBox()}));
    ExpectWritten(from, Writes({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                               {2000, 2000, 2000, 2000, 2000, 2010, 2020, 2030},
                               {1510, 1500, 1500, 1500}));
    const auto* result = RcPage()->Item<CColorStaticST>(CRCSetupDlg::kWriteResultLabel);
    // No wait is needed here, because the finishing click does not come back until the echoes have
    // arrived or their time has run out.
    EXPECT_EQ(result->GetWindowText(), texts::Text(texts::TextId::RcWrittenConfirmed));
    EXPECT_EQ(result->GetTextColor(), kConfirmedColour);
}

TEST_F(RcPageWithController, StickCalibration_WithoutMovement_FailsNamingRollAndWritesNothing) {
    gui_test::ScriptedMessageBoxes boxes;
    ClickCalibrate();
    // Nothing moves between the two clicks, so both limits of each channel are still at their
    // starting value of 1500.
    const std::uint64_t from = sim.Recorder().Total();
    ClickCalibrate();
    std::string summary = SummaryHeader();
    // Sticks and switches are reported differently: an unmoved stick gets a normal row with 1500
    // in its three columns, and an unmoved switch gets a row that says it did not move.
    for (int row = 1; row <= 4; ++row) summary += ui::Format("%d\t1500\t1500\t1500\n", row);
    for (int row = 5; row <= 8; ++row) summary += UnmovedRow(row);
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts[2], summary);
    // Roll is named although none of the sticks moved, because the first failing stick is the one
    // reported. The numbers are the minimum and maximum reached, 1500 and 1500, followed by the
    // 1300 and 1700 that were needed.
    EXPECT_EQ(boxes.texts[3],
              texts::Format(texts::TextId::RcRangeFailed, texts::Text(texts::TextId::RollChannel),
                            1500, 1500, 1300, 1700));
    EXPECT_FALSE(RcPage()->m_bCapture);
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcCalibrate));
    // An absence cannot be awaited by count, so the simulator is synchronised first. Without this
    // a write still on its way would be missed and the empty list would prove nothing.
    ASSERT_TRUE(sim.Sync());
    EXPECT_EQ(ParamSets(from), std::vector<RecordedParamSet>{});
}

// The four sticks must reach both limits, yaw too; switches that never moved keep the
// controller's limits.
TEST_F(RcPageWithController, StickCalibration_ChecksAllFourSticksReachBothLimits) {
    const std::array<bool, 8> switchesKept{false, false, false, false, true, true, true, true};
    const auto channel = [](int n) { return texts::Format(texts::TextId::ChannelNumber, n); };
    const std::string keptNote =
        "\n" +
        texts::Format(
            texts::TextId::RcKeptRanges,
            (channel(5) + ", " + channel(6) + ", " + channel(7) + ", " + channel(8)).c_str());
    struct Case {
        const char* what;
        std::uint16_t low, high;  // the sticks reach these
        int sticks;               // how many of them move (the rest rest at 1500)
        const char* fails;        // null: passes; else the stick the failure names
    };
    for (const Case c :
         {Case{"exactly the limits", 1300, 1700, 4, nullptr},
          Case{"one short below", 1301, 1700, 4, texts::Text(texts::TextId::RollChannel)},
          Case{"one short above", 1300, 1699, 4, texts::Text(texts::TextId::RollChannel)},
          Case{"yaw never moved", 1000, 2000, 3, texts::Text(texts::TextId::YawChannel)}}) {
        SCOPED_TRACE(c.what);
        gui_test::ScriptedMessageBoxes boxes;
        ClickCalibrate();
        ASSERT_TRUE(MoveSticks(c.low, c.sticks));
        ASSERT_TRUE(MoveSticks(c.high, c.sticks));
        ASSERT_TRUE(MoveSticks(1500, c.sticks));
        const std::uint64_t from = sim.Recorder().Total();
        ClickCalibrate();
        ASSERT_EQ(boxes.texts.size(), 4u);
        if (c.fails == nullptr) {
            EXPECT_EQ(boxes.texts[3], SucceededBox() + keptNote);
            ExpectWritten(from, Writes({1300, 1300, 1300, 1300, 1500, 1500, 1500, 1500},
                                       {1700, 1700, 1700, 1700, 1500, 1500, 1500, 1500},
                                       {1500, 1500, 1500, 1500}, {}, switchesKept));
            // An unmoved switch has 1500 recorded for both limits. Finding that number in the
            // controller would mean the range had been overwritten with one of no width.
            for (const char* name : {"RC5_MIN", "RC6_MAX", "RC8_MIN"})
                EXPECT_NE(sim.Parameter(name), 1500.0f) << name << " kept the controller's value";
        } else {
            // The stick's name must follow directly on the second line. The measured numbers after
            // it are left out of the comparison because they differ from case to case.
            EXPECT_TRUE(
                boxes.texts[3].starts_with(FailedBox() + std::string("\n") + std::string(c.fails)))
                << boxes.texts[3];
            EXPECT_FALSE(ui::Contains(boxes.texts[3], SucceededBox()));
            ASSERT_TRUE(sim.Sync());
            EXPECT_EQ(ParamSets(from), std::vector<RecordedParamSet>{});
        }
    }
}

TEST_F(RcPageWithController, StickCalibration_AStickLeftOffCentre_SkipsOnlyItsTrimWithItsBox) {
    struct Case {
        int channel;
        std::uint16_t restsAt;
        const char* box;
    };
    // The first two cases lie one step outside the accepted 1300 to 1700, the other two at the
    // ends of travel. The swing before has already reached 1000 and 2000, so the limits stay valid
    // and the trim alone is in question.
    for (const Case c : {Case{1, 1299, texts::Text(texts::TextId::RollCentreOut)},
                         Case{2, 1701, texts::Text(texts::TextId::PitchCentreOut)},
                         Case{3, 1000, texts::Text(texts::TextId::ThrottleCentreOut)},
                         Case{4, 2000, texts::Text(texts::TextId::YawCentreOut)}}) {
        SCOPED_TRACE(c.channel);
        gui_test::ScriptedMessageBoxes boxes;
        ClickCalibrate();
        ASSERT_TRUE(SwingSticks());
        ASSERT_TRUE(MoveStick(c.channel, c.restsAt));
        const std::uint64_t from = sim.Recorder().Total();
        ClickCalibrate();
        // The five boxes are the start, the centring, the summary, the one for the stick that is
        // off centre, and the success. Each such stick adds a box between the summary and the
        // result.
        ASSERT_EQ(boxes.texts.size(), 5u);
        // The leading line break ties the match to the start of a row, so the channel number
        // cannot be found inside another number. For channel 1 the row shows 1000, the note with
        // 1299 in place of a trim, and 2000.
        EXPECT_TRUE(ui::Contains(boxes.texts[2],
                                 ui::Format("\n%d\t1000\t", c.channel) +
                                     texts::Format(texts::TextId::RcTrimNotWritten, c.restsAt) +
                                     "\t2000\n"))
            << boxes.texts[2];
        EXPECT_EQ(boxes.texts[3], std::string(c.box));
        // Only the beginning is compared, because the note about the switches that kept their
        // ranges follows the success text.
        EXPECT_TRUE(boxes.texts[4].starts_with(SucceededBox())) << boxes.texts[4];

        std::array<int, 8> min{1000, 1000, 1000, 1000, 1500, 1500, 1500, 1500};
        std::array<int, 8> max{2000, 2000, 2000, 2000, 1500, 1500, 1500, 1500};
        std::array<bool, 4> skipped{};
        // Channel 3, for example, sets index 2, so RC3_TRIM is missing from the expected list
        // while RC3_MIN and RC3_MAX are still in it.
        skipped[c.channel - 1] = true;
        ExpectWritten(from, Writes(min, max, {1500, 1500, 1500, 1500}, skipped,
                                   {false, false, false, false, true, true, true, true}));
        ASSERT_TRUE(MoveStick(c.channel, 1500));
    }
}

// A switch channel (5..8) is written only when its own samples moved by 100 us or more, wherever
// it rests; one that did not keeps the controller's range, and the summary says so.
TEST_F(RcPageWithController, StickCalibration_ASwitchKeepsTheControllersRangeUnlessItMoved) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> positions;  // the first before the start, the rest during it
        bool written;
        int min, max;  // written (unused when not)
    };
    // What decides is the distance between the channel's own samples, not its distance from 1500.
    // Resting at 1000 gives a distance of 0 and 1000 to 1099 gives 99, so both are kept, while
    // 1000 to 1100 gives 100 and is written. The maximum then written is 1500, since recording
    // starts there and 1100 does not exceed it.
    const Case cases[] = {
        {"resting at 1000", {1000}, false, 0, 0},
        {"resting at 2000", {2000}, false, 0, 0},
        {"resting at 1500", {1500}, false, 0, 0},
        {"resting at 1000, 99 us of jitter", {1000, 1099, 1000}, false, 0, 0},
        {"toggled 1000 and 2000", {1000, 2000, 1000}, true, 1000, 2000},
        {"toggled 1000 and 1500", {1000, 1500}, true, 1000, 1500},
        {"moved by 100 us", {1000, 1100}, true, 1000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, because the cases that write leave their own numbers in the
        // simulator and a value taken once before the loop would tie the test to the order of its
        // cases.
        const float controllersMin = *sim.Parameter("RC5_MIN");
        const float controllersMax = *sim.Parameter("RC5_MAX");
        // The switch must be in its first position before the recording starts. Otherwise the way
        // there from the previous case's position would be recorded too and count as movement.
        ASSERT_TRUE(MoveStick(5, c.positions[0]));
        gui_test::ScriptedMessageBoxes boxes;
        ClickCalibrate();
        ASSERT_TRUE(SwingSticks());
        for (std::size_t i = 1; i < c.positions.size(); ++i) ASSERT_TRUE(MoveStick(5, c.positions[i]));
        const std::uint64_t from = sim.Recorder().Total();
        ClickCalibrate();
        ASSERT_EQ(boxes.texts.size(), 4u);
        EXPECT_TRUE(ui::Contains(boxes.texts[2], c.written
                                                     ? ui::Format("\n5\t%d\t-\t%d\n", c.min, c.max)
                                                     : "\n" + UnmovedRow(5)))
            << boxes.texts[2];
        // Switches 6 to 8 do not move here, so the note about kept ranges is always present. It
        // begins with channel 5 exactly when that one was kept too, and otherwise with channel 6.
        EXPECT_EQ(boxes.texts[3].starts_with(SucceededBox() + "\n" +
                                             texts::Format(texts::TextId::ChannelNumber, 5) + ","),
                  !c.written)
            << boxes.texts[3];
        ExpectWritten(from, Writes({1000, 1000, 1000, 1000, c.min, 1500, 1500, 1500},
                                   {2000, 2000, 2000, 2000, c.max, 1500, 1500, 1500},
                                   {1500, 1500, 1500, 1500}, {},
                                   {false, false, false, false, !c.written, true, true, true}));
        if (!c.written) {
            EXPECT_EQ(*sim.Parameter("RC5_MIN"), controllersMin);
            EXPECT_EQ(*sim.Parameter("RC5_MAX"), controllersMax);
        }
    }
}

// The calibration's success (RcCalibrated) only for what the controller has confirmed; writes
// without their echoes in time may have reached it, and echoes that come later confirm them after
// all. No link: a failure.
TEST_F(RcPageWithController, StickCalibration_WithoutTheControllersEchoesInTimeOrLink) {
    {
        SCOPED_TRACE("every answer dropped, then the echoes late");
        gui_test::ScriptedMessageBoxes boxes;
        ClickCalibrate();
        ASSERT_TRUE(SwingSticks());
        // With 1 as the interval each answer is lost, so the writes go out but their echoes do not
        // come back. The faults are cleared after the click has returned, when the waiting time is
        // over, so that the echoes announced below can get through.
        sim.Faults().SetDropEveryNthAnswer(1);
        ClickCalibrate();
        sim.Faults().Clear();
        ASSERT_EQ(boxes.texts.size(), 4u);
        // Twelve names are listed and not twenty, because the switches did not move and nothing
        // was written for them.
        EXPECT_EQ(boxes.texts[3],
                  texts::Format(texts::TextId::RcUnconfirmed,
                                "RC1_MIN, RC1_MAX, RC1_TRIM, RC2_MIN, RC2_MAX, RC2_TRIM, RC3_MIN, "
                                "RC3_MAX, RC3_TRIM, RC4_MIN, RC4_MAX, RC4_TRIM"));
        const auto* result = RcPage()->Item<CColorStaticST>(CRCSetupDlg::kWriteResultLabel);
        EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::RcStillUnconfirmed, 12u));
        EXPECT_EQ(result->GetTextColor(), kUnconfirmedColour);

        // An echo of another value confirms nothing; the others count down.
        ASSERT_TRUE(sim.AnnounceParameterValue("RC1_MIN", 1001));
        for (const char* name : {"RC1_MAX", "RC2_MAX", "RC3_MAX", "RC4_MAX"})
            ASSERT_TRUE(sim.AnnounceParameterValue(name, 2000));
        for (const char* name : {"RC2_MIN", "RC3_MIN", "RC4_MIN"})
            ASSERT_TRUE(sim.AnnounceParameterValue(name, 1000));
        for (const char* name : {"RC1_TRIM", "RC2_TRIM", "RC3_TRIM", "RC4_TRIM"})
            ASSERT_TRUE(sim.AnnounceParameterValue(name, 1500));
        EXPECT_TRUE(WaitUntil([&] {
            return result->GetWindowText() == texts::Format(texts::TextId::RcStillUnconfirmed, 1u);
        })) << result->GetWindowText();
        ASSERT_TRUE(sim.AnnounceParameterValue("RC1_MIN", 1000));
        EXPECT_TRUE(WaitUntil([&] {
            return result->GetWindowText() == texts::Text(texts::TextId::RcConfirmedLater);
        })) << result->GetWindowText();
        EXPECT_EQ(result->GetTextColor(), kConfirmedColour);
        // A new calibration starts with an empty result.
        ClickCalibrate();
        EXPECT_EQ(result->GetWindowText(), std::string());
        // This calibration is carried through to its end so that the recording is closed. If it
        // were left open, the first click of the next block would finish it instead of starting a
        // new one.
        ASSERT_TRUE(SwingSticks());
        ClickCalibrate();
    }
    {
        SCOPED_TRACE("the link lost while the sticks are centred");
        gui_test::ScriptedMessageBoxes boxes;
        ClickCalibrate();
        ASSERT_TRUE(SwingSticks());
        bool unplugged = false;
        // The link is cut once, and the box stays open until the window has noticed. The loss
        // therefore falls after the recording but before the writes, at the moment when limits are
        // ready and nothing has been sent.
        boxes.KeepOpen([&] {
            if (!unplugged) unplugged = sim.Unplug();
            return !dlg->m_bConnected;
        });
        const std::uint64_t from = sim.Recorder().Total();
        ClickCalibrate();
        EXPECT_TRUE(boxes.conditionHeld);
        ASSERT_EQ(boxes.texts.size(), 4u);
        EXPECT_EQ(boxes.texts[3], texts::Text(texts::TextId::RcNotConnected));
        // The total is compared and not just the parameter writes, so a frame of some other kind
        // sent after the loss would be noticed as well.
        EXPECT_EQ(sim.Recorder().Total(), from) << "nothing was sent";
        EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
                  texts::Text(texts::TextId::RcCalibrate));
    }
}

TEST_F(RcPageWithController, StickCalibration_ALostLinkEndsTheRecording) {
    gui_test::ScriptedMessageBoxes boxes;
    ClickCalibrate();
    ASSERT_TRUE(RcPage()->m_bCapture);
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(WaitUntil([&] { return !dlg->m_bConnected; }));
    // Checked without a further wait: once the window counts as disconnected, the recording must
    // already have ended and the button must offer a new start, with no second click.
    EXPECT_FALSE(RcPage()->m_bCapture);
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcCalibrate));
}

TEST_F(RcPageWithController, StickCalibration_LeavingThePage_RecordsNothingUntilItIsBack) {
    gui_test::ScriptedMessageBoxes boxes;
    ClickCalibrate();
    // Away on another Basics page: the reports keep arriving (the mode flag follows channel 5)
    // but nothing is recorded.
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    ASSERT_FALSE(RcPage()->IsWindowVisible());
    sim.SetChannel(1, 1000);
    // With the RC page hidden, the mode flag is the sign that reports arrive. Channel 1 is set
    // before channel 5, and 1900 lies above the flag's border of 1200. Without such a sign the
    // unchanged minimums below could simply mean that no report had come yet.
    ASSERT_TRUE(sim.SetChannel(5, 1900));
    ASSERT_TRUE(WaitUntil([&] { return dlg->m_bModeChannelHigh; }));
    // Away on the Overview: likewise.
    dlg->ShowOverviewPage();
    ASSERT_TRUE(MoveStick(2, 1000));
    // Channels 1 and 2 are at 1000 by now, yet their minimums still read 1500. The recording is
    // paused and not ended: the capture flag stays set and the button still offers to finish.
    EXPECT_EQ(RcPage()->m_nChanMin, (std::array<std::int32_t, 8>{1500, 1500, 1500, 1500, 1500, 1500,
              1500, 1500}));
    EXPECT_TRUE(RcPage()->m_bCapture);
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcFinish));

    dlg->ShowBasicsPage();
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kRcTab);
    // Neither stick is moved again, so the minimums come from the positions still held when the
    // page returns. No new click is needed to resume.
    EXPECT_TRUE(WaitUntil([&] {
        return RcPage()->m_nChanMin[0] == 1000 && RcPage()->m_nChanMin[1] == 1000;
    }));
    EXPECT_EQ(RcPage()->GetDlgItemText(CRCSetupDlg::kCalibrationButton),
              texts::Text(texts::TextId::RcFinish));
}

// The requests nothing sends today, as the controller receives them.
TEST_F(RcPageWithController, StreamRequests_SendTheirFramesInOrder) {
    // Turns a frame into a short text so that a mismatch can be read in the failure output. A
    // message of an unexpected kind is not dropped but shown by its number, which makes the
    // comparison fail.
    const auto describe = [](const RecordedFrame& frame) -> std::string {
        if (const auto* s = std::get_if<simwire::RequestDataStream>(&frame.message))
            return "stream " + std::to_string(s->streamId) + " rate " + std::to_string(s->rateHz) +
                   " start " + std::to_string(s->startStop);
        if (const auto* r = std::get_if<simwire::ParamRequestRead>(&frame.message)) return "read " + r->id;
        return "message " + std::to_string(frame.frame.msgid);
    };
    struct Case {
        unsigned request;
        std::vector<std::string> frames;
    };
    // Reading the type asks for the parameter first and then starts the same stream as the first
    // request. Stopping sends one frame for each of three streams, with rate and start both 0.
    const Case cases[] = {
        {WM_REQ_START_RC_STREAM, {"stream 3 rate 2 start 1"}},
        {WM_REQ_READ_RC_TYPE, {"read RC_TYPE", "stream 3 rate 2 start 1"}},
        {WM_REQ_STOP_STREAMS, {"stream 0 rate 0 start 0", "stream 2 rate 0 start 0",
                               "stream 3 rate 0 start 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MessageName(c.request));
        const std::uint64_t from = sim.Recorder().Total();
        dlg->SendMessage(c.request);
        ASSERT_TRUE(WaitForRecorded(from + c.frames.size()));
        std::vector<std::string> sent;
        // Message id 0 is MAVLink's heartbeat, which may fall between the requested frames at any
        // time and is therefore left out. Frames numbered below from belong to the cases before.
        for (const RecordedFrame& frame : sim.Recorder().Frames())
            if (frame.number >= from && frame.frame.msgid != 0) sent.push_back(describe(frame));
        EXPECT_EQ(sent, c.frames);
    }
}

}  // namespace
