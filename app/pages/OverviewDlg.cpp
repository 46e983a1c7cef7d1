/*
 * Builds the dashboard page from a table of controls and turns clicks on some of its value labels
 * into page requests. The constructor binds kCommands; OnInitDialog creates the rows of kControls
 * and sets up the four trackbars, and after that the page itself writes no value. A click runs
 * from the label's id through kCommands to a handler, which hands a request code to Request and so
 * to the sink; acting on it is left to the receiver. A clickable label therefore needs two things
 * that must agree: the Notify flag in its row and an entry in kCommands.
 */
#include "OverviewDlg.h"

#include "PageBackground.h"
#include "RequestSink.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

// Used by the two column headings, Basics on the left and Advanced on the right.
constexpr ui::FontSpec kHeadingFont{15, 800};
// One step smaller than the headings. The pressure caption uses it too, so inside the return group
// it reads as a title of its own.
constexpr ui::FontSpec kTitleFont{14, 800};
// Worn by the two visible label values, return altitude and pressure; the hidden values leave
// their font field empty.
constexpr ui::FontSpec kValueFont{13, 700, true};

// Given as the background of every text label here, so that the labels blend into the white panel
// instead of standing on it as boxes.
constexpr ui::Color kWhite = ui::kWhite;
// Low and high follow the channel value, not the direction: pitch has Up at its low end and Down
// at its high end, while throttle has Down low and Up high. Making the two rows look alike would
// mislabel one of them.
constexpr ui::Color kEnd = ui::kOrangeBrown;  // the stick-direction labels at a row's ends

// Values stand at "N/A" until the controller reports them.
constexpr texts::TextId kNotAvailable = texts::TextId::NotAvailable;

// The trackbars that OnInitDialog gives a range. A trackbar added to kControls has to be added
// here as well, or it keeps the control's own default range.
constexpr int kStickTrackbars[] = {COverviewDlg::kRollTrackbar, COverviewDlg::kPitchTrackbar,
    COverviewDlg::kThrottleTrackbar, COverviewDlg::kYawTrackbar};

// Also the starting position, so a trackbar rests at the low end of its range until a value is
// written. The middle of the range is (900 + 2100) / 2 = 1500.
constexpr int kTrackbarMin = 900;   // microseconds
constexpr int kTrackbarMax = 2100;  // microseconds

// For hidden frames and captions, and for kGpsAltitudeValue, a hidden value that has no click
// handler.
constexpr unsigned kHiddenText = ui::Hidden;
// For hidden values that do have a handler. Each row with this pair of flags has its id in
// kCommands, so a group that is shown one day responds without further wiring.
constexpr unsigned kHiddenValue = ui::Hidden | ui::Notify;

}  // namespace

// Rows in the order of the page's control table; the white panel comes first so that everything
// else is drawn above it. Places are pixels within the page.
const ui::ControlRow COverviewDlg::kControls[] = {
    {kBackgroundLabel, ui::Kind::ColorStatic, {10, 10, 830, 425}, {}, {}, {}, 0, kWhite},
    {kBasicsHeading, ui::Kind::ColorStatic, {35, 25, 100, 21}, texts::TextId::BasicsHeading,
     ui::kDarkRed, kHeadingFont, 0, kWhite},
    {kChannelsGroup, ui::Kind::Frame, {33, 60, 505, 180}},
    {kChannelsTitle, ui::Kind::ColorStatic, {50, 70, 80, 21}, texts::TextId::ChannelsTitle,
     ui::kOrangeBrown, kTitleFont, 0, kWhite},
    {kRollCaption, ui::Kind::ColorStatic, {110, 105, 70, 20}, texts::TextId::RollStick, {}, {}, 0,
     kWhite},
    {kPitchCaption, ui::Kind::ColorStatic, {110, 135, 70, 20}, texts::TextId::PitchStick, {}, {}, 0,
     kWhite},
    {kThrottleCaption, ui::Kind::ColorStatic, {110, 165, 70, 20}, texts::TextId::ThrottleStick, {},
     {}, 0, kWhite},
    {kYawCaption, ui::Kind::ColorStatic, {110, 195, 70, 20}, texts::TextId::YawStick, {}, {}, 0,
     kWhite},
    // The end labels name the stick direction at the low (left) and the high (right) end.
    {kRollLowEnd, ui::Kind::ColorStatic, {195, 105, 30, 20}, texts::TextId::EndLeft, kEnd, {}, 0,
     kWhite},
    {kPitchLowEnd, ui::Kind::ColorStatic, {195, 135, 20, 20}, texts::TextId::EndUp, kEnd, {}, 0,
     kWhite},
    {kThrottleLowEnd, ui::Kind::ColorStatic, {195, 165, 20, 20}, texts::TextId::EndDown, kEnd, {},
     0, kWhite},
    {kYawLowEnd, ui::Kind::ColorStatic, {195, 195, 20, 20}, texts::TextId::EndLeft, kEnd, {}, 0,
     kWhite},
    {kRollTrackbar, ui::Kind::Trackbar, {220, 100, 150, 30}, {}, {}, {}, ui::Disabled},
    {kPitchTrackbar, ui::Kind::Trackbar, {220, 130, 150, 30}, {}, {}, {}, ui::Disabled},
    {kThrottleTrackbar, ui::Kind::Trackbar, {220, 160, 150, 30}, {}, {}, {}, ui::Disabled},
    {kYawTrackbar, ui::Kind::Trackbar, {220, 190, 150, 30}, {}, {}, {}, ui::Disabled},
    {kRollHighEnd, ui::Kind::ColorStatic, {380, 105, 30, 20}, texts::TextId::EndRight, kEnd, {}, 0,
     kWhite},
    {kPitchHighEnd, ui::Kind::ColorStatic, {380, 135, 30, 20}, texts::TextId::EndDown, kEnd, {}, 0,
     kWhite},
    {kThrottleHighEnd, ui::Kind::ColorStatic, {380, 165, 30, 20}, texts::TextId::EndUp, kEnd, {}, 0,
     kWhite},
    {kYawHighEnd, ui::Kind::ColorStatic, {380, 195, 30, 20}, texts::TextId::EndRight, kEnd, {}, 0,
     kWhite},
    {kRollValue, ui::Kind::Edit, {410, 103, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {kPitchValue, ui::Kind::Edit, {410, 133, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {kThrottleValue, ui::Kind::Edit, {410, 163, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {kYawValue, ui::Kind::Edit, {410, 193, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {kAdvancedHeading, ui::Kind::ColorStatic, {570, 25, 100, 21}, texts::TextId::AdvancedHeading,
     ui::kDarkRed, kHeadingFont, 0, kWhite},
    {kReturnGroup, ui::Kind::Frame, {570, 55, 260, 150}},
    {kReturnTitle, ui::Kind::ColorStatic, {585, 65, 80, 21}, texts::TextId::ReturnTitle,
     ui::kOrangeBrown, kTitleFont, 0, kWhite},
    {kReturnAltitudeCaption, ui::Kind::ColorStatic, {610, 130, 80, 18},
     texts::TextId::ReturnAltitudeCaption, {}, {}, 0, kWhite},
    {kReturnAltitudeValue, ui::Kind::ColorStatic, {700, 130, 80, 18}, kNotAvailable, ui::kBlue,
     kValueFont, ui::Notify, kWhite},
    {kPressureCaption, ui::Kind::ColorStatic, {610, 160, 80, 21}, texts::TextId::PressureCaption,
     ui::kOrangeBrown, kTitleFont, 0, kWhite},
    {kPressureValue, ui::Kind::ColorStatic, {700, 160, 80, 18}, kNotAvailable, ui::kBlue,
     kValueFont, 0,
     kWhite},

    // Laid out and hidden; the main window still writes their values, and a click on a value
    // asks for the page that sets it.
    // Aircraft type.
    {kAirframeGroup, ui::Kind::Frame, {33, 250, 245, 80}, {}, {}, {}, kHiddenText},
    {kAirframeTitle, ui::Kind::ColorStatic, {50, 260, 80, 21}, texts::TextId::AirframeTitle,
     ui::kOrangeBrown, kTitleFont, kHiddenText, kWhite},
    {kAirframeCaption, ui::Kind::ColorStatic, {60, 295, 90, 18}, texts::TextId::AirframeCaption, {},
     {}, kHiddenText, kWhite},
    {kAirframeValue, ui::Kind::ColorStatic, {155, 295, 100, 18}, kNotAvailable, {}, {},
     kHiddenValue, kWhite},
    // Transmitter type.
    {kReceiverGroup, ui::Kind::Frame, {293, 250, 245, 80}, {}, {}, {}, kHiddenText},
    {kReceiverTitle, ui::Kind::ColorStatic, {310, 260, 80, 21}, texts::TextId::ReceiverTitle,
     ui::kOrangeBrown, kTitleFont, kHiddenText, kWhite},
    {kReceiverCaption, ui::Kind::ColorStatic, {320, 295, 90, 18}, texts::TextId::ReceiverCaption,
     {}, {}, kHiddenText, kWhite},
    {kReceiverValue, ui::Kind::ColorStatic, {415, 295, 80, 18}, kNotAvailable, {}, {}, kHiddenValue,
     kWhite},
    // Sensitivity.
    {kGainsGroup, ui::Kind::Frame, {33, 340, 505, 85}, {}, {}, {}, kHiddenText},
    {kGainsTitle, ui::Kind::ColorStatic, {50, 350, 80, 21}, texts::TextId::GainsTitle,
     ui::kOrangeBrown, kTitleFont, kHiddenText, kWhite},
    {kRollGainCaption, ui::Kind::ColorStatic, {70, 385, 40, 18}, texts::TextId::Roll, {}, {},
     kHiddenText, kWhite},
    {kRollGainValue, ui::Kind::ColorStatic, {115, 385, 60, 18}, kNotAvailable, {}, {}, kHiddenValue,
     kWhite},
    {kPitchGainCaption, ui::Kind::ColorStatic, {215, 385, 40, 18}, texts::TextId::Pitch, {}, {},
     kHiddenText, kWhite},
    {kPitchGainValue, ui::Kind::ColorStatic, {260, 385, 60, 18}, kNotAvailable, {}, {},
     kHiddenValue, kWhite},
    {kYawGainCaption, ui::Kind::ColorStatic, {360, 385, 40, 18}, texts::TextId::Yaw, {}, {},
     kHiddenText, kWhite},
    {kYawGainValue, ui::Kind::ColorStatic, {405, 385, 60, 18}, kNotAvailable, {}, {}, kHiddenValue,
     kWhite},
    // Voltage protection.
    {kVoltageGroup, ui::Kind::Frame, {570, 215, 260, 210}, {}, {}, {}, kHiddenText},
    {kVoltageTitle, ui::Kind::ColorStatic, {585, 225, 80, 21}, texts::TextId::VoltageTitle,
     ui::kOrangeBrown, kTitleFont, kHiddenText, kWhite},
    {kLowVoltageActionCaption, ui::Kind::ColorStatic, {600, 260, 95, 18},
     texts::TextId::LowVoltageActionCaption, {}, {}, kHiddenText, kWhite},
    {kLowVoltageActionValue, ui::Kind::ColorStatic, {700, 260, 100, 18}, kNotAvailable, {}, {},
     kHiddenValue, kWhite},
    {kBatteryVoltageCaption, ui::Kind::ColorStatic, {600, 295, 95, 18},
     texts::TextId::PresentVoltageCaption, {}, {}, kHiddenText, kWhite},
    {kBatteryVoltageValue, ui::Kind::ColorStatic, {700, 295, 100, 18}, kNotAvailable, {}, {},
     kHiddenValue, kWhite},
    {kLevel1Caption, ui::Kind::ColorStatic, {600, 330, 95, 18}, texts::TextId::Level1VoltageCaption,
     {}, {}, kHiddenText, kWhite},
    {kLevel1Value, ui::Kind::ColorStatic, {700, 330, 100, 18}, kNotAvailable, {}, {}, kHiddenValue,
     kWhite},
    {kLevel2Caption, ui::Kind::ColorStatic, {600, 365, 95, 18}, texts::TextId::Level2VoltageCaption,
     {}, {}, kHiddenText, kWhite},
    {kLevel2Value, ui::Kind::ColorStatic, {700, 365, 100, 18}, kNotAvailable, {}, {}, kHiddenValue,
     kWhite},
    // GPS altitude.
    {kGpsAltitudeCaption, ui::Kind::ColorStatic, {610, 190, 85, 18},
     texts::TextId::AltitudeMetresCaption, {}, {}, kHiddenText, kWhite},
    {kGpsAltitudeValue, ui::Kind::ColorStatic, {700, 190, 80, 18}, kNotAvailable, {}, {},
     kHiddenText, kWhite},
};

// Ten labels lead to five handlers: the three gains share one and the four voltage values share
// another. Only kReturnAltitudeValue belongs to a row that starts visible. kPressureValue and
// kGpsAltitudeValue are left out here and carry no Notify flag in the table.
const ui::CommandMap<COverviewDlg> COverviewDlg::kCommands = {
    {kReturnAltitudeValue, &COverviewDlg::OnReturnAltitudeClicked},
    {kAirframeValue, &COverviewDlg::OnFrameTypeClicked},
    {kReceiverValue, &COverviewDlg::OnReceiverTypeClicked},
    {kRollGainValue, &COverviewDlg::OnSensitivityClicked},
    {kPitchGainValue, &COverviewDlg::OnSensitivityClicked},
    {kYawGainValue, &COverviewDlg::OnSensitivityClicked},
    {kLowVoltageActionValue, &COverviewDlg::OnVoltageClicked},
    {kBatteryVoltageValue, &COverviewDlg::OnVoltageClicked},
    {kLevel1Value, &COverviewDlg::OnVoltageClicked},
    {kLevel2Value, &COverviewDlg::OnVoltageClicked},
};

// The sink is kept as a plain pointer and never deleted here, so it must outlive the page. It is
// fixed at construction and cannot be exchanged later.
COverviewDlg::COverviewDlg(ui::Dialog* mainWindow, IRequestSink* requests)
    : ui::Dialog(mainWindow), m_pRequests(requests) {
    // Needs only ids and member functions, so it can run before OnInitDialog has created a single
    // control.
    BindCommands(this, kCommands);
}

void COverviewDlg::OnInitDialog() {
    // Leaves a margin of 10 pixels on each side of the white panel: 10 + 830 + 10 = 850 across and
    // 10 + 425 + 10 = 445 down. A new size needs a new kBackgroundLabel row too.
    ResizeWindow(850, 445);
    // Seen only in that margin, since the panel covers the rest.
    SetBackgroundColor(kMenuPageBackground);
    // Must come before the loop, which looks the trackbars up by id.
    CreateControls(kControls);
    for (const int id : kStickTrackbars) {
        // The result is used without a null test, so each id in the list must have a Trackbar row
        // in kControls.
        auto* trackbar = Item<ui::Trackbar>(id);
        // The range goes first, so that 900 is already a valid position when it is set.
        trackbar->SetRange(kTrackbarMin, kTrackbarMax);
        trackbar->SetPos(kTrackbarMin);
    }
}

// The one way out of the page: the five handlers differ only in the code they pass. The null test
// stands here so that none of them needs its own.
void COverviewDlg::Request(unsigned request) {
    if (m_pRequests != nullptr) m_pRequests->Send(request, 0, 0);
}

// The request code alone names the destination; the page neither hides itself nor opens another.
void COverviewDlg::OnReturnAltitudeClicked() { Request(WM_REQ_GOTO_RETURN); }
void COverviewDlg::OnFrameTypeClicked() { Request(WM_REQ_GOTO_FRAME); }
void COverviewDlg::OnReceiverTypeClicked() { Request(WM_REQ_GOTO_RC); }
// Shared by the roll, pitch and yaw gains. The request does not tell which of them was clicked.
void COverviewDlg::OnSensitivityClicked() { Request(WM_REQ_GOTO_SENSITIVITY); }
// Shared by the four values of the voltage group, again without telling which. A value that needs
// a different destination needs its own handler and kCommands entry.
void COverviewDlg::OnVoltageClicked() { Request(WM_REQ_GOTO_VOLTAGE); }
