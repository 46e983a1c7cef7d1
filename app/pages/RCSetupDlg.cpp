#include "RCSetupDlg.h"

#include <algorithm>
#include <limits>

#include "ButtonST.h"
#include "ColorStaticST.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kTitleFont{14, 800};

constexpr ui::Color kWhite = ui::kWhite;
constexpr ui::Color kTitle = ui::kOrangeBrown;
constexpr ui::Color kEnd = ui::kOrangeBrown;   // the stick-direction labels at a row's ends
constexpr ui::Color kLabelBk = ui::kPowderBlue;  // an indicator that is not chosen

constexpr texts::TextId kNotAvailable = texts::TextId::NotAvailable;

constexpr int kTrackbars[] = {CRCSetupDlg::kRollTrackbar, CRCSetupDlg::kPitchTrackbar,
    CRCSetupDlg::kThrottleTrackbar, CRCSetupDlg::kYawTrackbar, CRCSetupDlg::kModeTrackbar,
    CRCSetupDlg::kReturnSwitchTrackbar, CRCSetupDlg::kFeelTrackbar};
constexpr int kModeLabels[] = {CRCSetupDlg::kModeStabilizeLabel, CRCSetupDlg::kModeFailsafeLowLabel,
    CRCSetupDlg::kModeHeadlessLabel, CRCSetupDlg::kModeFailsafeHighLabel,
    CRCSetupDlg::kModeGpsLabel};
// Indicators whose text is centred: the return switch, the channel-8 switch, the mode zones.
constexpr int kCentredLabels[] = {CRCSetupDlg::kReturnOffLabel, CRCSetupDlg::kReturnOnLabel,
    CRCSetupDlg::kFeelLowLabel, CRCSetupDlg::kFeelHighLabel, CRCSetupDlg::kModeStabilizeLabel,
    CRCSetupDlg::kModeFailsafeLowLabel, CRCSetupDlg::kModeHeadlessLabel,
    CRCSetupDlg::kModeFailsafeHighLabel, CRCSetupDlg::kModeGpsLabel};

constexpr int kTrackbarMin = 900;   // microseconds
constexpr int kTrackbarMax = 2100;  // microseconds

// A calibrated stick must reach at least this far to both sides, microseconds.
constexpr std::int32_t kRequiredLowUs = 1300;
constexpr std::int32_t kRequiredHighUs = 1700;
// The four sticks are checked: a yaw range that never moved would leave the aircraft unable to
// turn, so it fails the calibration as a narrow roll, pitch or throttle range does.
constexpr int kCheckedChannels = 4;
constexpr texts::TextId kStickNames[kCheckedChannels] = {texts::TextId::RollChannel,
    texts::TextId::PitchChannel, texts::TextId::ThrottleChannel, texts::TextId::YawChannel};

// How many names a list "A, B, C" holds.
std::size_t CountNames(const std::string& list) {
    if (list.empty()) return 0;
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

// The summary lists channels 1 to 5, then 7, 8 and 6 (zero-based indices).
constexpr int kSummaryOrder[] = {0, 1, 2, 3, 4, 6, 7, 5};

constexpr unsigned kOff = ui::Hidden;
constexpr unsigned kDisplay = ui::Disabled;   // trackbars only display
constexpr unsigned kReadout = ui::ReadOnly;   // value fields only display, readably

// The receiver-type buttons: unselected at rest, black while the mouse is over them.
constexpr ui::Color kButtonBk = ui::kPowderBlue;

// The stick rows' labels reach up to their low-end labels at x = 395: the throttle row's
// Chinese label (ThrottleStick) in the CJK faces of Linux is wider than the 50 pixels it had
// with SimSun.
constexpr int kRowLabelWidth = 62;

}  // namespace

// Rows in the order of the page's control table; places are pixels within the page.
const ui::ControlRow CRCSetupDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    // Return-home switch, channel 7.
    {kReturnSwitchGroup, ui::Kind::Frame, {250, 10, 565, 90}},
    {kReturnSwitchTitle, ui::Kind::ColorStatic, {260, 20, 80, 20}, texts::TextId::ReturnTitle,
     kTitle, kTitleFont, 0, kWhite},
    {kReturnOffLabel, ui::Kind::ColorStatic, {420, 50, 50, 20}, texts::TextId::ReturnOffLabel,
     ui::kBlack, {}, 0, kLabelBk},
    {kReturnOnLabel, ui::Kind::ColorStatic, {570, 50, 50, 20}, texts::TextId::ReturnOnLabel,
     ui::kBlack, {}, 0, kLabelBk},
    {kReturnSwitchTrackbar, ui::Kind::Trackbar, {420, 75, 200, 20}, {}, {}, {}, kDisplay},
    {kReturnSwitchValue, ui::Kind::Edit, {660, 75, 40, 20}, kNotAvailable, {}, {}, kReadout},
    // Sticks, channels 1 to 4; the end labels name the stick direction at the low and high end.
    {kSticksGroup, ui::Kind::Frame, {250, 105, 565, 180}},
    {kSticksTitle, ui::Kind::ColorStatic, {260, 115, 80, 20}, texts::TextId::SticksTitle, kTitle,
     kTitleFont, 0, kWhite},
    {kRollCaption, ui::Kind::ColorStatic, {330, 150, kRowLabelWidth, 20}, texts::TextId::RollStick,
     {}, {}, 0, kWhite},
    {kPitchCaption, ui::Kind::ColorStatic, {330, 180, kRowLabelWidth, 20},
     texts::TextId::PitchStick, {}, {}, 0, kWhite},
    {kThrottleCaption, ui::Kind::ColorStatic, {330, 210, kRowLabelWidth, 20},
     texts::TextId::ThrottleStick, {}, {}, 0, kWhite},
    {kYawCaption, ui::Kind::ColorStatic, {330, 240, kRowLabelWidth, 20}, texts::TextId::YawStick,
     {}, {}, 0, kWhite},
    {kRollLowEnd, ui::Kind::ColorStatic, {395, 150, 20, 20}, texts::TextId::EndLeft, kEnd, {}, 0,
     kWhite},
    {kPitchLowEnd, ui::Kind::ColorStatic, {395, 180, 20, 20}, texts::TextId::EndUp, kEnd, {}, 0,
     kWhite},
    {kThrottleLowEnd, ui::Kind::ColorStatic, {395, 210, 20, 20}, texts::TextId::EndDown, kEnd, {},
     0, kWhite},
    {kYawLowEnd, ui::Kind::ColorStatic, {395, 240, 20, 20}, texts::TextId::EndLeft, kEnd, {}, 0,
     kWhite},
    {kRollTrackbar, ui::Kind::Trackbar, {420, 143, 200, 30}, {}, {}, {}, kDisplay},
    {kPitchTrackbar, ui::Kind::Trackbar, {420, 173, 200, 30}, {}, {}, {}, kDisplay},
    {kThrottleTrackbar, ui::Kind::Trackbar, {420, 203, 200, 30}, {}, {}, {}, kDisplay},
    {kYawTrackbar, ui::Kind::Trackbar, {420, 233, 200, 30}, {}, {}, {}, kDisplay},
    {kRollHighEnd, ui::Kind::ColorStatic, {630, 150, 20, 20}, texts::TextId::EndRight, kEnd, {}, 0,
     kWhite},
    {kPitchHighEnd, ui::Kind::ColorStatic, {630, 180, 20, 20}, texts::TextId::EndDown, kEnd, {}, 0,
     kWhite},
    {kThrottleHighEnd, ui::Kind::ColorStatic, {630, 210, 20, 20}, texts::TextId::EndUp, kEnd, {}, 0,
     kWhite},
    {kYawHighEnd, ui::Kind::ColorStatic, {630, 240, 20, 20}, texts::TextId::EndRight, kEnd, {}, 0,
     kWhite},
    {kRollValue, ui::Kind::Edit, {660, 145, 50, 25}, kNotAvailable, {}, {}, kReadout},
    {kPitchValue, ui::Kind::Edit, {660, 175, 50, 25}, kNotAvailable, {}, {}, kReadout},
    {kThrottleValue, ui::Kind::Edit, {660, 205, 50, 25}, kNotAvailable, {}, {}, kReadout},
    {kYawValue, ui::Kind::Edit, {660, 235, 50, 25}, kNotAvailable, {}, {}, kReadout},
    // Flight modes, channel 5.
    {kModeGroup, ui::Kind::Frame, {250, 290, 567, 83}},
    {kModeTitle, ui::Kind::ColorStatic, {265, 300, 80, 20}, texts::TextId::ModeTitle, kTitle,
     kTitleFont, 0, kWhite},
    {kModeStabilizeLabel, ui::Kind::ColorStatic, {265, 325, 50, 20}, texts::TextId::ModeStabilize,
     ui::kBlack, {}, 0, kLabelBk},
    {kModeFailsafeLowLabel, ui::Kind::ColorStatic, {316, 325, 50, 20}, texts::TextId::ModeFailsafe,
     ui::kBlack, {}, 0, kLabelBk},
    {kModeHeadlessLabel, ui::Kind::ColorStatic, {367, 325, 50, 20}, texts::TextId::ModeHeadless,
     ui::kBlack, {}, 0, kLabelBk},
    {kModeFailsafeHighLabel, ui::Kind::ColorStatic, {418, 325, 50, 20}, texts::TextId::ModeFailsafe,
     ui::kBlack, {}, 0, kLabelBk},
    {kModeGpsLabel, ui::Kind::ColorStatic, {469, 325, 50, 20}, texts::TextId::ModeGps, ui::kBlack,
     {}, 0, kLabelBk},
    {kModeTrackbar, ui::Kind::Trackbar, {265, 350, 254, 20}, {}, {}, {}, kDisplay},
    {kModeValue, ui::Kind::Edit, {525, 348, 50, 20}, kNotAvailable, {}, {}, kReadout},
    {kCalibrationButton, ui::Kind::PushButton, {700, 335, 80, 30}, texts::TextId::RcCalibrate},
    // Above the button, up to two lines: empty until a calibration has written.
    {kWriteResultLabel, ui::Kind::ColorStatic, {580, 297, 200, 36}, {}, ui::kBlack, {}, 0, kWhite},

    // Laid out and hidden; the main window still marks the receiver type and moves channel 8.
    // Receiver type.
    {kReceiverTypeGroup, ui::Kind::Frame, {250, 10, 270, 90}, {}, {}, {}, kOff},
    {kReceiverTypeTitle, ui::Kind::ColorStatic, {260, 20, 90, 20}, texts::TextId::ReceiverTypeTitle,
     kTitle, kTitleFont, kOff, kWhite},
    {kPpmButton, ui::Kind::ColorButton, {265, 55, 70, 25}, texts::TextId::Ppm, ui::kBlack, {}, kOff,
     kButtonBk},
    {kPwmButton, ui::Kind::ColorButton, {345, 55, 70, 25}, texts::TextId::Pwm, ui::kBlack, {}, kOff,
     kButtonBk},
    {kSbusButton, ui::Kind::ColorButton, {425, 55, 70, 25}, texts::TextId::Sbus, ui::kBlack, {},
     kOff, kButtonBk},
    // Channel 8.
    {kFeelGroup, ui::Kind::Frame, {530, 10, 285, 90}, {}, {}, {}, kOff},
    {kFeelTitle, ui::Kind::ColorStatic, {540, 20, 80, 20}, texts::TextId::FeelTitle, kTitle,
     kTitleFont, kOff, kWhite},
    {kFeelLowLabel, ui::Kind::ColorStatic, {600, 50, 50, 20}, texts::TextId::FeelComfort,
     ui::kBlack, {}, kOff, kLabelBk},
    {kFeelHighLabel, ui::Kind::ColorStatic, {700, 50, 50, 20}, texts::TextId::FeelComfort,
     ui::kBlack, {}, kOff, kLabelBk},
    {kFeelTrackbar, ui::Kind::Trackbar, {600, 75, 150, 20}, {}, {}, {}, kOff | kDisplay},
    {kFeelValue, ui::Kind::Edit, {760, 75, 40, 20}, kNotAvailable, {}, {}, kOff | kReadout},
    // "Read": hidden, and its click does nothing.
    {kReadButton, ui::Kind::PushButton, {700, 300, 60, 25}, texts::TextId::ReadButton, {}, {},
     kOff},
};

const ui::CommandMap<CRCSetupDlg> CRCSetupDlg::kCommands = {
    {kCalibrationButton, &CRCSetupDlg::OnStickCalibration},
    {kPpmButton, &CRCSetupDlg::OnPpmClicked},
    {kPwmButton, &CRCSetupDlg::OnPwmClicked},
    {kSbusButton, &CRCSetupDlg::OnSbusClicked},
    {kReadButton, nullptr},
};

CRCSetupDlg::CRCSetupDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) {
    m_nChanMin.fill(kCentreUs);
    m_nChanMax.fill(kCentreUs);
    m_nChanCur.fill(kCentreUs);
    m_nSeenMin.fill(std::numeric_limits<std::int32_t>::max());
    m_nSeenMax.fill(std::numeric_limits<std::int32_t>::min());
    BindCommands(this, kCommands);
}

void CRCSetupDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(img::kRcExplanation);
    for (const int id : kCentredLabels)
        Item<CColorStaticST>(id)->SetAlignment(ui::TextAlign::Centre);
    for (const int id : kTrackbars) {
        auto* trackbar = Item<ui::Trackbar>(id);
        trackbar->SetRange(kTrackbarMin, kTrackbarMax);
        trackbar->SetPos(kTrackbarMin);
    }
    for (const int id : {kPpmButton, kPwmButton, kSbusButton})
        Item<CButtonST>(id)->SetActiveColors(ui::kBlack, ui::kWhite, false);
}

void CRCSetupDlg::OnShowWindow(bool shown) {
    if (shown) SendRequest(WM_REQ_SYNC_RC_PAGE);
}

void CRCSetupDlg::ResetModeLabels() {
    for (const int id : kModeLabels) {
        auto* label = Item<CColorStaticST>(id);
        if (label == nullptr) continue;
        label->SetBkColor(kLabelBk);
        label->SetTextColor(ui::kBlack);
    }
}

// ---- Stick calibration ----

void CRCSetupDlg::OnStickCalibration() {
    if (m_bCapture)
        FinishCalibration();
    else
        StartCalibration();
}

void CRCSetupDlg::StartCalibration() {
    MessageBox(texts::Text(texts::TextId::RcMoveSticks));
    m_nChanMin.fill(kCentreUs);
    m_nChanMax.fill(kCentreUs);
    m_nSeenMin.fill(std::numeric_limits<std::int32_t>::max());
    m_nSeenMax.fill(std::numeric_limits<std::int32_t>::min());
    m_bAwaitingLateEcho = false;
    ShowWriteResult(std::string(), ui::kBlack);
    SetDlgItemText(kCalibrationButton, texts::Text(texts::TextId::RcFinish));
    m_bCapture = true;
}

void CRCSetupDlg::FinishCalibration() {
    SetDlgItemText(kCalibrationButton, texts::Text(texts::TextId::RcCalibrate));
    // Recording goes on while this box is open, so the current values end up centred.
    MessageBox(texts::Text(texts::TextId::RcCentreSticks));
    m_bCapture = false;
    // Composed from the centred sticks, so that its centre column holds the trims written.
    MessageBox(CalibrationSummary());
    for (int i = 0; i < kCheckedChannels; ++i) {
        if (m_nChanMin[i] > kRequiredLowUs || m_nChanMax[i] < kRequiredHighUs) {
            MessageBox(texts::Format(texts::TextId::RcRangeFailed, texts::Text(kStickNames[i]),
                                     m_nChanMin[i], m_nChanMax[i], kRequiredLowUs,
                                     kRequiredHighUs));
            return;
        }
    }
    m_writeOutcome = RcWriteOutcome::NotConnected;
    m_strWriteReport.clear();
    SendRequest(WM_REQ_WRITE_RC_CALIBRATION);
    const std::string report = std::string(m_strWriteReport);
    switch (m_writeOutcome) {
    case RcWriteOutcome::Confirmed: {
        ShowWriteResult(texts::Text(texts::TextId::RcWrittenConfirmed), ui::kConfirmedText);
        const std::string done = texts::Text(texts::TextId::RcCalibrated);
        MessageBox(report.empty() ? done : done + "\n" + report);
        break;
    }
    case RcWriteOutcome::Unconfirmed:
        // The parameters went out; only their echoes are missing, so they may well be set.
        m_bAwaitingLateEcho = true;
        ShowLateConfirmations(CountNames(report));
        MessageBox(texts::Format(texts::TextId::RcUnconfirmed, report.c_str()));
        break;
    case RcWriteOutcome::NotAnswering:
        MessageBox(texts::Text(texts::TextId::RcNotAnswering));
        break;
    case RcWriteOutcome::NotConnected:
        MessageBox(texts::Text(texts::TextId::RcNotConnected));
        break;
    }
}

void CRCSetupDlg::EndCalibration() {
    if (!m_bCapture) return;
    m_bCapture = false;
    SetDlgItemText(kCalibrationButton, texts::Text(texts::TextId::RcCalibrate));
}

CRCSetupDlg::RangeUse CRCSetupDlg::RangeUseOf(int i) const {
    if (i < kStickChannels) return RangeUse::Written;
    // No sample at all counts as unmoved: the check of the sticks refuses such a run anyway.
    if (m_nSeenMin[i] > m_nSeenMax[i]) return RangeUse::Unmoved;
    if (m_nSeenMin[i] < kPlausibleLowUs || m_nSeenMax[i] > kPlausibleHighUs)
        return RangeUse::NoSignal;
    // In 64 bits: the samples are microseconds of 16 bits, but the arrays are anyone's to set.
    if (std::int64_t{m_nSeenMax[i]} - m_nSeenMin[i] < kUnmovedSpanUs) return RangeUse::Unmoved;
    return RangeUse::Written;
}

bool CRCSetupDlg::WritesTrim(int i) const {
    return i < kStickChannels && m_nChanCur[i] >= kTrimLowUs && m_nChanCur[i] <= kTrimHighUs;
}

std::string CRCSetupDlg::CalibrationSummary() const {
    std::string text = std::string(texts::Text(texts::TextId::RcSummaryHeader)) + "\n";
    int row = 1;
    for (const int i : kSummaryOrder) {
        switch (RangeUseOf(i)) {
        case RangeUse::Unmoved:
            text += texts::Format(texts::TextId::RcSummaryUnmoved, row++) + "\n";
            continue;
        case RangeUse::NoSignal:
            text += texts::Format(texts::TextId::RcSummaryNoSignal, row++) + "\n";
            continue;
        case RangeUse::Written:
            break;
        }
        // The centre column holds the trim written: switches have none, and a stick whose
        // centre is out of range keeps the controller's.
        std::string centre = "-";
        if (WritesTrim(i))
            centre = ui::Format("%d", m_nChanCur[i]);
        else if (i < kStickChannels)
            centre = texts::Format(texts::TextId::RcTrimNotWritten, m_nChanCur[i]);
        text += ui::Format("%d\t%d\t%s\t%d\n", row++, m_nChanMin[i], centre.c_str(),
                           m_nChanMax[i]);
    }
    return text;
}

void CRCSetupDlg::ShowLateConfirmations(std::size_t stillUnconfirmed) {
    if (!m_bAwaitingLateEcho) return;
    if (stillUnconfirmed == 0) {
        m_bAwaitingLateEcho = false;
        ShowWriteResult(texts::Text(texts::TextId::RcConfirmedLater), ui::kConfirmedText);
        return;
    }
    ShowWriteResult(texts::Format(texts::TextId::RcStillUnconfirmed,
                                  static_cast<unsigned>(stillUnconfirmed)),
                    ui::kUnconfirmedText);
}

void CRCSetupDlg::ShowWriteResult(const std::string& text, ui::Color colour) {
    auto* label = Item<CColorStaticST>(kWriteResultLabel);
    if (label == nullptr) return;
    label->SetTextColor(colour);
    label->SetWindowText(text);
}

// ---- Receiver type (hidden) ----

void CRCSetupDlg::OnPpmClicked() { SendRequest(WM_REQ_WRITE_RC_TYPE, 2); }
void CRCSetupDlg::OnPwmClicked() { SendRequest(WM_REQ_WRITE_RC_TYPE, 1); }
void CRCSetupDlg::OnSbusClicked() { SendRequest(WM_REQ_WRITE_RC_TYPE, 3); }
