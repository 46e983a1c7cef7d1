#pragma once
// Identifiers of the notifications that the receive dispatch sends to the main window, one per
// decoded update kind. Both message parameters are always 0; the handler reads the bridge.

constexpr unsigned WM_FC_FRAME = 10001;
constexpr unsigned WM_FC_SHAPE = 10002;
constexpr unsigned WM_FC_RC_TYPE = 10003;
constexpr unsigned WM_FC_RATE_RLL_D = 10004;
constexpr unsigned WM_FC_RATE_PIT_D = 10005;
constexpr unsigned WM_FC_RATE_YAW_P = 10006;
constexpr unsigned WM_FC_BATT_VOLT_MULT = 10007;
constexpr unsigned WM_FC_FS_BATT_ENABLE = 10008;
constexpr unsigned WM_FC_FS_BATT_WARNING = 10009;
constexpr unsigned WM_FC_FS_BATT_VOLTAGE = 10010;
constexpr unsigned WM_FC_SYS_STATUS = 10011;
constexpr unsigned WM_FC_RTL_ALT = 10012;
constexpr unsigned WM_FC_RC_CHANNELS = 10015;
constexpr unsigned WM_FC_VENDOR_VERSION = 10017;
constexpr unsigned WM_FC_STATUSTEXT = 10042;
constexpr unsigned WM_FC_ATTITUDE = 10049;
constexpr unsigned WM_FC_MOT_SPIN_ARMED = 10053;
constexpr unsigned WM_FC_SERIAL2_PROTOCOL = 10055;
constexpr unsigned WM_FC_SCALED_PRESSURE = 10087;
constexpr unsigned WM_FC_GPS_RAW = 10088;
constexpr unsigned WM_FC_FWVERSION = 10089;
