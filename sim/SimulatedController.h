#pragma once
// A simulated flight controller running this firmware (ArduCopter parameters and texts plus its
// own SHAPE, KAVOVERSION, FWVERSION, RC_TYPE, INS_CAL_TYPE and COMPASS_CAL_TYPE), speaking
// MAVLink 1.0 as system 1, component 1. It plugs in where the hardware does: on a new
// pseudo-terminal whose slave path the assistant opens like /dev/ttyACM0, or on any descriptor;
// on Windows on a named pipe of this process, which the assistant opens as it opens COM7.
//
// The controller runs on a thread of its own. Every public operation is thread-safe and may be
// called from any thread; none blocks for long except Sync and the recorder's waits, which take
// a deadline. It is composed of focused parts that this class wires together:
//   SimParameters    the parameter table and its type conversions
//   SimStreams       heartbeat and data-stream scheduling
//   SimTransmitter   sticks and switches
//   SimVehicle       battery, GPS, attitude, barometer
//   SimCalibrations  accelerometer, compass and self-test dialogues
//   SimFaults        named failure modes
//   SimRecorder      every frame received, decoded, with its time
//   SimLink          the descriptor, the paced transmit queue

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SimCalibrations.h"
#include "SimClock.h"
#include "SimFaults.h"
#include "SimFrameParser.h"
#include "SimLink.h"
#include "SimMessages.h"
#include "SimParameters.h"
#include "SimRecorder.h"
#include "SimStreams.h"
#include "SimTransmitter.h"
#include "SimVehicle.h"

struct SimOptions {
    /// Time base for everything the controller schedules; not owned, must outlive the
    /// controller. Null: the host's steady clock.
    SimClock* clock = nullptr;
    SimLink::Options link;             ///< transmit queue, line rate, symbolic link
    SimCalibrationTiming timing;       ///< calibration step durations
    SimVehicleState vehicle;           ///< battery, GPS, attitude, barometer at start
    SimTransmitter::Ends transmitterEnds;
    std::size_t recordCapacity = 0;    ///< received frames kept; 0 keeps all
    /// Parameters added behind the firmware's own, for a table of a full-size controller's
    /// length (about 1000 in all); see SimParameters.
    std::size_t extraParameters = 0;
    bool accelCalibrated = false;      ///< the accelerometer has been calibrated before
    bool compassCalibrated = false;    ///< the compass has been calibrated before
    std::uint32_t noiseSeed = 0x2545F491u;
    /// The rate the RC-channels stream runs at whenever a request starts it, whatever rate was
    /// asked for (up to SimStreams::kMaxRateHz); 0 serves the requested rate.
    std::uint16_t rcRateHz = 0;
};

/// Counters that tests assert on. All count since construction.
struct SimCounters {
    std::uint64_t framesSent = 0;            ///< frames queued for the wire, corrupted ones too
    std::uint64_t bytesSent = 0;             ///< bytes written to the descriptor, noise too
    std::uint64_t framesReceived = 0;        ///< frames with a good checksum
    std::uint64_t bytesReceived = 0;
    std::uint64_t checksumErrors = 0;        ///< received frames dropped for their checksum
    std::uint64_t framesNotUnderstood = 0;   ///< good frames of an unknown id or wrong length
    std::uint64_t framesNotForUs = 0;        ///< addressed to another system or component
    std::uint64_t answersDropped = 0;        ///< by the answer-dropping fault
    std::uint64_t framesDropped = 0;         ///< by the frame-dropping fault
    std::uint64_t acksWithheld = 0;          ///< COMMAND_ACKs not sent by that fault
    std::uint64_t framesWithheld = 0;        ///< not sent while the controller was silent
    std::uint64_t checksumsCorrupted = 0;    ///< by the corruption fault
    std::uint64_t noiseBytesQueued = 0;      ///< by the noise fault
    std::uint64_t framesDroppedQueueFull = 0;  ///< the transmit queue had no room
    std::uint64_t framesUnheard = 0;         ///< made while nobody had the port open
    std::uint64_t bytesDiscardedUnheard = 0; ///< queued bytes thrown away when the peer left
    std::uint64_t burstFramesSent = 0;
    std::uint64_t unplugs = 0;
    std::uint64_t replugs = 0;
    std::uint64_t loopPasses = 0;
    std::uint64_t bytesPending = 0;          ///< waiting in the transmit queue right now
    std::array<std::uint64_t, 256> sentById{};  ///< framesSent by message id
};

class SimulatedController {
public:
    static constexpr std::uint8_t kSystemId = 1;
    static constexpr std::uint8_t kComponentId = 1;  ///< MAV_COMP_ID_AUTOPILOT1

    /// MAV_RESULT values of the COMMAND_ACKs it sends.
    static constexpr std::uint8_t kResultAccepted = 0;
    static constexpr std::uint8_t kResultTemporarilyRejected = 1;
    static constexpr std::uint8_t kResultUnsupported = 3;

    /// Observes every frame queued for the wire, on the controller's thread, with the record it
    /// was built from. It must not call back into the controller.
    using SentObserver = std::function<void(const simwire::OutgoingMessage& message,
                                            const std::uint8_t* frame, std::size_t length)>;

    explicit SimulatedController(SimOptions options = {});
    /// Stops the thread and closes the link.
    ~SimulatedController();
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

    // ---- Life ----

    /// Opens a new device (a pseudo-terminal; a named pipe on Windows) and starts the
    /// controller's thread. False (with a reason in
    /// error) if either fails or it runs already.
    bool Start(std::string* error = nullptr);
#ifndef _WIN32
    /// Plugs into fd instead (taking ownership) and starts the thread.
    bool StartOnDescriptor(int fd, std::string* error = nullptr);
#endif
    /// Stops the thread and closes the link. Idempotent.
    void Stop();
    /// Path of the pseudo-terminal slave (the pipe's name on Windows); empty while unplugged or
    /// on a plain descriptor.
    std::string SlavePath() const;
    /// Waits until the controller has finished a full pass (input read, everything due sent,
    /// queue flushed) that began after this call; false on timeout or when not running. With a
    /// ManualSimClock: advance, then Sync, and everything due by then has been sent.
    bool Sync(int timeoutMs = 10000);

    // ---- Link faults ----

    /// Closes the controller's side: the assistant's port hangs up. The controller keeps its
    /// parameters. False if already unplugged.
    bool Unplug();
    /// Plugs in again on a new device (its path is SlavePath()), also after a start on
    /// a plain descriptor. The controller boots afresh: streams stopped, a running calibration
    /// ended, sequence numbers from 0; parameters and calibration results kept. False if still
    /// plugged in or not running.
    bool Replug(std::string* error = nullptr);
    bool Plugged() const;
    /// Holds (true) or releases the controller's output as a frozen board's would be: the
    /// line stops carrying anything to the assistant (the terminal's output is suspended), while
    /// the controller still reads and records what it is sent. What it queues meanwhile is sent
    /// once released. False when unplugged or the terminal refuses, and always on Windows (a
    /// pipe has no flow control to hold).
    bool StallOutput(bool stalled);
    /// Whether the far end has the port open.
    bool PeerPresent() const;
    /// Sends frames telemetry frames at once, paced by nothing but the descriptor: a burst far
    /// above the line rate.
    void SendBurst(std::size_t frames);

    /// The named failure modes; configure from any thread.
    SimFaults& Faults() { return m_faults; }
    /// Every frame received.
    SimRecorder& Recorder() { return m_recorder; }
    const SimRecorder& Recorder() const { return m_recorder; }
    SimCounters Counters() const;
    void SetSentObserver(SentObserver observer);

    // ---- Parameters ----

    std::optional<float> Parameter(std::string_view name) const;
    /// Changes a parameter from the firmware's side (converted to its type) and announces it
    /// with a PARAM_VALUE, as ArduPilot does. False for an unknown name or a non-finite value.
    bool SetParameter(std::string_view name, float value);
    std::vector<SimParameter> ParameterTable() const;
    /// Announces a PARAM_VALUE of a known parameter carrying value exactly as given, NaN and
    /// infinities too, and stores nothing: a firmware fault that reports a value its parameter
    /// cannot hold. False for an unknown name.
    bool AnnounceParameterValue(std::string_view name, float value);

    // ---- Transmitter ----

    /// Channel 1..8 to us microseconds.
    bool SetChannel(int channel, std::uint16_t us);
    /// Every channel to the centre.
    void RestSticks();
    /// Every channel centre -> low end -> high end -> centre over durationMs milliseconds.
    void SweepSticks(std::int64_t durationMs);
    /// Runs a transmitter script (syntax in SimTransmitter.h).
    bool RunTransmitterScript(std::string_view script, std::string* error = nullptr);
    std::array<std::uint16_t, SimTransmitter::kChannels> Channels() const;

    // ---- Vehicle ----

    void UpdateVehicle(const std::function<void(SimVehicleState&)>& change);
    SimVehicleState Vehicle() const;
    /// The battery voltage SYS_STATUS reports now, volts.
    double ReportedBatteryVolts() const;

    // ---- Streams and calibrations ----

    std::uint16_t StreamRateHz(std::uint8_t streamId) const;
    SimCalibrations::Kind RunningCalibration() const;
    SimCalibrations::Stats CalibrationStats() const;
    bool AccelCalibrated() const;
    bool CompassCalibrated() const;
    /// The checks a self-test started now would report, in report order: the faults forced in
    /// Faults() and those that follow the controller's state (RC ranges at factory values,
    /// sensors never calibrated, no 3D fix, HDOP above 2.3, throttle below 975 us).
    std::vector<PreArmCheck> FailingPreArmChecks() const;

private:
    bool StartLocked(std::string* error);
    void Run();
    void Wake();
    int PollTimeoutMs(std::int64_t nowUs) const;
    void ReadInput(std::int64_t nowUs);
    void Dispatch(const SimReceivedFrame& frame, std::int64_t nowUs);
    void HandleCommand(const simwire::CommandLong& command, std::int64_t nowUs);
    void Service(std::int64_t nowUs);
    void SendTelemetry(SimTelemetry kind, std::int64_t nowUs, bool unpaced = false);
    /// PARAM_VALUE of the parameter at index, with its stored value unless reported is given.
    void SendParameter(std::size_t index, bool answer, std::optional<float> reported = {});
    void ContinueParameterList();
    void SendAck(std::uint16_t command, std::uint8_t result);
    void Send(const simwire::OutgoingMessage& message, bool answer, bool unpaced = false);
    void Reboot(std::int64_t nowUs);
    std::vector<PreArmCheck> FailingChecksLocked() const;
    std::uint32_t HealthySensorsLocked() const;
    static bool ForUs(std::uint8_t targetSystem, std::uint8_t targetComponent);

    std::unique_ptr<SteadySimClock> m_ownClock;
    SimClock* m_clock;
    SimFaults m_faults;
    SimRecorder m_recorder;

    mutable std::mutex m_mutex;  // guards everything below
    SimLink m_link;
    SimFrameParser m_parser;
    SimParameters m_parameters;
    std::optional<std::size_t> m_listNext;  // next index of a parameter list being sent
    SimStreams m_streams;
    std::uint16_t m_rcRateHz;
    mutable SimTransmitter m_transmitter;  // reading the sticks runs its script up to now
    SimVehicle m_vehicle;
    SimCalibrations m_calibrations;
    SimCounters m_counters;
    SentObserver m_observer;
    std::uint8_t m_sequence = 0;
    std::int64_t m_bootUs = 0;
    std::uint64_t m_linkGeneration = 0;  // changes with every unplug and replug
    bool m_running = false;
    bool m_stopping = false;
    std::uint64_t m_syncRequested = 0;
    std::uint64_t m_syncCompleted = 0;
    std::condition_variable m_passDone;
    std::vector<SimTelemetry> m_due;          // scratch, reused every pass
    std::vector<SimStatusLine> m_lines;       // scratch
    std::vector<std::uint8_t> m_input;        // scratch
    std::vector<std::uint8_t> m_noise;        // scratch
    SimWake m_wake;
    std::thread m_thread;
};
