#pragma once
// The notifications the receive dispatch raises on the main window, with their window-message
// numbers, and the table from the bridge's update code to the notification. Every notification
// carries no data: its handler reads the bridge's fields.

#include <array>

inline constexpr unsigned WM_FC_FRAME = 10001;
inline constexpr unsigned WM_FC_SHAPE = 10002;
inline constexpr unsigned WM_FC_RC_TYPE = 10003;
inline constexpr unsigned WM_FC_RATE_RLL_D = 10004;
inline constexpr unsigned WM_FC_RATE_PIT_D = 10005;
inline constexpr unsigned WM_FC_RATE_YAW_P = 10006;
inline constexpr unsigned WM_FC_BATT_VOLT_MULT = 10007;
inline constexpr unsigned WM_FC_FS_BATT_ENABLE = 10008;
inline constexpr unsigned WM_FC_FS_BATT_WARNING = 10009;
inline constexpr unsigned WM_FC_FS_BATT_VOLTAGE = 10010;
inline constexpr unsigned WM_FC_SYS_STATUS = 10011;
inline constexpr unsigned WM_FC_RTL_ALT = 10012;
inline constexpr unsigned WM_FC_RC_CHANNELS = 10015;
inline constexpr unsigned WM_FC_VENDOR_VERSION = 10017;
inline constexpr unsigned WM_FC_STATUSTEXT = 10042;
inline constexpr unsigned WM_FC_ATTITUDE = 10049;
inline constexpr unsigned WM_FC_MOT_SPIN_ARMED = 10053;
inline constexpr unsigned WM_FC_SERIAL2_PROTOCOL = 10055;
inline constexpr unsigned WM_FC_SCALED_PRESSURE = 10087;
inline constexpr unsigned WM_FC_GPS_RAW = 10088;
inline constexpr unsigned WM_FC_FWVERSION = 10089;

/// The serial device hung up (USB cable pulled): raised once per connection, after the last
/// frame received. Outside the 10001..10089 range of the controller's notifications. The reader
/// thread ends after it has been handled; the handler must not wait for the port to close (the
/// reader is waiting for the handler), so it shows the link as lost and closes the port with
/// Disconnect after it has returned.
inline constexpr unsigned WM_FC_LINK_LOST = 10100;

/// Every PARAM_VALUE, named or not, after the notification of its kind (if any): the bridge's
/// m_ParamName and m_ParamValue hold it. The main window confirms its writes by these echoes.
/// Outside the controller's range, like WM_FC_LINK_LOST.
inline constexpr unsigned WM_FC_PARAM_ECHO = 10101;

/// Every COMMAND_ACK: the bridge's m_AckCommand and m_AckResult hold it. The self-test takes the
/// acknowledgement of its check as the controller's answer.
inline constexpr unsigned WM_FC_COMMAND_ACK = 10102;

/// Notification for each UpdateKind code 0..20, in code order.
inline constexpr std::array<unsigned, 21> kFcNotificationByUpdateKind = {
    WM_FC_SYS_STATUS,        // 0 UK_SYS_STATUS
    WM_FC_ATTITUDE,          // 1 UK_ATTITUDE
    WM_FC_FRAME,             // 2 UK_FRAME
    WM_FC_SHAPE,             // 3 UK_SHAPE
    WM_FC_VENDOR_VERSION,    // 4 UK_VENDOR_VERSION
    WM_FC_RC_TYPE,           // 5 UK_RC_TYPE
    WM_FC_RATE_RLL_D,        // 6 UK_RATE_RLL_D
    WM_FC_RATE_PIT_D,        // 7 UK_RATE_PIT_D
    WM_FC_RATE_YAW_P,        // 8 UK_RATE_YAW_P
    WM_FC_BATT_VOLT_MULT,    // 9 UK_BATT_VOLT_MULT
    WM_FC_FS_BATT_ENABLE,    // 10 UK_FS_BATT_ENABLE
    WM_FC_FS_BATT_WARNING,   // 11 UK_FS_BATT_WARNING
    WM_FC_FS_BATT_VOLTAGE,   // 12 UK_FS_BATT_VOLTAGE
    WM_FC_RTL_ALT,           // 13 UK_RTL_ALT
    WM_FC_RC_CHANNELS,       // 14 UK_RC_CHANNELS
    WM_FC_STATUSTEXT,        // 15 UK_STATUSTEXT
    WM_FC_MOT_SPIN_ARMED,    // 16 UK_MOT_SPIN_ARMED
    WM_FC_SERIAL2_PROTOCOL,  // 17 UK_SERIAL2_PROTOCOL
    WM_FC_SCALED_PRESSURE,   // 18 UK_SCALED_PRESSURE
    WM_FC_GPS_RAW,           // 19 UK_GPS_RAW
    WM_FC_FWVERSION,         // 20 UK_FWVERSION
};

/// The notification raised after a frame decoded with updateKind, or 0 for a code that raises
/// nothing (UK_NONE and anything outside 0..20).
constexpr unsigned FcNotificationForUpdateKind(int updateKind) {
    if (updateKind < 0 || updateKind >= static_cast<int>(kFcNotificationByUpdateKind.size())) {
        return 0;
    }
    return kFcNotificationByUpdateKind[static_cast<unsigned>(updateKind)];
}
