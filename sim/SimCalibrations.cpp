#include "SimCalibrations.h"

#include <limits>

namespace {

constexpr const char* kPreArmTexts[kPreArmCheckCount] = {
    "PreArm: RC not calibrated",
    "PreArm: Baro not healthy",
    "PreArm: Compass not healthy",
    "PreArm: Compass not calibrated",
    "PreArm: Compass offsets too high",
    "PreArm: Check mag field",
    "PreArm: INS not calibrated",
    "PreArm: INS not healthy",
    "PreArm: GPS Glitch",
    "PreArm: Need 3D Fix",
    "PreArm: Bad Velocity",
    "PreArm: High GPS HDOP",
    "PreArm: Thr below FS",
};

constexpr const char* kPositionPrompts[6] = {
    "Place vehicle level and press any key.",
    "Place vehicle on its LEFT side and press any key.",
    "Place vehicle on its RIGHT side and press any key.",
    "Place vehicle nose DOWN and press any key.",
    "Place vehicle nose UP and press any key.",
    "Place vehicle on its BACK and press any key.",
};

constexpr const char* kAccelSucceeded = "Calibration successful";
constexpr const char* kAccelFailed = "Calibration FAILED";

}  // namespace

const char* PreArmText(PreArmCheck check) {
    const auto index = static_cast<std::size_t>(check);
    return index < kPreArmCheckCount ? kPreArmTexts[index] : "PreArm: unknown";
}

void SimCalibrations::Begin(Kind kind, std::int64_t dueUs) {
    m_kind = kind;
    m_step = 0;
    m_dueUs = dueUs;
    m_waitingForAck = false;
}

void SimCalibrations::StartAccel(std::int64_t nowUs, bool sixPositions, AccelOutcome outcome) {
    ++m_stats.accelStarted;
    m_accelOutcome = outcome;
    if (sixPositions)
        Begin(Kind::AccelSixPosition, nowUs);
    else
        Begin(Kind::AccelLevel, nowUs + m_timing.levelMs * 1000);
}

void SimCalibrations::StartCompass(std::int64_t nowUs, CompassOutcome outcome) {
    ++m_stats.compassStarted;
    m_compassOutcome = outcome;
    Begin(Kind::Compass, nowUs);
}

void SimCalibrations::StartSelfTest(std::int64_t nowUs, std::vector<PreArmCheck> failing) {
    ++m_stats.selfTestsStarted;
    m_failing = std::move(failing);
    Begin(Kind::SelfTest, nowUs);
}

bool SimCalibrations::Acknowledge(std::int64_t nowUs) {
    if (m_kind != Kind::AccelSixPosition || !m_waitingForAck) {
        ++m_stats.acksIgnored;
        return false;
    }
    ++m_stats.acksTaken;
    m_waitingForAck = false;
    ++m_step;
    m_dueUs = nowUs + m_timing.positionSampleMs * 1000;
    return true;
}

void SimCalibrations::SetCalibrated(bool accel, bool compass) {
    m_accelCalibrated = accel;
    m_compassCalibrated = compass;
}

void SimCalibrations::FinishAccel(std::vector<SimStatusLine>& out, bool succeeded) {
    out.push_back({kSeverityCalibration, succeeded ? kAccelSucceeded : kAccelFailed});
    if (succeeded) {
        m_accelCalibrated = true;
        ++m_stats.accelSucceeded;
    } else {
        ++m_stats.accelFailed;
    }
    m_kind = Kind::None;
}

void SimCalibrations::FinishCompass(std::vector<SimStatusLine>& out, const char* text,
                                    bool succeeded) {
    out.push_back({kSeverityPreArm, text});
    if (succeeded) {
        m_compassCalibrated = true;
        ++m_stats.compassSucceeded;
    } else {
        ++m_stats.compassFailed;
    }
    m_kind = Kind::None;
}

void SimCalibrations::StepAccelSix(std::int64_t nowUs, std::vector<SimStatusLine>& out) {
    if (m_waitingForAck) {  // the position was never confirmed
        FinishAccel(out, false);
        return;
    }
    if (m_step < 6) {
        out.push_back({kSeverityCalibration, kPositionPrompts[m_step]});
        m_waitingForAck = true;
        m_dueUs = nowUs + m_timing.positionTimeoutMs * 1000;
        return;
    }
    FinishAccel(out, m_accelOutcome == AccelOutcome::Succeed);
}

void SimCalibrations::StepCompass(std::int64_t nowUs, std::vector<SimStatusLine>& out) {
    const std::int64_t phaseUs = m_timing.compassPhaseMs * 1000;
    switch (m_step) {
    case 0:
        out.push_back({kSeverityPreArm, "compass-doing-xy"});
        break;
    case 1:
        if (m_compassOutcome == CompassOutcome::XyError) {
            FinishCompass(out, "compass-xy-error", false);
            return;
        }
        out.push_back({kSeverityPreArm, "compass-doing-z"});
        break;
    default:
        switch (m_compassOutcome) {
        case CompassOutcome::Good: FinishCompass(out, "compass-done-good", true); break;
        case CompassOutcome::Normal: FinishCompass(out, "compass-done-normal", true); break;
        case CompassOutcome::Bad: FinishCompass(out, "compass-done-bad", false); break;
        case CompassOutcome::XyError:
        case CompassOutcome::ZError: FinishCompass(out, "compass-z-error", false); break;
        }
        return;
    }
    ++m_step;
    m_dueUs = nowUs + phaseUs;
}

void SimCalibrations::Collect(std::int64_t nowUs, std::vector<SimStatusLine>& out) {
    // One step per call at most: each step schedules the next from now.
    if (m_kind == Kind::None || nowUs < m_dueUs) return;
    switch (m_kind) {
    case Kind::None: break;
    case Kind::AccelLevel: FinishAccel(out, m_accelOutcome == AccelOutcome::Succeed); break;
    case Kind::AccelSixPosition: StepAccelSix(nowUs, out); break;
    case Kind::Compass: StepCompass(nowUs, out); break;
    case Kind::SelfTest:
        if (static_cast<std::size_t>(m_step) < m_failing.size()) {
            out.push_back({kSeverityPreArm, PreArmText(m_failing[m_step])});
            ++m_step;
            m_dueUs = nowUs + m_timing.preArmSpacingMs * 1000;
        }
        if (static_cast<std::size_t>(m_step) >= m_failing.size()) {
            ++m_stats.selfTestsCompleted;
            m_kind = Kind::None;
        }
        break;
    }
}

std::int64_t SimCalibrations::NextDueUs() const {
    return m_kind == Kind::None ? std::numeric_limits<std::int64_t>::max() : m_dueUs;
}
