#include "AccSetupDlg.h"

#include "ColorStaticST.h"
#include "ImageIds.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr texts::TextId kInterrupted = texts::TextId::CalibrationInterrupted;
// The port is open, nothing comes.
constexpr texts::TextId kInterruptedSilent = texts::TextId::CalibrationInterruptedSilent;

constexpr ui::FontSpec kLabelFont{14, 800};

constexpr texts::TextId kSixFaceStart = texts::TextId::AccelSixFaceStart;
constexpr texts::TextId kSingleFaceStart = texts::TextId::AccelSingleFaceStart;
constexpr texts::TextId kPlacePrompt = texts::TextId::AccelPlacePrompt;
// The caption the six-face button keeps after a finished run until the result resets it.
constexpr texts::TextId kStartAgain = texts::TextId::AccelStartAgain;

constexpr unsigned kIdlePicture = img::kAccelAircraft;
constexpr unsigned kExplanationPanel = img::kPanelAccel;

// Keywords of the controller's position prompts, tested in this order; the last match stays.
struct Position {
    const char* keyword;
    unsigned picture;
};
constexpr Position kPositions[] = {
    {"level", img::kAccelLevel}, {"LEFT", img::kAccelLeft}, {"RIGHT", img::kAccelRight},
    {"DOWN", img::kAccelNoseDown}, {"UP", img::kAccelNoseUp}, {"BACK", img::kAccelBack},
};

constexpr int kSixFaceSeconds = 40;
constexpr int kSingleFaceSeconds = 4;
// Past this step the next click confirms the last position and finishes the run.
constexpr int kLastConfirmStep = 10;
// After the last position the finishing click acknowledges steps 0 to 7 as well.
constexpr int kClosingAcks = 8;

constexpr int kSixFace = 0;
constexpr int kSingleFace = 1;

}  // namespace

const ui::ControlRow CAccSetupDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kCalibrationGroup, ui::Kind::Frame, {240, 10, 580, 365}},
    {kPositionPicture, ui::Kind::Picture, {256, 20, 548, 289}, {}, {}, {}, ui::CentreImage},
    {kSixFaceButton, ui::Kind::PushButton, {256, 335, 550, 30}, kSixFaceStart, {}, {}, ui::Hidden},
    {kCountdownLabel, ui::Kind::ColorStatic, {256, 20, 100, 20}, {}, ui::kOrangeBrown,
     kLabelFont, ui::Hidden, ui::kWhite},
    {kResultLabel, ui::Kind::ColorStatic, {350, 280, 400, 30}, {}, {}, kLabelFont, 0,
     ui::kWhite},
    {kSingleFaceButton, ui::Kind::PushButton, {256, 335, 550, 30}, kSingleFaceStart},
};

const ui::CommandMap<CAccSetupDlg> CAccSetupDlg::kCommands = {
    {kSixFaceButton, &CAccSetupDlg::OnSixFaceButton},
    {kSingleFaceButton, &CAccSetupDlg::OnSingleFaceButton},
};

CAccSetupDlg::CAccSetupDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) {
    BindCommands(this, kCommands);
}

void CAccSetupDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(kExplanationPanel);
    m_stPosition = Item<ui::Picture>(kPositionPicture);
    m_btnSixFace = Item<ui::PushButton>(kSixFaceButton);
    m_stCountdown = Item<CColorStaticST>(kCountdownLabel);
    m_stResult = Item<CColorStaticST>(kResultLabel);
    m_btnSingleFace = Item<ui::PushButton>(kSingleFaceButton);
    m_stResult->SetAlignment(ui::TextAlign::Centre);
    m_stPosition->SetBitmap(kIdlePicture);
    m_bBlinkPhase = true;
    m_nStep = 0;
}

// ---- Single face ----

void CAccSetupDlg::OnSingleFaceButton() {
    m_nSecondsLeft = kSingleFaceSeconds;
    m_stCountdown->ShowWindow(true);
    SetTimer(kSingleFaceTimer, kTickMs);
    m_stPosition->SetBitmap(kIdlePicture);
    SendRequest(WM_REQ_ACCEL_CAL_BEGIN);
    ClearResult();
    m_btnSixFace->EnableWindow(false);
}

void CAccSetupDlg::OnSingleFaceTick() {
    --m_nSecondsLeft;
    if (m_nSecondsLeft > 0) {
        ShowSecondsLeft();
        m_stResult->ShowWindow(false);
        return;
    }
    m_stCountdown->SetWindowText(std::string());
    m_stCountdown->ShowWindow(false);
    m_btnSingleFace->SetWindowText(std::string(texts::Text(kSingleFaceStart)));
    m_nStep = 0;
    SendRequest(WM_REQ_WRITE_INS_CAL_TYPE, kSingleFace);
    SendRequest(WM_REQ_START_ACCEL_CAL);
    KillTimer(kSingleFaceTimer);
    AwaitResult();
}

void CAccSetupDlg::AwaitResult() {
    // Empty until the controller reports the result, or the wait gives up.
    m_stResult->ShowWindow(true);
    m_nWaitedSeconds = 0;
    SetTimer(kResultWaitTimer, kTickMs);
}

void CAccSetupDlg::OnResultWaitTick() {
    if (++m_nWaitedSeconds < kResultWaitSeconds) return;
    ShowTimeOut();
}

void CAccSetupDlg::ShowTimeOut() {
    KillTimer(kResultWaitTimer);
    m_stCountdown->ShowWindow(false);
    m_btnSixFace->EnableWindow(true);
    m_btnSingleFace->EnableWindow(true);
    m_stPosition->SetBitmap(kIdlePicture);
    m_stResult->SetWindowText(texts::Text(texts::TextId::CalibrationTimedOut));
    m_stResult->SetBkColor(ui::kRed);
    m_stResult->SetTextColor(ui::kWhite);
    m_stResult->ShowWindow(true);
}

// ---- Six faces ----

void CAccSetupDlg::OnSixFaceButton() {
    const int step = m_nStep;
    if (step == 0) {
        SendRequest(WM_REQ_ACCEL_CAL_BEGIN);
        SendRequest(WM_REQ_WRITE_INS_CAL_TYPE, kSixFace);
        SendRequest(WM_REQ_START_ACCEL_CAL);
        m_nSecondsLeft = kSixFaceSeconds;
        m_stCountdown->ShowWindow(true);
        SetTimer(kSixFaceTimer, kTickMs);
        ClearResult();
        m_btnSingleFace->EnableWindow(false);
        return;
    }
    if (step <= kLastConfirmStep) {
        m_nSecondsLeft = kSixFaceSeconds;
        m_nStep = step + 1;
        SendRequest(WM_REQ_ACK_ACCEL_STEP, static_cast<ui::WPARAM>(step));
        return;
    }
    m_nStep = step + 1;
    SendRequest(WM_REQ_ACK_ACCEL_STEP, static_cast<ui::WPARAM>(step));
    m_stCountdown->SetWindowText(std::string());
    m_stCountdown->ShowWindow(false);
    KillTimer(kSixFaceTimer);
    m_nSecondsLeft = kSixFaceSeconds;
    m_bBlinkPhase = true;
    m_btnSixFace->SetWindowText(std::string(texts::Text(kStartAgain)));
    for (int ack = 0; ack < kClosingAcks; ++ack)
        SendRequest(WM_REQ_ACK_ACCEL_STEP, static_cast<ui::WPARAM>(ack));
    m_nStep = 0;
    m_btnSingleFace->EnableWindow(true);
    AwaitResult();
}

void CAccSetupDlg::OnSixFaceTick() {
    --m_nSecondsLeft;
    if (m_nSecondsLeft > 0) {
        ShowSecondsLeft();
    } else {
        m_stCountdown->SetWindowText(texts::Text(texts::TextId::TimeUp));
        m_btnSixFace->SetWindowText(std::string(texts::Text(kSixFaceStart)));
        m_nStep = 0;
        KillTimer(kSixFaceTimer);
        // The controller gives up on its own and reports the failure; should that report never
        // come, the wait for it ends the run.
        AwaitResult();
    }
    // One colouring per tick: the label blinks once a second, and keeps the last one after
    // the time-out.
    if (m_bBlinkPhase) {
        m_stCountdown->SetBkColor(ui::kOrangeBrown);
        m_stCountdown->SetTextColor(ui::kWhite);
    } else {
        m_stCountdown->SetBkColor(ui::kWhite);
        m_stCountdown->SetTextColor(ui::kOrangeBrown);
    }
    m_bBlinkPhase = !m_bBlinkPhase;
}

void CAccSetupDlg::OnTimer(unsigned id) {
    if (id == kSixFaceTimer) OnSixFaceTick();
    else if (id == kSingleFaceTimer) OnSingleFaceTick();
    else if (id == kResultWaitTimer) OnResultWaitTick();
}

// ---- The controller's reports ----

void CAccSetupDlg::OnPlacePrompt(const std::string& text) {
    if (m_nStep == 0) m_btnSixFace->SetWindowText(std::string(texts::Text(kPlacePrompt)));
    for (const Position& position : kPositions)
        if (ui::Contains(text, position.keyword)) m_stPosition->SetBitmap(position.picture);
    ++m_nStep;
}

void CAccSetupDlg::OnCalibrationResult(bool succeeded) {
    m_stCountdown->ShowWindow(false);
    KillTimer(kSixFaceTimer);
    KillTimer(kResultWaitTimer);
    m_btnSixFace->SetWindowText(std::string(texts::Text(kSixFaceStart)));
    m_btnSingleFace->SetWindowText(std::string(texts::Text(kSingleFaceStart)));
    m_btnSingleFace->EnableWindow(true);
    m_btnSixFace->EnableWindow(true);
    m_nSecondsLeft = kSixFaceSeconds;
    m_nStep = 0;
    m_stPosition->SetBitmap(kIdlePicture);
    m_stResult->SetWindowText(
        texts::Text(succeeded ? texts::TextId::AccelSucceeded : texts::TextId::AccelFailed));
    m_stResult->SetBkColor(succeeded ? ui::kGreen : ui::kRed);
    m_stResult->SetTextColor(ui::kWhite);
    m_stResult->ShowWindow(true);
}

void CAccSetupDlg::ReturnToIdle(RunCut why) {
    const bool running = !m_btnSixFace->IsWindowEnabled() || !m_btnSingleFace->IsWindowEnabled() ||
                         m_nStep != 0 || HasTimer(kSixFaceTimer) || HasTimer(kSingleFaceTimer) ||
                         HasTimer(kResultWaitTimer);
    // An idle page keeps what it shows, the result of its last run included.
    if (!running) return;
    KillTimer(kSixFaceTimer);
    KillTimer(kSingleFaceTimer);
    KillTimer(kResultWaitTimer);
    m_stCountdown->SetWindowText(std::string());
    m_stCountdown->ShowWindow(false);
    ClearResult();
    m_btnSixFace->SetWindowText(std::string(texts::Text(kSixFaceStart)));
    m_btnSingleFace->SetWindowText(std::string(texts::Text(kSingleFaceStart)));
    m_btnSixFace->EnableWindow(true);
    m_btnSingleFace->EnableWindow(true);
    m_nStep = 0;
    m_nSecondsLeft = kSixFaceSeconds;
    m_bBlinkPhase = true;
    m_stPosition->SetBitmap(kIdlePicture);
    // A run cut off says so: a silent return to idle would read as if nothing had started.
    m_stResult->SetWindowText(
        texts::Text(why == RunCut::ControllerSilent ? kInterruptedSilent : kInterrupted));
    m_stResult->SetBkColor(ui::kRed);
    m_stResult->SetTextColor(ui::kWhite);
    m_stResult->ShowWindow(true);
}

// ---- Helpers ----

void CAccSetupDlg::ShowSecondsLeft() {
    m_stCountdown->SetWindowText(texts::Format(texts::TextId::TimeLeft, m_nSecondsLeft));
}

void CAccSetupDlg::ClearResult() {
    m_stResult->ShowWindow(false);
    m_stResult->SetWindowText(std::string());
    // The empty label shown while a level calibration runs must not keep the green or red of
    // the previous result, which would read as that result.
    m_stResult->SetBkColor(ui::kWhite);
}
