#pragma once
// The table from the bridge's update code to the notification the receive dispatch raises on the
// main window after a frame of that kind (WindowMessages.def). Every notification carries no
// data: its handler reads the bridge's fields.

#include <array>

#include "WindowMessages.h"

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
