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
    /// A hidden child of menu, which owns it.
    explicit CVoltageDlg(ui::Dialog* menu);

    /// The click action of 1156 "自动降落": marks it as the chosen action (1). Sends nothing.
    void OnAutoLanding();
    /// The click action of 1155 "灯光闪烁": marks it as the chosen action (0). Sends nothing.
    void OnLightFlashing();

    /// Sends, in order: WM_REQ_WRITE_FS_BATT_ENABLE with the chosen action; the two alarm
    /// levels read from 1160 and 1163 (volts) with WM_REQ_WRITE_BATT_LEVELS; the measured
    /// voltage read from 1170 (volts) with WM_REQ_CALIBRATE_VOLTAGE. Text that is not a number
    /// counts as 0. A level too large for a 32-bit float writes no level: the page asks the main
    /// window to refill both level edits from the controller's values instead. A measured
    /// voltage too large for a float is not sent and its edit is emptied.
    void WriteSettings();

    int m_nLowVoltageAction = 0;      ///< 0 light flashing, 1 automatic landing
    float m_fLevel1Voltage = 0.0f;    ///< volts, from 1160, read by the main window on 10046
    float m_fLevel2Voltage = 0.0f;    ///< volts, from 1163
    float m_fMeasuredVoltage = 0.0f;  ///< volts, from 1170, read by the main window on 10047

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CVoltageDlg> kCommands;
    static const ui::SpinMap<CVoltageDlg> kSpins;

    /// Up (-1) adds 1, down (+1) takes 1 off but not below 0; other changes do nothing.
    void OnSpin(int spinId, int delta);
};
