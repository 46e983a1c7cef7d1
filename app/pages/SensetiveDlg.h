#pragma once
// The sensitivity page of the basics menu (830 x 390 pixels): one sensitivity number from 1 to
// 10 for each of roll, pitch and yaw, stepped with spin buttons or typed, which the main window
// turns into the rate-controller gains. Created hidden; nothing visible opens it.
//
// Window thread only. The main window fills the three edits and reads the three fields while it
// handles the write requests that WriteSettings sends.

#include "TaskPage.h"

class CSensetiveDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1091;
    static constexpr int kGainsGroup = 1092;
    static constexpr int kRollCaption = 1095;
    static constexpr int kRollEdit = 1053;
    static constexpr int kRollSpin = 1094;
    static constexpr int kPitchCaption = 1039;
    static constexpr int kPitchEdit = 1055;
    static constexpr int kPitchSpin = 1097;
    static constexpr int kYawCaption = 1040;
    static constexpr int kYawEdit = 1059;
    static constexpr int kYawSpin = 1099;
    static constexpr int kReadButton = 1087;          ///< hidden
    static constexpr int kWriteButton = 1088;         ///< hidden; Write runs it

    /// A hidden child of menu, which owns it.
    CSensetiveDlg(ui::Dialog* menu, IRequestSink* requests);

    /// The range of a sensitivity written to the controller.
    static constexpr double kMinSensitivity = 1.0;
    static constexpr double kMaxSensitivity = 10.0;

    /// For roll, then pitch, then yaw: reads the edit, limits it to 1..10, shows the limited
    /// value "%.2f" in the edit, stores it in the field and sends the axis's write request
    /// (10022, 10023, 10024), each write confirmed by the controller's echo (a box says how it
    /// ended). An edit that is not a plain number writes nothing at all: a box says what is
    /// accepted and the edits are refilled from the controller's values. "DownLoad" and the
    /// hidden "Write" button kWriteButton run it.
    void WriteSettings();

    float m_fRollSens = 0.0f;   ///< set by WriteSettings right before 10022
    float m_fPitchSens = 0.0f;  ///< set right before 10023
    float m_fYawSens = 0.0f;    ///< set right before 10024

protected:
    void OnInitDialog() override;
    /// Each showing asks the main window to refill the edits from its mirrors.
    void OnShowWindow(bool shown) override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CSensetiveDlg> kCommands;
    static const ui::SpinMap<CSensetiveDlg> kSpins;

    /// The hidden "Read" button kReadButton: asks the controller for the three gains it shows.
    void OnRead();

    /// Up (-1) adds 1 up to 10, down (+1) takes 1 down to 1; other changes do nothing.
    void OnSpin(int spinId, int delta);
    /// Limits, shows and stores one axis's value, then sends its request.
    void WriteAxis(int editId, float& field, unsigned request, bool valueInWParam);
};
