#pragma once
// The application's whole view of the flight controller: decodes received MAVLink 1.0 messages
// into plain fields with an update code, and packs outgoing messages into a send buffer.
//
// Threads: HandleMessage runs on the serial reader thread; the packers run on the window thread.
// They touch disjoint fields (m_TxBuffer/m_TxLength against m_UpdateKind and everything after
// it), so no lock is taken. The reader waits while the window thread handles each notification,
// so the decoded fields are stable while a handler reads them.

#include <cstdint>
#include <string>

#include "ControllerText.h"
#include "MavlinkFrame.h"
#include "Variant.h"

/// What the last HandleMessage call decoded; the receive dispatch maps each to a notification.
enum UpdateKind : std::int32_t {
    UK_NONE = -1,  ///< the last frame was not decoded: no notification follows it
    UK_SYS_STATUS = 0,
    UK_ATTITUDE = 1,
    UK_FRAME = 2,
    UK_SHAPE = 3,
    UK_VENDOR_VERSION = 4,
    UK_RC_TYPE = 5,
    UK_RATE_RLL_D = 6,
    UK_RATE_PIT_D = 7,
    UK_RATE_YAW_P = 8,
    UK_BATT_VOLT_MULT = 9,
    UK_FS_BATT_ENABLE = 10,
    UK_FS_BATT_WARNING = 11,
    UK_FS_BATT_VOLTAGE = 12,
    UK_RTL_ALT = 13,
    UK_RC_CHANNELS = 14,
    UK_STATUSTEXT = 15,
    UK_MOT_SPIN_ARMED = 16,
    UK_SERIAL2_PROTOCOL = 17,
    UK_SCALED_PRESSURE = 18,
    UK_GPS_RAW = 19,
    UK_FWVERSION = 20,
};

/// MAVLink commands sent with ExecuteCommand.
enum MAV_CMD : std::int32_t {
    MAV_CMD_PREFLIGHT_CALIBRATION = 241,
};

/// MAVLink 1.0 data stream ids of REQUEST_DATA_STREAM.
enum MAV_DATA_STREAM : std::uint8_t {
    MAV_DATA_STREAM_ALL = 0,
    MAV_DATA_STREAM_RAW_SENSORS = 1,
    MAV_DATA_STREAM_EXTENDED_STATUS = 2,
    MAV_DATA_STREAM_RC_CHANNELS = 3,
    MAV_DATA_STREAM_RAW_CONTROLLER = 4,
    MAV_DATA_STREAM_POSITION = 6,
    MAV_DATA_STREAM_EXTRA1 = 10,
    MAV_DATA_STREAM_EXTRA2 = 11,
    MAV_DATA_STREAM_EXTRA3 = 12,
};

/// MAV_PARAM_TYPE values of PARAM_SET and PARAM_VALUE.
enum MAV_PARAM_TYPE : std::uint8_t {
    MAV_PARAM_TYPE_UINT8 = 1,
    MAV_PARAM_TYPE_INT8 = 2,
    MAV_PARAM_TYPE_UINT16 = 3,
    MAV_PARAM_TYPE_INT16 = 4,
    MAV_PARAM_TYPE_UINT32 = 5,
    MAV_PARAM_TYPE_INT32 = 6,
    MAV_PARAM_TYPE_REAL32 = 9,
};

class CMavLinkBridge {
public:
    /// Every number starts at 0, the strings and the variant empty, m_UpdateKind at UK_NONE.
    CMavLinkBridge();
    ~CMavLinkBridge() = default;
    CMavLinkBridge(const CMavLinkBridge&) = default;
    CMavLinkBridge& operator=(const CMavLinkBridge&) = default;

    // ---- Receiving (reader thread) ----

    /// Decodes one good frame; the caller owns msg for the call. Leaves the decoded message's
    /// code in m_UpdateKind, or UK_NONE for a frame it does not decode. Fields that a frame
    /// shorter than its message does not carry are read as zero; bytes behind len are never read.
    void HandleMessage(const __mavlink_message* msg);

    // Interface operations with no effect.
    void SetCalibratedBatteryVoltage(float volts);
    void RecvRCDateStreamAndUpdate(unsigned short* channels);
    void RecvParamsAndUpdate(std::wstring text);
    void RecvTextAndUpdate(int a, int b, int c, std::wstring text);

    // ---- Sending (window thread) ----
    // Each packer clears m_TxBuffer, writes one complete frame from index 0 and sets m_TxLength.
    // SEQ comes from one counter shared by every bridge in the process, wrapping at 256.

    /// HEARTBEAT from system 1, component 1.
    void SendHeartBeats();
    /// PARAM_REQUEST_READ by name (param_index -1); name is cut to 16 bytes.
    void RequestParameter(int component, const char* name);
    /// PARAM_REQUEST_READ by index: param_index = the low 16 bits of index (0..32767 names a
    /// parameter; -1 would mean "by name"), param_id all zero.
    void RequestParameterByIndex(int component, int index);
    /// PARAM_REQUEST_LIST to system 1 and component: the controller answers with every
    /// parameter.
    void RequestParameterList(int component);
    /// PARAM_SET of value with the given MAV_PARAM_TYPE, for a caller that knows the type the
    /// controller keeps the parameter in (an integer type still travels as a float holding the
    /// integer). name is cut to 16 bytes.
    void SetParameterOfType(int component, const char* name, float value, MAV_PARAM_TYPE type);
    /// PARAM_SET. Int32, float, int8 and uint32 values are packed as float with their
    /// MAV_PARAM_TYPE; for any other type nothing is packed (buffer, length and sequence stay
    /// as they were) and false is returned, so the caller does not send the previous frame again.
    bool SetParameter(int component, const char* name, CVariant value);
    /// COMMAND_LONG from system 255, component 0. command and confirmation are cut to 16 and 8
    /// bits.
    void ExecuteCommand(MAV_CMD command, int confirmation, float param1, float param2,
                        float param3, float param4, float param5, float param6, float param7,
                        int component);
    /// COMMAND_LONG 241 with one parameter set by kind: 1 accelerometer (param5 = 1),
    /// 2 self-test (param6 = 2), 3 compass (param2 = 1), any other all zero.
    void DoPreCalibration(int kind);
    /// COMMAND_ACK with the low 16 bits of command and result 1 or 0.
    void AckfromExecuteCommand(int command, bool result);

    // REQUEST_DATA_STREAM at rate messages per second (low 16 bits); rate 0 stops the stream.
    void EnableRawSensorDataTransmission(int rate);
    void EnableExtendedSystemStatusTransmission(int rate);
    void EnableRCChannelDataTransmission(int rate);
    void EnableRawControllerDataTransmission(int rate);
    void EnablePositionTransmission(int rate);
    void EnableExtra1Transmission(int rate);
    void EnableExtra2Transmission(int rate);
    void EnableExtra3Transmission(int rate);
    /// Stream 0 with rate 0; start is a flag (non-zero starts every stream).
    void EnableAllDataTransmission(int start);

    // ---- Fields, in declaration order ----
    std::uint8_t m_TxBuffer[kMavlinkMaxFrame];  ///< the last packed frame, from its 0xFE
    std::uint16_t m_TxLength;                   ///< valid bytes in m_TxBuffer
    std::int32_t m_UpdateKind;                  ///< UpdateKind of the last decoded frame
    float m_BatteryVoltage;                     ///< volts
    double m_Roll;                              ///< degrees
    double m_Pitch;                             ///< degrees
    double m_Yaw;                               ///< degrees
    double m_RollSpeed;                         ///< degrees per second
    double m_PitchSpeed;                        ///< degrees per second
    double m_YawSpeed;                          ///< degrees per second
    std::uint16_t m_RcRaw[8];                   ///< channels 1..8, microseconds
    std::wstring m_ParamName;                   ///< name of the last parameter reported
    CVariant m_ParamValue;                      ///< its value, always a 32-bit float
    std::wstring m_StatusText;                  ///< text of the last status message
    std::int32_t m_StatusSeverity;              ///< 0..255
    /// The last COMMAND_ACK: the command it answers and its result (0 accepted). Decoded with
    /// m_UpdateKind UK_NONE: the receive dispatch raises its own notification for it.
    std::uint16_t m_AckCommand = 0;
    std::uint8_t m_AckResult = 0;
    float m_PressAbs;                           ///< hPa
    float m_PressDiff;                          ///< hPa
    std::int32_t m_Temperature;                 ///< 0.01 degree Celsius
    std::int32_t m_GpsFixType;                  ///< 0..255
    float m_GpsLat;                             ///< 1e-7 degree
    float m_GpsLon;                             ///< 1e-7 degree
    float m_GpsAlt;                             ///< millimetres
    float m_GpsVel;                             ///< cm/s
    float m_GpsEpv;                             ///< cm
    std::int32_t m_GpsSatellites;

private:
    void DecodeParamValue(const std::uint8_t* payload);
    void DecodeStatusText(const std::uint8_t* payload);
    void RequestDataStream(MAV_DATA_STREAM stream, int rate, bool start);
    /// Clears m_TxBuffer and lays out one frame around the payload already written at
    /// m_TxBuffer + 6.
    void FinishFrame(std::uint8_t msgid, std::uint8_t payloadLength, std::uint8_t sysid,
                     std::uint8_t compid);
    std::uint8_t* BeginFrame();
};

