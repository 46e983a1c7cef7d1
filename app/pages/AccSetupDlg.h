#pragma once
// The accelerometer calibration page of the basics menu: the single-face (level) calibration
// with its 4-second countdown, and the six-face calibration, which the controller drives with
// position prompts that the user confirms one by one within 40 seconds each (its button is
// hidden). The page sends requests to the main window; the main window calls OnPlacePrompt and
// OnCalibrationResult when the controller reports progress.
//
// Threads: window thread only, like every page.

#include <string>

#include "TaskPage.h"

class CColorStaticST;
namespace ui {
class Picture;
class PushButton;
}

class CAccSetupDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1143;
    static constexpr int kCalibrationGroup = 1144;
    static constexpr int kPositionPicture = 1145;
    static constexpr int kSixFaceButton = 1146;       ///< hidden
    static constexpr int kCountdownLabel = 1147;
    static constexpr int kResultLabel = 1189;
    static constexpr int kSingleFaceButton = 1219;

    /// A hidden child of the basics menu, which owns it.
    CAccSetupDlg(ui::Dialog* menu, IRequestSink* requests);

    /// The controller asks for a position (a calibration text with "Place"). On the first
    /// prompt of a run the six-face button asks the user to confirm; the position picture
    /// follows the text's keywords; the step counter moves on by one. The main window calls it
    /// only while the page is visible.
    void OnPlacePrompt(const std::string& text);
    /// The controller reports the end of a calibration: the page goes back to idle and shows
    /// AccelSucceeded on green or AccelFailed on red. Called whether or not the page is visible.
    void OnCalibrationResult(bool succeeded);
    /// The link is gone, so no result can come: timers stopped, countdown hidden, both buttons
    /// enabled with their start captions, the idle picture; the result label empty and hidden,
    /// or, when a run was going, on red, CalibrationInterrupted or, for a controller that stopped
    /// sending, CalibrationInterruptedSilent.
    void ReturnToIdle(RunCut why);

    /// Timer 0 ticks the six-face countdown (blinking), timer 1 the single-face countdown.
    void OnTimer(unsigned id) override;
    /// One second more of waiting for a level calibration's result.
    void OnResultWaitTick();

    static constexpr unsigned kSixFaceTimer = 0;
    static constexpr unsigned kSingleFaceTimer = 1;
    /// Timer 2 ticks, once a second, the wait for a calibration's result (the level one after
    /// its countdown, the six-face one after its last confirmation): after
    /// kResultWaitSeconds, far beyond the controller's own run of a few seconds, the run ends
    /// with CalibrationTimedOut on red and usable buttons.
    static constexpr unsigned kResultWaitTimer = 2;
    static constexpr int kResultWaitSeconds = 30;
    static constexpr int kTickMs = 1000;

    int m_nStep = 0;          ///< six-face step counter; 0 idle or waiting for the first prompt
    int m_nSecondsLeft = 0;   ///< seconds left of the running countdown
    int m_nWaitedSeconds = 0;  ///< seconds a level calibration has waited for its result
    bool m_bBlinkPhase = true;  ///< the colouring the countdown gets at the next six-face tick

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CAccSetupDlg> kCommands;

    void OnSixFaceButton();
    void OnSingleFaceButton();
    void OnSixFaceTick();
    void OnSingleFaceTick();
    void ShowSecondsLeft();
    void AwaitResult();
    void ShowTimeOut();
    void ClearResult();

    ui::Picture* m_stPosition = nullptr;      // kPositionPicture
    ui::PushButton* m_btnSixFace = nullptr;   // kSixFaceButton
    CColorStaticST* m_stCountdown = nullptr;  // kCountdownLabel
    CColorStaticST* m_stResult = nullptr;     // kResultLabel
    ui::PushButton* m_btnSingleFace = nullptr;  // kSingleFaceButton
};
