#include "CompassDlg.h"

#include "ColorStaticST.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kLabelFont{14, 800};

constexpr unsigned kIdlePicture = img::kCompassRest;
constexpr unsigned kHorizontalPicture = img::kCompassXy;
constexpr unsigned kNoseDownPicture = img::kCompassZ;
constexpr unsigned kExplanationPanel = img::kPanelCompass;

constexpr int kSixFaceSeconds = 120;

constexpr texts::TextId kInterrupted = texts::TextId::CalibrationInterrupted;
// The port is open, nothing comes.
constexpr texts::TextId kInterruptedSilent = texts::TextId::CalibrationInterruptedSilent;
constexpr texts::TextId kTimedOut = texts::TextId::CalibrationTimedOut;

}  // namespace

const ui::ControlRow CCompassDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kCalibrationGroup, ui::Kind::Frame, {240, 10, 580, 365}},
    {kPositionPicture, ui::Kind::Picture, {256, 20, 548, 289}, {}, {}, {}, ui::CentreImage},
    {kTwoFaceButton, ui::Kind::PushButton, {256, 335, 550, 30}, texts::TextId::CompassTwoFaceStart},
    {kSixFaceButton, ui::Kind::PushButton, {256, 335, 550, 30}, texts::TextId::CompassSixFaceStart,
     {}, {}, ui::Hidden},
    {kCountdownLabel, ui::Kind::ColorStatic, {256, 20, 150, 20}, {}, ui::kOrangeBrown,
     kLabelFont, ui::Hidden, ui::kWhite},
    {kResultLabel, ui::Kind::ColorStatic, {350, 280, 400, 30}, {}, {}, kLabelFont, 0,
     ui::kWhite},
};

const ui::CommandMap<CCompassDlg> CCompassDlg::kCommands = {
    {kTwoFaceButton, &CCompassDlg::OnTwoFaceButton},
    {kSixFaceButton, &CCompassDlg::OnSixFaceButton},
};

CCompassDlg::CCompassDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) { BindCommands(this, kCommands); }

void CCompassDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(kExplanationPanel);
    m_stPicture = Item<ui::Picture>(kPositionPicture);
    m_btnTwoFace = Item<ui::PushButton>(kTwoFaceButton);
    m_btnSixFace = Item<ui::PushButton>(kSixFaceButton);
    m_stCountdown = Item<CColorStaticST>(kCountdownLabel);
    m_stResult = Item<CColorStaticST>(kResultLabel);
    m_stResult->SetAlignment(ui::TextAlign::Centre);
    m_stPicture->SetBitmap(kIdlePicture);
}

void CCompassDlg::OnTwoFaceButton() {
    SendRequest(WM_REQ_START_COMPASS_CAL_TWO_FACE);
    m_btnSixFace->EnableWindow(false);
    m_btnTwoFace->EnableWindow(false);
    m_stCountdown->ShowWindow(false);
    m_stResult->ShowWindow(false);
    StartTextWait();
}

void CCompassDlg::OnSixFaceButton() {
    SendRequest(WM_REQ_START_COMPASS_CAL_SIX_FACE);
    m_btnSixFace->EnableWindow(false);
    m_btnTwoFace->EnableWindow(false);
    m_stResult->ShowWindow(false);
    m_nSecondsLeft = kSixFaceSeconds;
    // Keeps the previous run's text until the first tick rewrites it.
    m_stCountdown->ShowWindow(true);
    SetTimer(kSixFaceTimer, kTickMs);
    StartTextWait();
}

void CCompassDlg::OnTimer(unsigned id) {
    if (id == kTextWaitTimer) {
        if (++m_nWaitedSeconds >= kTextWaitSeconds) TimeOut();
        return;
    }
    if (id != kSixFaceTimer) return;
    --m_nSecondsLeft;
    if (m_nSecondsLeft > 0) {
        m_stCountdown->SetWindowText(texts::Format(texts::TextId::TimeLeft, m_nSecondsLeft));
        return;
    }
    m_stCountdown->SetWindowText(texts::Text(texts::TextId::TimeUp));
    EnableButtons();
    m_stCountdown->ShowWindow(false);
    KillTimer(kSixFaceTimer);
    // The countdown ran out with the controller's run still open: no result will be shown.
    if (m_bRunning) TimeOut();
}

void CCompassDlg::OnCompassText(const std::string& text) {
    // The controller is at work: its next text gets the whole wait again.
    if (m_bRunning && ui::Contains(text, "compass-")) m_nWaitedSeconds = 0;
    if (ui::Contains(text, "compass-doing-xy")) m_stPicture->SetBitmap(kHorizontalPicture);
    if (ui::Contains(text, "compass-xy-error")) {
        MessageBox(texts::Text(texts::TextId::CompassXyFailed));
        Reset();
    }
    if (ui::Contains(text, "compass-doing-z")) m_stPicture->SetBitmap(kNoseDownPicture);
    if (ui::Contains(text, "compass-z-error")) {
        MessageBox(texts::Text(texts::TextId::CompassZFailed));
        Reset();
    }
    if (ui::Contains(text, "compass-done-good"))
        Finish(texts::Text(texts::TextId::CompassGood), ui::kGreen);
    if (ui::Contains(text, "compass-done-normal"))
        Finish(texts::Text(texts::TextId::CompassNormal), ui::kGreen);
    if (ui::Contains(text, "compass-done-bad"))
        Finish(texts::Text(texts::TextId::CompassFailed), ui::kRed);
}

void CCompassDlg::ReturnToIdle(RunCut why) {
    // An idle page keeps what it shows, the result of its last run included.
    if (m_btnSixFace->IsWindowEnabled() && m_btnTwoFace->IsWindowEnabled() &&
        !HasTimer(kSixFaceTimer) && !m_bRunning)
        return;
    m_stCountdown->SetWindowText(std::string());
    // A run cut off says so: a silent return to idle would read as if nothing had started.
    Finish(texts::Text(why == RunCut::ControllerSilent ? kInterruptedSilent : kInterrupted),
           ui::kRed);
}

// An error ends the controller's run but not the page's countdown, which ends on its own.
void CCompassDlg::Reset() {
    m_stPicture->SetBitmap(kIdlePicture);
    EnableButtons();
    m_bRunning = false;
    KillTimer(kTextWaitTimer);
}

void CCompassDlg::StartTextWait() {
    m_bRunning = true;
    m_nWaitedSeconds = 0;
    SetTimer(kTextWaitTimer, kTickMs);
}

void CCompassDlg::TimeOut() {
    Finish(std::string(texts::Text(kTimedOut)), ui::kRed);
}

void CCompassDlg::Finish(const std::string& text, ui::Color background) {
    m_stResult->SetWindowText(text);
    m_stResult->SetBkColor(background);
    m_stResult->SetTextColor(ui::kWhite);
    m_stResult->ShowWindow(true);
    KillTimer(kSixFaceTimer);
    m_stCountdown->ShowWindow(false);
    EnableButtons();
    Reset();
}

void CCompassDlg::EnableButtons() {
    m_btnSixFace->EnableWindow(true);
    m_btnTwoFace->EnableWindow(true);
}
