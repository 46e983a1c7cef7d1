#pragma once
// Identifiers of the requests that the pages send to the main window when the user acts. Both
// parameters are 0 unless the catalogue says otherwise; values travel in the parameters, never
// as pointers.

constexpr unsigned WM_REQ_START_RC_STREAM = 10013;
constexpr unsigned WM_REQ_RC_OFF_NOTICE = 10014;
constexpr unsigned WM_REQ_READ_FRAME = 10016;
constexpr unsigned WM_REQ_WRITE_FRAME = 10018;  ///< wParam SHAPE, lParam FRAME
constexpr unsigned WM_REQ_GOTO_FRAME = 10019;
constexpr unsigned WM_REQ_GOTO_SENSITIVITY = 10020;
constexpr unsigned WM_REQ_READ_GAINS = 10021;
constexpr unsigned WM_REQ_WRITE_ROLL_GAINS = 10022;
constexpr unsigned WM_REQ_WRITE_PITCH_GAINS = 10023;  ///< wParam: pitch value, unused
constexpr unsigned WM_REQ_WRITE_YAW_GAIN = 10024;     ///< wParam: yaw value, unused
constexpr unsigned WM_REQ_GOTO_RC = 10025;
constexpr unsigned WM_REQ_READ_RC_TYPE = 10029;
constexpr unsigned WM_REQ_WRITE_RC_TYPE = 10030;  ///< wParam: 1 PWM, 2 PPM, 3 S-BUS
constexpr unsigned WM_REQ_STOP_STREAMS = 10031;
constexpr unsigned WM_REQ_SYNC_FRAME_PAGE = 10033;
constexpr unsigned WM_REQ_SYNC_RC_PAGE = 10035;
constexpr unsigned WM_REQ_SYNC_GAINS_PAGE = 10036;
constexpr unsigned WM_REQ_WRITE_RC_CALIBRATION = 10039;
constexpr unsigned WM_REQ_START_ACCEL_CAL = 10040;
constexpr unsigned WM_REQ_ACK_ACCEL_STEP = 10041;  ///< wParam: the position step number
constexpr unsigned WM_REQ_SYNC_VOLTAGE_PAGE = 10043;
constexpr unsigned WM_REQ_GOTO_VOLTAGE = 10044;
constexpr unsigned WM_REQ_WRITE_FS_BATT_ENABLE = 10045;  ///< wParam: 0 light alarm, 1 landing
constexpr unsigned WM_REQ_WRITE_BATT_LEVELS = 10046;
constexpr unsigned WM_REQ_CALIBRATE_VOLTAGE = 10047;
constexpr unsigned WM_REQ_START_SELF_TEST = 10048;
constexpr unsigned WM_REQ_WRITE_RTL_ALT = 10050;
constexpr unsigned WM_REQ_GOTO_RETURN = 10051;
constexpr unsigned WM_REQ_WRITE_MOT_SPIN_ARMED = 10052;     ///< wParam: 0, 70, 100, 130, 150
constexpr unsigned WM_REQ_WRITE_SERIAL2_PROTOCOL = 10054;  ///< wParam: 1 MAVLink, 2 transmitter
constexpr unsigned WM_REQ_WRITE_INS_CAL_TYPE = 10056;      ///< wParam: 0 six-face, 1 single-face
constexpr unsigned WM_REQ_ACCEL_CAL_BEGIN = 10057;
constexpr unsigned WM_REQ_START_COMPASS_CAL_TWO_FACE = 10064;
constexpr unsigned WM_REQ_START_COMPASS_CAL_SIX_FACE = 10086;

// Confirmed writes, outside the catalogue's range (and the notifications' 10100-10102): every
// parameter written between the two is awaited until the controller echoes it.
constexpr unsigned WM_REQ_BEGIN_CONFIRMED_WRITES = 10103;
/// wParam: the page whose m_writeOutcome the result goes to (the values below).
constexpr unsigned WM_REQ_CONFIRM_WRITES = 10104;
constexpr unsigned kConfirmingVoltagePage = 1;
constexpr unsigned kConfirmingGainsPage = 2;
constexpr unsigned kConfirmingFramePage = 3;

/// The self-test has waited its time for the controller's complaints: the main window sets the
/// self-test page's m_linkVerdict from whether the controller kept talking and none of its frames
/// was lost or spoiled since the test started. Outside the catalogue's range.
constexpr unsigned WM_REQ_JUDGE_SELF_TEST_LINK = 10110;
