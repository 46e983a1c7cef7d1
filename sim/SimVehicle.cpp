#include "SimVehicle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr std::uint32_t kPresentSensors =
    kSensorGyro | kSensorAccel | kSensorMag | kSensorBaro | kSensorGps | kSensorRcReceiver;

std::uint32_t BootMs(std::int64_t sinceBootUs) {
    return static_cast<std::uint32_t>(sinceBootUs / 1000);
}

}  // namespace

double SimVehicle::ReportedVolts(float battVoltMult) const {
    return m_state.batteryVolts / m_state.dividerRatio * battVoltMult;
}

simwire::Heartbeat SimVehicle::BuildHeartbeat(int shape) const {
    simwire::Heartbeat m;
    switch (shape) {
    case 3:  // hexacopter
    case 4:  // Y6
        m.type = 13;
        break;
    case 5: m.type = 14; break;  // octocopter
    default: m.type = 2; break;  // quadrotor
    }
    m.autopilot = 3;           // MAV_AUTOPILOT_ARDUPILOTMEGA
    m.baseMode = 1 | 16 | 64;  // custom mode, stabilise, manual input; not armed
    m.customMode = 0;          // stabilise
    m.systemStatus = 3;        // MAV_STATE_STANDBY
    m.mavlinkVersion = 3;
    return m;
}

simwire::SysStatus SimVehicle::BuildSysStatus(float battVoltMult, std::uint32_t sensorsHealthy,
                                              std::uint16_t errorsComm) const {
    simwire::SysStatus m;
    m.sensorsPresent = kPresentSensors;
    m.sensorsEnabled = kPresentSensors;
    m.sensorsHealth = sensorsHealthy & kPresentSensors;
    m.load = 215;
    const double volts = std::clamp(ReportedVolts(battVoltMult), 0.0, 65.0);
    m.voltageBatteryMv = static_cast<std::uint16_t>(std::lround(volts * 1000.0));
    m.currentBatteryCa = static_cast<std::int16_t>(std::lround(std::clamp(m_state.batteryAmps, 0.0, 300.0) * 100.0));
    m.errorsComm = errorsComm;
    // A 3S pack from 10.5 V empty to 12.6 V full, by the true voltage.
    const double remaining = (m_state.batteryVolts - 10.5) / (12.6 - 10.5) * 100.0;
    m.batteryRemaining = static_cast<std::int8_t>(std::lround(std::clamp(remaining, 0.0, 100.0)));
    return m;
}

simwire::GpsRawInt SimVehicle::BuildGpsRawInt(std::int64_t sinceBootUs) const {
    simwire::GpsRawInt m;
    m.timeUsec = static_cast<std::uint64_t>(sinceBootUs);
    const bool fix = m_state.gpsFixType >= 2;
    m.fixType = m_state.gpsFixType;
    m.satellitesVisible = m_state.gpsSatellites;
    m.lat = fix ? m_state.latE7 : 0;
    m.lon = fix ? m_state.lonE7 : 0;
    m.alt = fix ? m_state.altMm : 0;
    m.eph = fix ? m_state.hdop : 9999;
    m.epv = fix ? static_cast<std::uint16_t>(m_state.hdop * 3 / 2) : 9999;
    m.vel = 0;
    m.cog = 0;
    return m;
}

simwire::Attitude SimVehicle::BuildAttitude(std::int64_t sinceBootUs) const {
    simwire::Attitude m;
    m.timeBootMs = BootMs(sinceBootUs);
    const double t = static_cast<double>(sinceBootUs) / 1e6;
    // A slow sway (periods of 7 s and 11 s) so that the live displays visibly move.
    const double w = m_state.wobbleDeg * kDegToRad;
    const double a = 2 * kPi / 7.0, b = 2 * kPi / 11.0;
    m.roll = static_cast<float>(m_state.rollDeg * kDegToRad + w * std::sin(a * t));
    m.pitch = static_cast<float>(m_state.pitchDeg * kDegToRad + w * std::sin(b * t));
    m.yaw = static_cast<float>(m_state.yawDeg * kDegToRad);
    m.rollspeed = static_cast<float>(w * a * std::cos(a * t));
    m.pitchspeed = static_cast<float>(w * b * std::cos(b * t));
    m.yawspeed = 0;
    return m;
}

simwire::ScaledPressure SimVehicle::BuildScaledPressure(std::int64_t sinceBootUs) const {
    simwire::ScaledPressure m;
    m.timeBootMs = BootMs(sinceBootUs);
    m.pressAbs = static_cast<float>(m_state.pressureHpa);
    m.pressDiff = 0;
    m.temperature = m_state.temperatureCdeg;
    return m;
}
