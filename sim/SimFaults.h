#pragma once
// The simulated controller's named failure modes. Tests and orvel-sim configure them from any
// thread; the controller's thread asks, frame by frame, what to do. Unplugging, replugging and
// bursts act on the link and are operations of SimulatedController.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "SimCalibrations.h"

class SimFaults {
public:
    /// Every fault off; noise comes from a fixed seed so that runs repeat.
    explicit SimFaults(std::uint32_t noiseSeed = 0x2545F491u);

    // ---- Configuration, any thread ----

    /// Before every everyNthFrame-th frame, bytes random bytes. The noise never contains the
    /// start byte 0xFE, so every real frame survives and the receiver only has to skip it.
    /// everyNthFrame 0 turns it off.
    void SetNoiseBetweenFrames(unsigned bytes, unsigned everyNthFrame);
    /// Every everyNthFrame-th frame leaves with a wrong checksum; 0 turns it off.
    void SetCorruptChecksums(unsigned everyNthFrame);
    /// The next count answers (PARAM_VALUE and COMMAND_ACK sent in reply to a request) are not
    /// sent.
    void DropNextAnswers(unsigned count);
    /// Every everyNthAnswer-th answer is not sent; 0 turns it off.
    void SetDropEveryNthAnswer(unsigned everyNthAnswer);
    /// Every everyNthFrame-th frame of any kind is lost on the wire (its sequence number used
    /// up, nothing arrives), as on a cable that drops bytes; 0 turns it off.
    void SetDropEveryNthFrame(unsigned everyNthFrame);
    /// A controller that carries out commands but never sends COMMAND_ACK (on) or one that
    /// acknowledges each as usual (off).
    void SetWithholdAcknowledgements(bool on);
    /// A busy controller (on): it answers the self-test command with MAV_RESULT_TEMPORARILY_
    /// REJECTED and does not run it.
    void SetRefuseSelfTest(bool on);
    /// A frozen board (on): the controller sends nothing at all, on every platform, while it
    /// still reads and records what it is sent; what it would have sent meanwhile is gone.
    void SetSilent(bool on);

    void SetAccelOutcome(AccelOutcome outcome);
    void SetCompassOutcome(CompassOutcome outcome);
    /// Forces a pre-arm check to fail (on) or leaves it to the controller's state (off).
    void SetPreArmFault(PreArmCheck check, bool on);

    /// All of the above back to off, outcomes back to success.
    void Clear();

    // ---- Decisions, the controller's thread ----

    /// Appends the noise due before the next frame, if any, and returns how many bytes.
    std::size_t TakeNoise(std::vector<std::uint8_t>& out);
    /// True if the next frame is to be corrupted.
    bool TakeCorruption();
    /// True if the next answer is to be dropped.
    bool TakeAnswerDrop();
    /// True if the next frame is to be lost on the wire.
    bool TakeFrameDrop();
    bool WithholdAcknowledgements() const;
    bool RefuseSelfTest() const;
    bool Silent() const;

    AccelOutcome Accel() const;
    CompassOutcome Compass() const;
    bool PreArmFault(PreArmCheck check) const;

private:
    std::uint32_t NextRandom();

    mutable std::mutex m_mutex;
    std::uint32_t m_random;
    unsigned m_noiseBytes = 0, m_noiseEvery = 0, m_noiseCountdown = 0;
    unsigned m_corruptEvery = 0, m_corruptCountdown = 0;
    unsigned m_dropNext = 0, m_dropEvery = 0, m_dropCountdown = 0;
    unsigned m_frameDropEvery = 0, m_frameDropCountdown = 0;
    bool m_withholdAcks = false;
    bool m_refuseSelfTest = false;
    bool m_silent = false;
    AccelOutcome m_accel = AccelOutcome::Succeed;
    CompassOutcome m_compass = CompassOutcome::Good;
    std::array<bool, kPreArmCheckCount> m_preArm{};
};
