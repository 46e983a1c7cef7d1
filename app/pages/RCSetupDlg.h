#pragma once
// The RC setup page "遥控器" of the Basics menu: the live transmitter channels (four sticks, the
// return-home switch on channel 7, the five flight-mode zones of channel 5) and the stick
// calibration, which records every channel's extremes and centre and asks the main window to
// write them as RC1_MIN .. RC8_MAX and RC1_TRIM .. RC4_TRIM; it says "校准成功!" only once the
// controller has confirmed every write.
//
// The page computes nothing from the channels: the main window's RC channel handler moves its
// trackbars, writes its value fields, colours its indicators and, while m_bCapture is set,
// records into the three arrays. A receiver-type choice and a channel-8 indicator are laid out
// hidden. Window thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "ControlTable.h"
#include "TaskPage.h"

class CRCSetupDlg : public CTaskPage {
public:
    static constexpr int kChannels = 8;
    /// The value every recorded minimum, maximum and current value starts from, microseconds.
    static constexpr std::int32_t kCentreUs = 1500;

    /// A hidden child of the Basics menu; lives as long as it.
    explicit CRCSetupDlg(ui::Dialog* menu);

    /// Gives the five mode labels 1134..1138 their unselected colours: background
    /// RGB(176,224,230), black text. The main window then marks the zone of channel 5.
    void ResetModeLabels();

    /// A stick calibration is recording: the main window updates the arrays below from every
    /// RC_CHANNELS_RAW that arrives while the page is visible.
    bool m_bCapture = false;
    /// Per channel 1..8 (index 0..7), microseconds: the smallest and largest values seen since
    /// the calibration started (both reset to 1500 then), and the last value seen. A channel
    /// never reported reads as centred.
    std::array<std::int32_t, kChannels> m_nChanMin;
    std::array<std::int32_t, kChannels> m_nChanMax;
    std::array<std::int32_t, kChannels> m_nChanCur;

    /// How the main window's writes of a finished calibration ended; it sets this and
    /// m_strWriteReport while handling the page's WM_REQ_WRITE_RC_CALIBRATION.
    enum class RcWriteOutcome {
        NotConnected,  ///< no link: nothing was written
        NotAnswering,  ///< the controller sends nothing (its sticks are not current): nothing written
        Confirmed,     ///< the controller echoed every parameter written
        Unconfirmed,   ///< some writes got no echo: m_strWriteReport names them
    };
    RcWriteOutcome m_writeOutcome = RcWriteOutcome::NotConnected;
    /// UTF-8. Confirmed: the channels whose limits were left as the controller had them (empty
    /// when none); Unconfirmed: the parameters without an echo.
    std::string m_strWriteReport;

    /// The link is gone (closed or lost): a running calibration ends, back to idle ("摇杆校准"),
    /// recording nothing more.
    void EndCalibration();

protected:
    /// Lays out the controls with their texts and colours, the trackbars at 900 of 900..2100,
    /// "N/A" in the value fields, trackbars and fields disabled, the hidden groups hidden.
    void OnInitDialog() override;
    /// Each time the page is shown it asks the main window to mark the receiver type.
    void OnShowWindow(bool shown) override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CRCSetupDlg> kCommands;

    /// 1141: starts a calibration, or finishes the running one.
    void OnStickCalibration();
    void StartCalibration();
    void FinishCalibration();
    /// The table of the recorded values shown when a calibration finishes.
    QString CalibrationSummary() const;

    void OnPpmClicked();
    void OnPwmClicked();
    void OnSbusClicked();
};
