#pragma once
// The voltage protection page of the advanced menu (830 x 390 pixels): the action on low
// voltage (light flashing or automatic landing), the two alarm levels, and the calibration of
// the battery voltage from a value the user measured with a meter. Created hidden; nothing
// visible opens it.
//
// Window thread only. The main window fills the page from what the controller reports and reads
// the fields while it handles the requests that WriteSettings sends.

#include "TaskPage.h"

class CVoltageDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1152;
    static constexpr int kActionGroup = 1153;
    static constexpr int kActionTitle = 1154;
    static constexpr int kLandingButton = 1156;       ///< LandAction: FS_BATT_ENABLE 1
    static constexpr int kLightButton = 1155;         ///< LightFlashAction: FS_BATT_ENABLE 0
    static constexpr int kLevelsGroup = 1157;
    static constexpr int kLevelsTitle = 1158;
    static constexpr int kLevel1Caption = 1159;
    static constexpr int kLevel1Edit = 1160;          ///< FS_BATT_WARNING, volts
    static constexpr int kLevel1Spin = 1161;
    static constexpr int kLevel2Caption = 1162;
    static constexpr int kLevel2Edit = 1163;          ///< FS_BATT_VOLTAGE, volts
    static constexpr int kLevel2Spin = 1164;
    static constexpr int kCalibrationGroup = 1165;
    static constexpr int kCalibrationTitle = 1166;
    static constexpr int kPresentCaption = 1167;
    static constexpr int kPresentValue = 1168;        ///< the battery voltage measured
    static constexpr int kMeasuredCaption = 1169;
    static constexpr int kMeasuredEdit = 1170;        ///< the user's; empty: none
    static constexpr int kMeasuredSpin = 1171;
    static constexpr int kCalibrateButton = 1141;     ///< hidden; Write runs it

    /// A hidden child of menu, which owns it.
    CVoltageDlg(ui::Dialog* menu, IRequestSink* requests);

    /// The click action of kLandingButton (LandAction): marks it as the chosen action (1). Sends
    /// nothing.
    void OnAutoLanding();
    /// The click action of kLightButton (LightFlashAction): marks it as the chosen action (0).
    /// Sends nothing.
    void OnLightFlashing();

    /// Sends, in order, each write confirmed by the controller's echo (a box says how it ended):
    /// WM_REQ_WRITE_FS_BATT_ENABLE with the chosen action; the two alarm levels read from
    /// kLevel1Edit and kLevel2Edit (volts) with WM_REQ_WRITE_BATT_LEVELS; the measured voltage
    /// read from kMeasuredEdit (volts), when one is given, with WM_REQ_CALIBRATE_VOLTAGE. A level
    /// that is no voltage (not a plain number, negative, too large for a 32-bit float; a trailing
    /// "V" is allowed) writes nothing at all: a box says what is accepted and the level edits are
    /// refilled from the controller's values. A measured voltage that is none writes nothing
    /// either, with its own box, and its edit is emptied.
    void WriteSettings();

    int m_nLowVoltageAction = 0;      ///< 0 light flashing, 1 automatic landing
    float m_fLevel1Voltage = 0.0f;    ///< volts, from kLevel1Edit, read by the main window on 10046
    float m_fLevel2Voltage = 0.0f;    ///< volts, from kLevel2Edit
    float m_fMeasuredVoltage = 0.0f;  ///< volts, from kMeasuredEdit, read on 10047

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CVoltageDlg> kCommands;
    static const ui::SpinMap<CVoltageDlg> kSpins;

    /// Up (-1) adds 1, down (+1) takes 1 off but not below 0; other changes do nothing.
    void OnSpin(int spinId, int delta);
};
