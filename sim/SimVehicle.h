#pragma once
// The physical side of the simulated aircraft: battery, GPS, attitude, barometer and airframe,
// turned into the telemetry messages the controller sends. Not thread-safe; the controller
// guards it.

#include <cstdint>

#include "SimMessages.h"

struct SimVehicleState {
    double batteryVolts = 11.4;   ///< true battery voltage, volts (a 3S pack)
    double batteryAmps = 0.6;     ///< current drawn, amperes
    /// The board's real voltage-divider ratio. The controller reports the divider's output
    /// times BATT_VOLT_MULT, so with the factory BATT_VOLT_MULT (10.1) the reported voltage is
    /// a little low until the voltage calibration writes the real ratio.
    double dividerRatio = 10.5;
    std::uint8_t gpsFixType = 3;  ///< 3 = 3D fix
    std::uint8_t gpsSatellites = 9;
    std::int32_t latE7 = 312304000;   ///< 1e-7 degree
    std::int32_t lonE7 = 1214737000;  ///< 1e-7 degree
    std::int32_t altMm = 12000;       ///< millimetres above sea level
    std::uint16_t hdop = 120;         ///< HDOP x 100
    double rollDeg = 0, pitchDeg = 0, yawDeg = 90;  ///< degrees
    double wobbleDeg = 0.5;  ///< amplitude of a slow sway on roll and pitch, degrees; 0 = still
    double pressureHpa = 1011.8;     ///< absolute pressure, hPa
    std::int16_t temperatureCdeg = 2650;  ///< 0.01 degree Celsius
};

/// MAV_SYS_STATUS_SENSOR bits the controller reports.
enum SimSensorBit : std::uint32_t {
    kSensorGyro = 1u << 0,
    kSensorAccel = 1u << 1,
    kSensorMag = 1u << 2,
    kSensorBaro = 1u << 3,
    kSensorGps = 1u << 5,
    kSensorRcReceiver = 1u << 16,
};

class SimVehicle {
public:
    explicit SimVehicle(SimVehicleState state = {}) : m_state(state) {}

    SimVehicleState& State() { return m_state; }
    const SimVehicleState& State() const { return m_state; }

    /// The voltage the controller measures and reports, volts.
    double ReportedVolts(float battVoltMult) const;

    /// HEARTBEAT of a disarmed ArduCopter in stabilise; MAV_TYPE follows SHAPE.
    simwire::Heartbeat BuildHeartbeat(int shape) const;
    /// sensorsHealthy: bits of the sensors that work; errorsComm: receive errors on the link.
    simwire::SysStatus BuildSysStatus(float battVoltMult, std::uint32_t sensorsHealthy,
                                      std::uint16_t errorsComm) const;
    simwire::GpsRawInt BuildGpsRawInt(std::int64_t sinceBootUs) const;
    simwire::Attitude BuildAttitude(std::int64_t sinceBootUs) const;
    simwire::ScaledPressure BuildScaledPressure(std::int64_t sinceBootUs) const;

private:
    SimVehicleState m_state;
};
