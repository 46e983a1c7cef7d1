#include "SimFaults.h"

#include "MavlinkFrame.h"

namespace {

// Counts down to the n-th event: true on every n-th call, never when n is 0.
bool Every(unsigned every, unsigned& countdown) {
    if (every == 0) return false;
    if (countdown == 0 || countdown > every) countdown = every;
    if (--countdown != 0) return false;
    countdown = every;
    return true;
}

}  // namespace

SimFaults::SimFaults(std::uint32_t noiseSeed) : m_random(noiseSeed != 0 ? noiseSeed : 1) {}

void SimFaults::SetNoiseBetweenFrames(unsigned bytes, unsigned everyNthFrame) {
    std::lock_guard lock(m_mutex);
    m_noiseBytes = bytes;
    m_noiseEvery = bytes == 0 ? 0 : everyNthFrame;
    m_noiseCountdown = 0;
}

void SimFaults::SetCorruptChecksums(unsigned everyNthFrame) {
    std::lock_guard lock(m_mutex);
    m_corruptEvery = everyNthFrame;
    m_corruptCountdown = 0;
}

void SimFaults::DropNextAnswers(unsigned count) {
    std::lock_guard lock(m_mutex);
    m_dropNext = count;
}

void SimFaults::SetDropEveryNthAnswer(unsigned everyNthAnswer) {
    std::lock_guard lock(m_mutex);
    m_dropEvery = everyNthAnswer;
    m_dropCountdown = 0;
}

void SimFaults::SetDropEveryNthFrame(unsigned everyNthFrame) {
    std::lock_guard lock(m_mutex);
    m_frameDropEvery = everyNthFrame;
    m_frameDropCountdown = 0;
}

void SimFaults::SetWithholdAcknowledgements(bool on) {
    std::lock_guard lock(m_mutex);
    m_withholdAcks = on;
}

void SimFaults::SetRefuseSelfTest(bool on) {
    std::lock_guard lock(m_mutex);
    m_refuseSelfTest = on;
}

void SimFaults::SetSilent(bool on) {
    std::lock_guard lock(m_mutex);
    m_silent = on;
}

void SimFaults::SetAccelOutcome(AccelOutcome outcome) {
    std::lock_guard lock(m_mutex);
    m_accel = outcome;
}

void SimFaults::SetCompassOutcome(CompassOutcome outcome) {
    std::lock_guard lock(m_mutex);
    m_compass = outcome;
}

void SimFaults::SetPreArmFault(PreArmCheck check, bool on) {
    const auto index = static_cast<std::size_t>(check);
    if (index >= kPreArmCheckCount) return;
    std::lock_guard lock(m_mutex);
    m_preArm[index] = on;
}

void SimFaults::Clear() {
    std::lock_guard lock(m_mutex);
    m_noiseBytes = m_noiseEvery = m_noiseCountdown = 0;
    m_corruptEvery = m_corruptCountdown = 0;
    m_dropNext = m_dropEvery = m_dropCountdown = 0;
    m_frameDropEvery = m_frameDropCountdown = 0;
    m_withholdAcks = false;
    m_refuseSelfTest = false;
    m_silent = false;
    m_accel = AccelOutcome::Succeed;
    m_compass = CompassOutcome::Good;
    m_preArm.fill(false);
}

std::uint32_t SimFaults::NextRandom() {
    // xorshift32: cheap, and the same noise on every run with the same seed.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random;
}

std::size_t SimFaults::TakeNoise(std::vector<std::uint8_t>& out) {
    std::lock_guard lock(m_mutex);
    if (!Every(m_noiseEvery, m_noiseCountdown)) return 0;
    for (unsigned i = 0; i < m_noiseBytes; ++i) {
        std::uint8_t b = static_cast<std::uint8_t>(NextRandom() >> 24);
        if (b == kMavlinkStx) b = 0x00;
        out.push_back(b);
    }
    return m_noiseBytes;
}

bool SimFaults::TakeCorruption() {
    std::lock_guard lock(m_mutex);
    return Every(m_corruptEvery, m_corruptCountdown);
}

bool SimFaults::TakeAnswerDrop() {
    std::lock_guard lock(m_mutex);
    if (m_dropNext > 0) {
        --m_dropNext;
        return true;
    }
    return Every(m_dropEvery, m_dropCountdown);
}

bool SimFaults::TakeFrameDrop() {
    std::lock_guard lock(m_mutex);
    return Every(m_frameDropEvery, m_frameDropCountdown);
}

bool SimFaults::WithholdAcknowledgements() const {
    std::lock_guard lock(m_mutex);
    return m_withholdAcks;
}

bool SimFaults::RefuseSelfTest() const {
    std::lock_guard lock(m_mutex);
    return m_refuseSelfTest;
}

bool SimFaults::Silent() const {
    std::lock_guard lock(m_mutex);
    return m_silent;
}

AccelOutcome SimFaults::Accel() const {
    std::lock_guard lock(m_mutex);
    return m_accel;
}

CompassOutcome SimFaults::Compass() const {
    std::lock_guard lock(m_mutex);
    return m_compass;
}

bool SimFaults::PreArmFault(PreArmCheck check) const {
    const auto index = static_cast<std::size_t>(check);
    if (index >= kPreArmCheckCount) return false;
    std::lock_guard lock(m_mutex);
    return m_preArm[index];
}
