#pragma once
// The RC setup page of the Basics menu: the live transmitter channels (four sticks, the
// return-home switch on channel 7, the five flight-mode zones of channel 5) and the stick
// calibration, which records every channel's extremes and centre and asks the main window to
// write them as RC1_MIN .. RC8_MAX and RC1_TRIM .. RC4_TRIM; it says RcCalibrated only once the
// controller has confirmed every write, and says so after all when a confirmation comes late.
//
// The page computes nothing from the channels: the main window's RC channel handler moves its
// trackbars, writes its value fields, colours its indicators and, while m_bCapture is set,
// records into the three arrays. A receiver-type choice and a channel-8 indicator are laid out
// hidden. Window thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ControlTable.h"
#include "TaskPage.h"

class CRCSetupDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1101;
    static constexpr int kReturnSwitchGroup = 1071;
    static constexpr int kReturnSwitchTitle = 1072;
    static constexpr int kReturnOffLabel = 1122;         ///< ReturnOffLabel
    static constexpr int kReturnOnLabel = 1123;          ///< ReturnOnLabel
    static constexpr int kReturnSwitchTrackbar = 1124;   ///< channel 7
    static constexpr int kReturnSwitchValue = 1125;      ///< channel 7, microseconds
    static constexpr int kSticksGroup = 1108;
    static constexpr int kSticksTitle = 1109;
    static constexpr int kRollCaption = 1110;
    static constexpr int kPitchCaption = 1039;
    static constexpr int kThrottleCaption = 1115;
    static constexpr int kYawCaption = 1040;
    static constexpr int kRollLowEnd = 1217;
    static constexpr int kPitchLowEnd = 1212;
    static constexpr int kThrottleLowEnd = 1213;
    static constexpr int kYawLowEnd = 1215;
    static constexpr int kRollTrackbar = 1052;
    static constexpr int kPitchTrackbar = 1054;
    static constexpr int kThrottleTrackbar = 1056;
    static constexpr int kYawTrackbar = 1058;
    static constexpr int kRollHighEnd = 1218;
    static constexpr int kPitchHighEnd = 1211;
    static constexpr int kThrottleHighEnd = 1214;
    static constexpr int kYawHighEnd = 1216;
    static constexpr int kRollValue = 1053;              ///< channel 1, microseconds
    static constexpr int kPitchValue = 1055;             ///< channel 2
    static constexpr int kThrottleValue = 1057;          ///< channel 3
    static constexpr int kYawValue = 1059;               ///< channel 4
    static constexpr int kModeGroup = 1132;
    static constexpr int kModeTitle = 1133;
    static constexpr int kModeStabilizeLabel = 1134;     ///< ModeStabilize
    static constexpr int kModeFailsafeLowLabel = 1135;   ///< ModeFailsafe
    static constexpr int kModeHeadlessLabel = 1136;      ///< ModeHeadless
    static constexpr int kModeFailsafeHighLabel = 1137;  ///< ModeFailsafe
    static constexpr int kModeGpsLabel = 1138;           ///< GPS
    static constexpr int kModeTrackbar = 1139;           ///< channel 5
    static constexpr int kModeValue = 1140;              ///< channel 5, microseconds
    static constexpr int kReceiverTypeGroup = 1102;      ///< hidden with its buttons
    static constexpr int kReceiverTypeTitle = 1103;
    static constexpr int kPpmButton = 1105;              ///< RC_TYPE 2
    static constexpr int kPwmButton = 1106;              ///< RC_TYPE 1
    static constexpr int kSbusButton = 1107;             ///< RC_TYPE 3
    static constexpr int kFeelGroup = 1126;              ///< hidden with its labels
    static constexpr int kFeelTitle = 1127;
    static constexpr int kFeelLowLabel = 1128;
    static constexpr int kFeelHighLabel = 1129;
    static constexpr int kFeelTrackbar = 1130;           ///< channel 8
    static constexpr int kFeelValue = 1131;              ///< channel 8, microseconds
    static constexpr int kReadButton = 1087;             ///< hidden
    static constexpr int kCalibrationButton = 1141;      ///< RcCalibrate / RcFinish
    static constexpr int kWriteResultLabel = 1142;       ///< how the last calibration's writes ended

    static constexpr int kChannels = 8;
    /// The value every recorded minimum, maximum and current value starts from, microseconds.
    static constexpr std::int32_t kCentreUs = 1500;
    /// Channels 1..4 are the sticks: they get a trim, and their centre must lie within
    /// kTrimLowUs..kTrimHighUs (microseconds, inclusive) for it to be written.
    static constexpr int kStickChannels = 4;
    static constexpr std::int32_t kTrimLowUs = 1300;
    static constexpr std::int32_t kTrimHighUs = 1700;
    /// A switch channel (5..8) whose own samples span less than this never moved, microseconds:
    /// a receiver's jitter stays within a few microseconds, a switch moves by hundreds.
    static constexpr std::int32_t kUnmovedSpanUs = 100;
    /// Samples of a switch channel outside these come from no receiver (0, 65535), microseconds.
    static constexpr std::int32_t kPlausibleLowUs = 800;
    static constexpr std::int32_t kPlausibleHighUs = 2200;

    /// A hidden child of the Basics menu; lives as long as it.
    CRCSetupDlg(ui::Dialog* menu, IRequestSink* requests);

    /// Gives the five mode labels kModeStabilizeLabel..kModeGpsLabel their unselected colours:
    /// background ui::kPowderBlue, black text. The main window then marks the zone of channel 5.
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
    /// Per channel, microseconds: the smallest and largest sample recorded since the calibration
    /// started, not counting the 1500 the ranges start from. The main window updates them with
    /// the three arrays above; before the first sample the smallest is above the largest.
    std::array<std::int32_t, kChannels> m_nSeenMin;
    std::array<std::int32_t, kChannels> m_nSeenMax;

    /// What a finished calibration does with the range of channel index i (0..7).
    enum class RangeUse {
        Written,   ///< its minimum and maximum are written (always for the sticks)
        Unmoved,   ///< a switch whose samples span less than kUnmovedSpanUs: the controller's kept
        NoSignal,  ///< a switch with samples outside kPlausible*Us: the controller's kept
    };
    RangeUse RangeUseOf(int i) const;
    /// Whether the trim of channel index i is written: a stick whose centre m_nChanCur lies
    /// within kTrimLowUs..kTrimHighUs.
    bool WritesTrim(int i) const;

    /// How the main window's writes of a finished calibration ended; it sets this and
    /// m_strWriteReport while handling the page's WM_REQ_WRITE_RC_CALIBRATION.
    enum class RcWriteOutcome {
        NotConnected,  ///< no link: nothing was written
        NotAnswering,  ///< the controller sends nothing, its sticks are stale: nothing written
        Confirmed,     ///< the controller echoed every parameter written
        Unconfirmed,   ///< some writes got no echo: m_strWriteReport names them
    };
    RcWriteOutcome m_writeOutcome = RcWriteOutcome::NotConnected;
    /// UTF-8. Confirmed: the channels whose limits were left as the controller had them (empty
    /// when none); Unconfirmed: the parameters without an echo.
    std::string m_strWriteReport;

    /// Echoes of an Unconfirmed calibration came in after the wait: stillUnconfirmed of its
    /// writes have none yet; at 0 the controller has confirmed them all after all. Shown in
    /// kWriteResultLabel; ignored unless the last calibration ended Unconfirmed.
    void ShowLateConfirmations(std::size_t stillUnconfirmed);

    /// The link is gone (closed or lost): a running calibration ends, back to idle (RcCalibrate),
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

    /// kCalibrationButton: starts a calibration, or finishes the running one.
    void OnStickCalibration();
    void StartCalibration();
    void FinishCalibration();
    /// The table shown when a calibration finishes, from the values recorded until the sticks
    /// were centred: per channel the range written and the trim written, or why not.
    std::string CalibrationSummary() const;
    /// The result label kWriteResultLabel: text in colour, or empty.
    void ShowWriteResult(const std::string& text, ui::Color colour);

    bool m_bAwaitingLateEcho = false;  ///< the last calibration's writes ended Unconfirmed

    void OnPpmClicked();
    void OnPwmClicked();
    void OnSbusClicked();
};
