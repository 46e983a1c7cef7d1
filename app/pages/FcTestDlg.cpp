/*
 * Runs the self-test and turns the controller's answers into one verdict per sensor. OnStartTest
 * marks the five labels as testing and starts a one-second timer; ApplyPreArmText writes
 * complaints over that mark as they arrive. OnCheckAcknowledged either ends the test on a refusal
 * or moves it to a short settling time, and OnTimer calls GiveVerdicts when the present wait is
 * over. A test ends in FinishOpenVerdicts, which fills the labels that still carry the testing
 * text, so that text doubles as the record of which sensors had no complaint.
 */
#include "FcTestDlg.h"

#include "ColorStaticST.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kBold{14, 800};


constexpr texts::TextId kNormal = texts::TextId::VerdictNormal;
// Until the controller has answered this test.
constexpr texts::TextId kTesting = texts::TextId::VerdictTesting;
constexpr texts::TextId kNoAnswer = texts::TextId::VerdictNoAnswer;
// Frames of the controller were lost or spoiled during the test: a complaint may be among them.
constexpr texts::TextId kUnreliable = texts::TextId::VerdictUnreliable;
constexpr int kTickMs = 1000;
constexpr texts::TextId kNeedsCalibration = texts::TextId::VerdictNeedsCalibration;
constexpr texts::TextId kPoorSignal = texts::TextId::VerdictPoorSignal;

// The controller's pre-arm complaints and what each tells the user, applied in this order.
struct PreArmRow {
    const char* complaint;
    int label;
    int secondLabel;  // 0: none
    texts::TextId verdict;
};
// One text can match several rows. With "Compass not healthy" and "GPS Glitch" in the same text,
// the first puts VerdictNotFound on compass and GPS, then the second replaces the GPS one with
// VerdictPoorSignal.
constexpr PreArmRow kPreArmRows[] = {
    {"RC not calibrated", CFcTestDlg::kRcVerdict, 0, kNeedsCalibration},
    {"Baro not healthy", CFcTestDlg::kBaroVerdict, 0, texts::TextId::VerdictBaroUnsettled},
    {"Compass not healthy", CFcTestDlg::kCompassVerdict, CFcTestDlg::kGpsVerdict,
     texts::TextId::VerdictNotFound},
    {"Compass not calibrated", CFcTestDlg::kCompassVerdict, 0, kNeedsCalibration},
    {"Compass offsets too high", CFcTestDlg::kCompassVerdict, 0,
     texts::TextId::VerdictInterference},
    {"Check mag field", CFcTestDlg::kCompassVerdict, 0, kNeedsCalibration},
    {"INS not calibrated", CFcTestDlg::kAccelVerdict, 0, kNeedsCalibration},
    {"INS not healthy", CFcTestDlg::kAccelVerdict, 0, texts::TextId::VerdictAccelUnhealthy},
    {"GPS Glitch", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"Need 3D Fix", CFcTestDlg::kGpsVerdict, 0, texts::TextId::VerdictNoFix},
    {"Bad Velocity", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"High GPS HDOP", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"Thr below FS", CFcTestDlg::kRcVerdict, 0, kNeedsCalibration},
};

}  // namespace

// Rectangles are x, y, width, height. The sensor rows start at y 120 and are 30 apart, so the
// fifth, at 240, ends at 260, inside the verdict frame that runs from 100 to 270.
const ui::ControlRow CFcTestDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kAttitudeGroup, ui::Kind::Frame, {240, 10, 580, 80}},
    {kRollCaption, ui::Kind::ColorStatic, {330, 25, 80, 20}, texts::TextId::Roll, ui::kOrangeBrown,
     kBold, 0, ui::kWhite},
    {kPitchCaption, ui::Kind::ColorStatic, {480, 25, 80, 20}, texts::TextId::Pitch,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kYawCaption, ui::Kind::ColorStatic, {630, 25, 80, 20}, texts::TextId::Yaw, ui::kOrangeBrown,
     kBold, 0, ui::kWhite},
    {kRollValue, ui::Kind::ColorStatic, {330, 55, 80, 20}, texts::TextId::AngleZero, ui::kBlue,
     kBold, 0, ui::kWhite},
    {kPitchValue, ui::Kind::ColorStatic, {480, 55, 80, 20}, texts::TextId::AngleZero, ui::kBlue,
     kBold, 0, ui::kWhite},
    {kYawValue, ui::Kind::ColorStatic, {630, 55, 80, 20}, texts::TextId::AngleZero, ui::kBlue,
     kBold, 0, ui::kWhite},
    {kVerdictGroup, ui::Kind::Frame, {240, 100, 580, 170}},
    {kVerdictTitle, ui::Kind::ColorStatic, {260, 115, 120, 20}, texts::TextId::VerdictTitle,
     ui::kOrangeBrown, kBold, ui::Hidden, ui::kWhite},
    {kRcCaption, ui::Kind::ColorStatic, {260, 120, 80, 20}, texts::TextId::RcCaption,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kRcVerdict, ui::Kind::ColorStatic, {340, 120, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kAccelCaption, ui::Kind::ColorStatic, {260, 150, 80, 20}, texts::TextId::AccelCaption,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kAccelVerdict, ui::Kind::ColorStatic, {340, 150, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kBaroCaption, ui::Kind::ColorStatic, {260, 180, 80, 20}, texts::TextId::BaroCaption,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kBaroVerdict, ui::Kind::ColorStatic, {340, 180, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kCompassCaption, ui::Kind::ColorStatic, {260, 210, 80, 20}, texts::TextId::CompassCaption,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kCompassVerdict, ui::Kind::ColorStatic, {340, 210, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kGpsCaption, ui::Kind::ColorStatic, {260, 240, 80, 20}, texts::TextId::GpsCaption,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kGpsVerdict, ui::Kind::ColorStatic, {340, 240, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kResultGroup, ui::Kind::Frame, {240, 280, 580, 50}, {}, {}, {}, ui::Hidden},
    {kResultLabel, ui::Kind::ColorStatic, {280, 285, 500, 30}, {}, {}, kBold, 0, ui::kWhite},
    {kStartButton, ui::Kind::PushButton, {240, 340, 580, 30}, texts::TextId::SelfTestStart},
};

const ui::CommandMap<CFcTestDlg> CFcTestDlg::kCommands = {
    {kStartButton, &CFcTestDlg::OnStartTest},
};

CFcTestDlg::CFcTestDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) { BindCommands(this, kCommands); }

void CFcTestDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(img::kPanelSelfTest);
}

void CFcTestDlg::OnStartTest() {
    for (const int id : kVerdictIds) {
        auto* verdict = Item<CColorStaticST>(id);
        verdict->SetTextColor(ui::kBlack);
        verdict->SetWindowText(std::string(texts::Text(kTesting)));
    }
    // Shown once all five carry the testing text, so the layout's VerdictNormal is not seen as if
    // it were a result.
    for (const int id : kVerdictIds) Item<CColorStaticST>(id)->ShowWindow(true);
    // The test is set up before the request goes out, because an acknowledgement or Interrupt
    // arriving while SendRequest runs would be ignored in the Idle state.
    m_state = TestState::AwaitingAnswer;
    m_nTicks = 0;
    SetTimer(kTestTimer, kTickMs);
    SendRequest(WM_REQ_START_SELF_TEST);
}

void CFcTestDlg::OnCheckAcknowledged(bool accepted) {
    // Without this, a second acknowledgement while settling would set the count back, and one
    // after the end would leave the page waiting with its timer stopped.
    if (m_state != TestState::AwaitingAnswer) return;
    if (!accepted) {
        FinishOpenVerdicts(texts::Text(texts::TextId::VerdictRefused), ui::kRed);
        return;
    }
    m_state = TestState::Settling;
    // Each state counts from 0 against its own limit. If an acknowledgement after 3 ticks left the
    // count standing, the next tick would make it 4, past kSettleTicks (2), and the verdicts would
    // come before the complaints had their time.
    m_nTicks = 0;
}

void CFcTestDlg::Interrupt(const std::string& why) {
    if (m_state == TestState::Idle) return;
    FinishOpenVerdicts(why, ui::kRed);
}

// Without an acknowledgement the verdicts come on the 5th tick, with one on the 2nd tick after it.
// The acknowledgement does not restart the timer, so the first of those two ticks can follow
// almost at once and settling lasts between one and two seconds.
void CFcTestDlg::OnTimer(unsigned id) {
    if (id != kTestTimer || m_state == TestState::Idle) return;
    ++m_nTicks;
    // Nothing in the controller's protocol promises an acknowledgement: without one, what it
    // reported by the end of the wait stands, as long as all of it came through.
    if ((m_state == TestState::AwaitingAnswer && m_nTicks >= kAnswerWaitTicks) ||
        (m_state == TestState::Settling && m_nTicks >= kSettleTicks))
        GiveVerdicts();
}

void CFcTestDlg::GiveVerdicts() {
    // The main window writes m_linkVerdict while SendRequest runs, and the switch reads it right
    // after. Presetting Silent keeps the result of an earlier test from being reused: a request
    // that sets nothing reads as no answer, not as normal.
    m_linkVerdict = LinkVerdict::Silent;
    SendRequest(WM_REQ_JUDGE_SELF_TEST_LINK);
    switch (m_linkVerdict) {
    case LinkVerdict::Clean: FinishOpenVerdicts(texts::Text(kNormal), ui::kBlack); break;
    case LinkVerdict::Lossy: FinishOpenVerdicts(texts::Text(kUnreliable), ui::kRed); break;
    case LinkVerdict::Silent: FinishOpenVerdicts(texts::Text(kNoAnswer), ui::kRed); break;
    }
}

void CFcTestDlg::FinishOpenVerdicts(const std::string& text, ui::Color colour) {
    for (const int id : kVerdictIds) {
        auto* verdict = Item<CColorStaticST>(id);
        // Matching on the text works because no complaint row uses VerdictTesting; a verdict that
        // did would be overwritten here.
        if (verdict->GetWindowText() != texts::Text(kTesting)) continue;  // a complaint
        verdict->SetTextColor(colour);
        verdict->SetWindowText(text);
    }
    m_state = TestState::Idle;
    KillTimer(kTestTimer);
}

// m_state is not consulted, so a text that comes outside a test still changes the labels.
void CFcTestDlg::ApplyPreArmText(const std::string& text, bool modeChannelHigh) {
    for (const PreArmRow& row : kPreArmRows) {
        if (!ui::Contains(text, row.complaint)) continue;
        const std::string verdict = texts::Text(row.verdict);
        SetVerdict(row.label, verdict);
        if (row.secondLabel != 0) SetVerdict(row.secondLabel, verdict);
    }
    // With the mode switch low the compass and GPS lines ask for P mode, whatever the text said
    // about them.
    if (!modeChannelHigh) {
        const std::string verdict = texts::Text(texts::TextId::VerdictNeedsGpsMode);
        SetVerdict(kCompassVerdict, verdict);
        SetVerdict(kGpsVerdict, verdict);
    }
}

// Replacing the testing text also closes the verdict for FinishOpenVerdicts. The label is not made
// visible here; OnStartTest does that.
void CFcTestDlg::SetVerdict(int id, const std::string& text) {
    auto* verdict = Item<CColorStaticST>(id);
    verdict->SetWindowText(text);
    verdict->SetTextColor(ui::kRed);
}
