#pragma once
// The compass calibration page of the basics menu: the two-face calibration the user sees and a
// six-face one with a 120-second countdown (its button is hidden). The page sends the start
// requests to the main window; the main window hands it every severity-3 text of the
// controller through OnCompassText, which shows the pictures, the error boxes and the result.
//
// Threads: window thread only.

#include <string>

#include "TaskPage.h"

class CColorStaticST;
namespace ui {
class Picture;
class PushButton;
}

class CCompassDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1214;
    static constexpr int kCalibrationGroup = 1216;
    static constexpr int kPositionPicture = 1247;
    static constexpr int kTwoFaceButton = 1217;
    static constexpr int kSixFaceButton = 1327;       ///< hidden
    static constexpr int kCountdownLabel = 1328;
    static constexpr int kResultLabel = 1189;

    /// A hidden child of the basics menu, which owns it.
    CCompassDlg(ui::Dialog* menu, IRequestSink* requests);

    /// One severity-3 text of the controller, visible page or not, run or not. Each compass
    /// text it contains acts in turn: pictures 227 and 228 for the two phases, a message box for
    /// an axis error (opened here, so the caller's reader waits until it is closed) followed by
    /// the idle picture and enabled buttons, and the result for a done text.
    void OnCompassText(const std::string& text);
    /// The link is gone, so no text can come: timer stopped, countdown hidden, the idle
    /// picture, both buttons enabled; the result label empty and hidden, or, when a run was
    /// going, on red, CalibrationInterrupted or, for a controller that stopped
    /// sending, CalibrationInterruptedSilent.
    void ReturnToIdle(RunCut why);

    /// Timer 0 ticks the six-face countdown, timer 1 the wait for the controller's next text.
    void OnTimer(unsigned id) override;

    static constexpr unsigned kSixFaceTimer = 0;
    /// Timer 1 ticks, once a second, the wait for the controller's next compass text of a run:
    /// a run that hears nothing of its calibration for kTextWaitSeconds (a phase, turning the
    /// aircraft by hand, takes well under a minute) ends with CalibrationTimedOut on red
    /// and usable buttons. The six-face run's own countdown ends it the same way.
    static constexpr unsigned kTextWaitTimer = 1;
    static constexpr int kTextWaitSeconds = 120;
    static constexpr int kTickMs = 1000;

    int m_nSecondsLeft = 0;    ///< seconds left of the six-face countdown
    int m_nWaitedSeconds = 0;  ///< seconds the running calibration has waited for a text
    bool m_bRunning = false;   ///< a run was started and has not ended yet

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CCompassDlg> kCommands;

    void OnTwoFaceButton();
    void OnSixFaceButton();
    void Reset();
    void StartTextWait();
    void TimeOut();
    void Finish(const std::string& text, ui::Color background);
    void EnableButtons();

    ui::Picture* m_stPicture = nullptr;       // kPositionPicture
    ui::PushButton* m_btnTwoFace = nullptr;   // kTwoFaceButton
    ui::PushButton* m_btnSixFace = nullptr;   // kSixFaceButton
    CColorStaticST* m_stCountdown = nullptr;  // kCountdownLabel
    CColorStaticST* m_stResult = nullptr;     // kResultLabel
};
