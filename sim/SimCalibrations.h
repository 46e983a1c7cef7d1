#pragma once
// The calibration dialogues that MAV_CMD_PREFLIGHT_CALIBRATION starts, and the pre-arm self-test,
// as timed sequences of STATUSTEXT lines in ArduCopter's wording. One runs at a time. Not
// thread-safe; the controller guards it.
//
//   accelerometer, level (INS_CAL_TYPE 1): after levelMs, "Calibration successful" or
//     "Calibration FAILED" (severity 5)
//   accelerometer, six positions (INS_CAL_TYPE 0): "Place vehicle level and press any key.",
//     then LEFT side, RIGHT side, nose DOWN, nose UP, BACK (severity 5); each prompt waits for a
//     COMMAND_ACK from the ground station, then positionSampleMs of sampling; after the last
//     the result. No ACK within positionTimeoutMs ends it with "Calibration FAILED".
//   compass: "compass-doing-xy", after compassPhaseMs "compass-doing-z", after another
//     compassPhaseMs "compass-done-good|normal|bad" (severity 3); the XY failure replaces
//     "compass-doing-z" with "compass-xy-error", the Z failure replaces the result with
//     "compass-z-error"
//   self-test: one severity-3 "PreArm: ..." line per failing check, preArmSpacingMs apart;
//     nothing when every check passes

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class AccelOutcome { Succeed, Fail };
enum class CompassOutcome { Good, Normal, Bad, XyError, ZError };

/// The pre-arm checks whose failure texts the assistant understands.
enum class PreArmCheck : int {
    RcNotCalibrated,
    BaroNotHealthy,
    CompassNotHealthy,
    CompassNotCalibrated,
    CompassOffsetsTooHigh,
    CheckMagField,
    InsNotCalibrated,
    InsNotHealthy,
    GpsGlitch,
    Need3dFix,
    BadVelocity,
    HighGpsHdop,
    ThrBelowFs,
};
inline constexpr std::size_t kPreArmCheckCount = 13;

/// "PreArm: RC not calibrated", ... for each check.
const char* PreArmText(PreArmCheck check);

/// ArduCopter's severity for calibration prompts and results (its "user response" level).
inline constexpr std::uint8_t kSeverityCalibration = 5;
/// ArduCopter's severity for pre-arm failures and the compass calibration texts.
inline constexpr std::uint8_t kSeverityPreArm = 3;

struct SimCalibrationTiming {
    std::int64_t levelMs = 2000;
    std::int64_t positionSampleMs = 500;
    std::int64_t positionTimeoutMs = 60000;
    std::int64_t compassPhaseMs = 4000;
    std::int64_t preArmSpacingMs = 100;
};

struct SimStatusLine {
    std::uint8_t severity;
    std::string text;
};

class SimCalibrations {
public:
    enum class Kind { None, AccelLevel, AccelSixPosition, Compass, SelfTest };

    struct Stats {
        unsigned accelStarted = 0, accelSucceeded = 0, accelFailed = 0;
        unsigned compassStarted = 0, compassSucceeded = 0, compassFailed = 0;
        unsigned selfTestsStarted = 0, selfTestsCompleted = 0;
        unsigned acksTaken = 0;    ///< COMMAND_ACKs that confirmed a position
        unsigned acksIgnored = 0;  ///< COMMAND_ACKs that arrived while no position was asked
    };

    explicit SimCalibrations(SimCalibrationTiming timing = {}) : m_timing(timing) {}

    // Each start replaces whatever runs (a ground station that starts again means it).
    void StartAccel(std::int64_t nowUs, bool sixPositions, AccelOutcome outcome);
    void StartCompass(std::int64_t nowUs, CompassOutcome outcome);
    void StartSelfTest(std::int64_t nowUs, std::vector<PreArmCheck> failing);

    /// A COMMAND_ACK from the ground station. Returns true when it confirmed a position.
    bool Acknowledge(std::int64_t nowUs);

    /// Appends the lines whose time has come.
    void Collect(std::int64_t nowUs, std::vector<SimStatusLine>& out);
    /// When Collect will next have something; INT64_MAX while idle.
    std::int64_t NextDueUs() const;

    Kind Running() const { return m_kind; }
    /// Six positions: the prompt being waited for (0 level .. 5 back), or -1.
    int WaitingPosition() const { return m_waitingForAck ? m_step : -1; }
    void Abort() { m_kind = Kind::None; }

    bool AccelCalibrated() const { return m_accelCalibrated; }
    bool CompassCalibrated() const { return m_compassCalibrated; }
    void SetCalibrated(bool accel, bool compass);
    const Stats& Statistics() const { return m_stats; }

private:
    void Begin(Kind kind, std::int64_t dueUs);
    void FinishAccel(std::vector<SimStatusLine>& out, bool succeeded);
    void FinishCompass(std::vector<SimStatusLine>& out, const char* text, bool succeeded);
    void StepAccelSix(std::int64_t nowUs, std::vector<SimStatusLine>& out);
    void StepCompass(std::int64_t nowUs, std::vector<SimStatusLine>& out);

    SimCalibrationTiming m_timing;
    Kind m_kind = Kind::None;
    int m_step = 0;
    std::int64_t m_dueUs = 0;
    bool m_waitingForAck = false;
    AccelOutcome m_accelOutcome = AccelOutcome::Succeed;
    CompassOutcome m_compassOutcome = CompassOutcome::Good;
    std::vector<PreArmCheck> m_failing;
    bool m_accelCalibrated = false;
    bool m_compassCalibrated = false;
    Stats m_stats;
};
