#pragma once
// The return-home page of the advanced menu (830 x 390 pixels): the return-home altitude, which
// "DownLoad" writes, and two groups created hidden, the motor idle speed and the protocol of the
// controller's second serial port, whose buttons write at once when clicked.
//
// Window thread only. The main window reads m_nRtlAltitude while it handles the write request
// and marks the idle-speed and protocol buttons from the values the controller reports.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "TaskPage.h"

class CRtnDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kReturnGroup = 1191;
    static constexpr int kReturnTitle = 1193;
    static constexpr int kAltitudeCaption = 1194;
    static constexpr int kAltitudeEdit = 1195;               ///< the altitude in whole metres
    static constexpr int kResultLabel = 1196;                ///< how the last write ended
    static constexpr int kSpareGroup = 1192;                 ///< hidden
    static constexpr int kWriteButton = 1088;                ///< hidden
    static constexpr int kIdleGroup = 1198;                  ///< hidden with its buttons
    static constexpr int kIdleTitle = 1199;
    static constexpr int kIdleOffButton = 1200;              ///< IdleOff: MOT_SPIN_ARMED 0
    static constexpr int kIdleVerySlowButton = 1201;         ///< IdleVerySlow: 70
    static constexpr int kIdleSlowButton = 1202;             ///< IdleSlow: 100
    static constexpr int kIdleMediumButton = 1203;           ///< IdleMedium: 130
    static constexpr int kIdleFastButton = 1204;             ///< IdleFast: 150
    static constexpr int kProtocolGroup = 1205;              ///< hidden with its buttons
    static constexpr int kProtocolTitle = 1206;
    static constexpr int kTransmitterProtocolButton = 1208;  ///< SERIAL2_PROTOCOL 2
    static constexpr int kMavlinkProtocolButton = 1207;      ///< SERIAL2_PROTOCOL 1

    /// A hidden child of menu, which owns it.
    CRtnDlg(ui::Dialog* menu, IRequestSink* requests);

    /// The largest altitude whose centimetres fit a signed 32-bit integer, metres.
    static constexpr std::int32_t kMaxAltitudeMetres = std::numeric_limits<std::int32_t>::max() / 100;

    /// Reads edit kAltitudeEdit as an altitude in metres: a whole number 0 to kMaxAltitudeMetres,
    /// blanks around it allowed, digits after a decimal point dropped. Anything else (an empty
    /// edit, text, a negative or too large number) is refused with a box that says what is
    /// accepted; nothing is sent and the edit shows the controller's altitude again. An altitude
    /// that reads sends WM_REQ_WRITE_RTL_ALT with it in m_nRtlAltitude, then shows how the write
    /// ended (m_writeOutcome): in the result label kResultLabel, or in a box without a link. A
    /// write without its echo in time may have reached the controller, and the label says so.
    void WriteSettings();

    /// The echo of the last write came after all, once its wait was over: the label says the
    /// controller confirmed it. Ignored unless the last write ended Unconfirmed.
    void ShowLateConfirmation();

    /// The controller reported RTL_ALT: edit kAltitudeEdit shows its whole metres, which a refused
    /// entry brings back.
    void ShowControllerAltitude(std::int32_t metres);

    // How the main window's write of the altitude ended is m_writeOutcome, which it sets while
    // handling the page's WM_REQ_WRITE_RTL_ALT.

    /// Marks the idle-speed button of a MOT_SPIN_ARMED value (0, 70, 100, 130, 150) as a click
    /// would, without sending; any other value changes nothing and returns false.
    bool SelectIdleSpeed(std::int32_t value);
    /// Marks MavlinkProtocol for SERIAL2_PROTOCOL 1 or TransmitterProtocol for 2, without
    /// sending; any other value changes nothing and returns false.
    bool SelectProtocol(std::int32_t value);

    std::int32_t m_nRtlAltitude = 0;  ///< metres, set by WriteSettings

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CRtnDlg> kCommands;

    std::string m_strControllerAltitude;  ///< kAltitudeEdit's text as the controller reported it
    /// Metres of the last write while its echo is still looked out for.
    std::optional<std::int32_t> m_nUnconfirmedMetres;

    /// Click on an idle-speed or protocol button: mark it and write its value.
    template <int Id>
    void OnIdleSpeed();
    template <int Id>
    void OnProtocol();
};
