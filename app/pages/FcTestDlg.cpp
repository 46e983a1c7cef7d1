#include "FcTestDlg.h"

#include "ColorStaticST.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kBold{14, 800};


const char kNormal[] = "正常";
const char kTesting[] = "检测中...";  // until the controller has answered this test
const char kNoAnswer[] = "未完成: 飞控没有回应";
// Frames of the controller were lost or spoiled during the test: a complaint may be among them.
const char kUnreliable[] = "未完成: 数据有丢失, 结果不可靠, 请换USB线后重试";
constexpr int kTickMs = 1000;
const char kNeedsCalibration[] = "需要校准";
const char kPoorSignal[] = "信号不好";

// The controller's pre-arm complaints and what each tells the user, applied in this order.
struct PreArmRow {
    const char* complaint;
    int label;
    int secondLabel;  // 0: none
    const char* verdict;
};
constexpr PreArmRow kPreArmRows[] = {
    {"RC not calibrated", CFcTestDlg::kRcVerdict, 0, kNeedsCalibration},
    {"Baro not healthy", CFcTestDlg::kBaroVerdict, 0, "警告:请把飞控平放，等待一分钟后重新尝试!"},
    {"Compass not healthy", CFcTestDlg::kCompassVerdict, CFcTestDlg::kGpsVerdict, "未连接"},
    {"Compass not calibrated", CFcTestDlg::kCompassVerdict, 0, kNeedsCalibration},
    {"Compass offsets too high", CFcTestDlg::kCompassVerdict, 0, "干扰过大"},
    {"Check mag field", CFcTestDlg::kCompassVerdict, 0, kNeedsCalibration},
    {"INS not calibrated", CFcTestDlg::kAccelVerdict, 0, kNeedsCalibration},
    {"INS not healthy", CFcTestDlg::kAccelVerdict, 0, "不正常，请把飞控平放并静置"},
    {"GPS Glitch", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"Need 3D Fix", CFcTestDlg::kGpsVerdict, 0, "信号不足"},
    {"Bad Velocity", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"High GPS HDOP", CFcTestDlg::kGpsVerdict, 0, kPoorSignal},
    {"Thr below FS", CFcTestDlg::kRcVerdict, 0, kNeedsCalibration},
};

}  // namespace

const ui::ControlRow CFcTestDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kAttitudeGroup, ui::Kind::Frame, {240, 10, 580, 80}},
    {kRollCaption, ui::Kind::ColorStatic, {330, 25, 80, 20}, "横滚", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kPitchCaption, ui::Kind::ColorStatic, {480, 25, 80, 20}, "俯仰", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kYawCaption, ui::Kind::ColorStatic, {630, 25, 80, 20}, "偏航", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kRollValue, ui::Kind::ColorStatic, {330, 55, 80, 20}, "0.0", ui::kBlue, kBold, 0, ui::kWhite},
    {kPitchValue, ui::Kind::ColorStatic, {480, 55, 80, 20}, "0.0", ui::kBlue, kBold, 0, ui::kWhite},
    {kYawValue, ui::Kind::ColorStatic, {630, 55, 80, 20}, "0.0", ui::kBlue, kBold, 0, ui::kWhite},
    {kVerdictGroup, ui::Kind::Frame, {240, 100, 580, 170}},
    {kVerdictTitle, ui::Kind::ColorStatic, {260, 115, 120, 20}, "飞控测试结果:", ui::kOrangeBrown, kBold,
     ui::Hidden, ui::kWhite},
    {kRcCaption, ui::Kind::ColorStatic, {260, 120, 80, 20}, "遥控器:", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kRcVerdict, ui::Kind::ColorStatic, {340, 120, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kAccelCaption, ui::Kind::ColorStatic, {260, 150, 80, 20}, "加速度计:", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kAccelVerdict, ui::Kind::ColorStatic, {340, 150, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kBaroCaption, ui::Kind::ColorStatic, {260, 180, 80, 20}, "气压计:", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kBaroVerdict, ui::Kind::ColorStatic, {340, 180, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kCompassCaption, ui::Kind::ColorStatic, {260, 210, 80, 20}, "罗盘:", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kCompassVerdict, ui::Kind::ColorStatic, {340, 210, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kGpsCaption, ui::Kind::ColorStatic, {260, 240, 80, 20}, "GPS:", ui::kOrangeBrown, kBold, 0,
     ui::kWhite},
    {kGpsVerdict, ui::Kind::ColorStatic, {340, 240, 350, 20}, kNormal, {}, kBold, ui::Hidden,
     ui::kWhite},
    {kResultGroup, ui::Kind::Frame, {240, 280, 580, 50}, nullptr, {}, {}, ui::Hidden},
    {kResultLabel, ui::Kind::ColorStatic, {280, 285, 500, 30}, nullptr, {}, kBold, 0, ui::kWhite},
    {kStartButton, ui::Kind::PushButton, {240, 340, 580, 30}, "点击开始重新自检"},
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
        verdict->SetWindowText(std::string(kTesting));
    }
    for (const int id : kVerdictIds) Item<CColorStaticST>(id)->ShowWindow(true);
    m_state = TestState::AwaitingAnswer;
    m_nTicks = 0;
    SetTimer(kTestTimer, kTickMs);
    SendRequest(WM_REQ_START_SELF_TEST);
}

void CFcTestDlg::OnCheckAcknowledged(bool accepted) {
    if (m_state != TestState::AwaitingAnswer) return;
    if (!accepted) {
        FinishOpenVerdicts("未完成: 飞控拒绝了自检", ui::kRed);
        return;
    }
    m_state = TestState::Settling;
    m_nTicks = 0;
}

void CFcTestDlg::Interrupt(const std::string& why) {
    if (m_state == TestState::Idle) return;
    FinishOpenVerdicts(why, ui::kRed);
}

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
    m_linkVerdict = LinkVerdict::Silent;
    SendRequest(WM_REQ_JUDGE_SELF_TEST_LINK);
    switch (m_linkVerdict) {
    case LinkVerdict::Clean: FinishOpenVerdicts(std::string(kNormal), ui::kBlack); break;
    case LinkVerdict::Lossy: FinishOpenVerdicts(std::string(kUnreliable), ui::kRed); break;
    case LinkVerdict::Silent: FinishOpenVerdicts(std::string(kNoAnswer), ui::kRed); break;
    }
}

void CFcTestDlg::FinishOpenVerdicts(const std::string& text, ui::Color colour) {
    for (const int id : kVerdictIds) {
        auto* verdict = Item<CColorStaticST>(id);
        if (verdict->GetWindowText() != std::string(kTesting)) continue;  // a complaint
        verdict->SetTextColor(colour);
        verdict->SetWindowText(text);
    }
    m_state = TestState::Idle;
    KillTimer(kTestTimer);
}

void CFcTestDlg::ApplyPreArmText(const std::string& text, bool modeChannelHigh) {
    for (const PreArmRow& row : kPreArmRows) {
        if (!ui::Contains(text, row.complaint)) continue;
        const std::string verdict = std::string(row.verdict);
        SetVerdict(row.label, verdict);
        if (row.secondLabel != 0) SetVerdict(row.secondLabel, verdict);
    }
    // With the mode switch low the compass and GPS lines ask for P mode, whatever the text said
    // about them.
    if (!modeChannelHigh) {
        const std::string verdict = "请切换到P模式测试";
        SetVerdict(kCompassVerdict, verdict);
        SetVerdict(kGpsVerdict, verdict);
    }
}

void CFcTestDlg::SetVerdict(int id, const std::string& text) {
    auto* verdict = Item<CColorStaticST>(id);
    verdict->SetWindowText(text);
    verdict->SetTextColor(ui::kRed);
}
