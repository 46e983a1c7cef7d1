#pragma once
// The return-home page of the advanced menu (830 x 390 pixels): the return-home altitude, which
// "DownLoad" writes, and two groups created hidden, the motor idle speed and the protocol of the
// controller's second serial port, whose buttons write at once when clicked.
//
// Window thread only. The main window reads m_nRtlAltitude while it handles the write request
// and marks the idle-speed and protocol buttons from the values the controller reports.

#include <QString>
#include <cstdint>
#include <limits>

#include "TaskPage.h"

class CRtnDlg : public CTaskPage {
public:
    /// A hidden child of menu, which owns it.
    explicit CRtnDlg(ui::Dialog* menu);

    /// The largest altitude whose centimetres fit a signed 32-bit integer, metres.
    static constexpr std::int32_t kMaxAltitudeMetres = std::numeric_limits<std::int32_t>::max() / 100;

    /// Reads edit 1195 as an altitude in metres: a whole number 0 to kMaxAltitudeMetres, blanks
    /// around it allowed, digits after a decimal point dropped. Anything else (an empty edit,
    /// text, a negative or too large number) is refused with a box that says what is accepted;
    /// nothing is sent and the edit shows the controller's altitude again. An altitude that
    /// reads sends WM_REQ_WRITE_RTL_ALT with it in m_nRtlAltitude, then shows how the write
    /// ended (m_writeOutcome): in the result label 1197, or in a box without a link.
    void WriteSettings();

    /// The controller reported RTL_ALT: edit 1195 shows its whole metres, which a refused entry
    /// brings back.
    void ShowControllerAltitude(std::int32_t metres);

    // How the main window's write of the altitude ended is m_writeOutcome, which it sets while
    // handling the page's WM_REQ_WRITE_RTL_ALT.

    /// Marks the idle-speed button of a MOT_SPIN_ARMED value (0, 70, 100, 130, 150) as a click
    /// would, without sending; any other value changes nothing and returns false.
    bool SelectIdleSpeed(std::int32_t value);
    /// Marks "Mavlink" for SERIAL2_PROTOCOL 1 or "遥控器" for 2, without sending; any other
    /// value changes nothing and returns false.
    bool SelectProtocol(std::int32_t value);

    std::int32_t m_nRtlAltitude = 0;  ///< metres, set by WriteSettings

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CRtnDlg> kCommands;

    QString m_strControllerAltitude;  ///< edit 1195's text as the controller last reported it

    /// Click on an idle-speed or protocol button: mark it and write its value.
    template <int Id>
    void OnIdleSpeed();
    template <int Id>
    void OnProtocol();
};
