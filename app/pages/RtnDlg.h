#pragma once
// The return-home page of the advanced menu (830 x 390 pixels): the return-home altitude, which
// "DownLoad" writes, and two groups created hidden, the motor idle speed and the protocol of the
// controller's second serial port, whose buttons write at once when clicked.
//
// Window thread only. The main window reads m_nRtlAltitude while it handles the write request
// and marks the idle-speed and protocol buttons from the values the controller reports.

#include <cstdint>
#include <limits>

#include "TaskPage.h"

class CRtnDlg : public CTaskPage {
public:
    /// A hidden child of menu, which owns it.
    explicit CRtnDlg(ui::Dialog* menu);

    /// The largest altitude whose centimetres fit a signed 32-bit integer, metres.
    static constexpr std::int32_t kMaxAltitudeMetres = std::numeric_limits<std::int32_t>::max() / 100;

    /// Reads edit 1195 as a decimal integer (digits after a decimal point are dropped, text
    /// without leading digits is 0) into m_nRtlAltitude and sends WM_REQ_WRITE_RTL_ALT. An
    /// altitude beyond plus or minus kMaxAltitudeMetres is clamped to it, and the edit then shows
    /// the clamped value, so that its centimetres always fit the parameter.
    void WriteSettings();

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

    /// Click on an idle-speed or protocol button: mark it and write its value.
    template <int Id>
    void OnIdleSpeed();
    template <int Id>
    void OnProtocol();
};
