#include "SimulatedController.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "FloatToInt.h"

namespace {

constexpr std::uint16_t kCommandPreflightCalibration = 241;
constexpr std::uint16_t kThrottleFailsafeUs = 975;  // ArduCopter's FS_THR_VALUE default
constexpr std::uint16_t kHdopGood = 230;            // ArduCopter's GPS_HDOP_GOOD default
// The loop looks at its clock at least this often, so that a ManualSimClock moved by a test is
// noticed and an absent peer is looked for again.
constexpr int kMaxPollMs = 20;

const char* const kRcRangeParameters[] = {"RC1_MIN", "RC1_MAX", "RC2_MIN", "RC2_MAX",
                                          "RC3_MIN", "RC3_MAX", "RC4_MIN", "RC4_MAX"};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr std::uint8_t kRcChannelsStream = 3;  // MAV_DATA_STREAM_RC_CHANNELS

}  // namespace

SimulatedController::SimulatedController(SimOptions options)
    : m_ownClock(options.clock == nullptr ? std::make_unique<SteadySimClock>() : nullptr),
      m_clock(options.clock != nullptr ? options.clock : m_ownClock.get()),
      m_faults(options.noiseSeed),
      m_recorder(options.recordCapacity),
      m_link(options.link),
      m_parameters(options.extraParameters),
      m_streams(m_clock->NowUs()),
      m_rcRateHz(options.rcRateHz),
      m_transmitter(options.transmitterEnds),
      m_vehicle(options.vehicle),
      m_calibrations(options.timing) {
    m_calibrations.SetCalibrated(options.accelCalibrated, options.compassCalibrated);
}

SimulatedController::~SimulatedController() {
    Stop();
}

// ---------------------------------------------------------------- life

bool SimulatedController::StartLocked(std::string* error) {
    if (!m_wake.Create(error)) {
        m_link.Close();
        return false;
    }
    m_stopping = false;
    m_running = true;
    Reboot(m_clock->NowUs());
    m_thread = std::thread(&SimulatedController::Run, this);
    return true;
}

bool SimulatedController::Start(std::string* error) {
    std::lock_guard lock(m_mutex);
    if (m_running) {
        if (error != nullptr) *error = "already running";
        return false;
    }
    if (!m_link.OpenDevice(error)) return false;
    ++m_linkGeneration;
    return StartLocked(error);
}

#ifndef _WIN32
bool SimulatedController::StartOnDescriptor(int fd, std::string* error) {
    std::lock_guard lock(m_mutex);
    if (m_running) {
        if (error != nullptr) *error = "already running";
        return false;
    }
    if (!m_link.Adopt(fd, error)) return false;
    ++m_linkGeneration;
    return StartLocked(error);
}
#endif

void SimulatedController::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_running) return;
        m_stopping = true;
    }
    Wake();
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_running = false;
    m_link.Close();
    ++m_linkGeneration;
    m_passDone.notify_all();
}

std::string SimulatedController::SlavePath() const {
    std::lock_guard lock(m_mutex);
    return m_link.SlavePath();
}

bool SimulatedController::Sync(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    if (!m_running) return false;
    const std::uint64_t target = ++m_syncRequested;
    Wake();
    return m_passDone.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_syncCompleted >= target || !m_running || m_stopping;
    }) && m_syncCompleted >= target;
}

void SimulatedController::Wake() { m_wake.Set(); }

// ---------------------------------------------------------------- link faults

bool SimulatedController::Unplug() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_link.IsOpen()) return false;
        m_link.Close();
        ++m_linkGeneration;
        ++m_counters.unplugs;
    }
    Wake();
    return true;
}

bool SimulatedController::Replug(std::string* error) {
    {
        std::lock_guard lock(m_mutex);
        if (m_link.IsOpen()) {
            if (error != nullptr) *error = "still plugged in";
            return false;
        }
        if (!m_running) {
            if (error != nullptr) *error = "not running";
            return false;
        }
        if (!m_link.OpenDevice(error)) return false;
        ++m_linkGeneration;
        ++m_counters.replugs;
        Reboot(m_clock->NowUs());
    }
    Wake();
    return true;
}

bool SimulatedController::Plugged() const {
    std::lock_guard lock(m_mutex);
    return m_link.IsOpen();
}

bool SimulatedController::StallOutput(bool stalled) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_link.SuspendOutput(stalled)) return false;
    }
    Wake();
    return true;
}

bool SimulatedController::PeerPresent() const {
    std::lock_guard lock(m_mutex);
    return m_link.PeerPresent();
}

void SimulatedController::SendBurst(std::size_t frames) {
    {
        std::lock_guard lock(m_mutex);
        static constexpr SimTelemetry kCycle[] = {SimTelemetry::RcChannelsRaw,
                                                  SimTelemetry::Attitude, SimTelemetry::SysStatus,
                                                  SimTelemetry::ScaledPressure};
        const std::int64_t now = m_clock->NowUs();
        for (std::size_t i = 0; i < frames; ++i) {
            const std::uint64_t before = m_counters.framesSent;
            SendTelemetry(kCycle[i % std::size(kCycle)], now, true);
            m_counters.burstFramesSent += m_counters.framesSent - before;
        }
    }
    Wake();
}

SimCounters SimulatedController::Counters() const {
    std::lock_guard lock(m_mutex);
    SimCounters counters = m_counters;
    counters.bytesPending = m_link.Pending();
    return counters;
}

void SimulatedController::SetSentObserver(SentObserver observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

// ---------------------------------------------------------------- parameters

std::optional<float> SimulatedController::Parameter(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    const SimParameter* p = m_parameters.Find(name);
    if (p == nullptr) return std::nullopt;
    return p->value;
}

bool SimulatedController::SetParameter(std::string_view name, float value) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_parameters.Set(name, value)) return false;
        SendParameter(*m_parameters.IndexOf(name), false);
    }
    Wake();
    return true;
}

bool SimulatedController::AnnounceParameterValue(std::string_view name, float value) {
    {
        std::lock_guard lock(m_mutex);
        const auto index = m_parameters.IndexOf(name);
        if (!index) return false;
        SendParameter(*index, false, value);
    }
    Wake();
    return true;
}

std::vector<SimParameter> SimulatedController::ParameterTable() const {
    std::lock_guard lock(m_mutex);
    std::vector<SimParameter> table;
    for (std::size_t i = 0; i < m_parameters.Count(); ++i) table.push_back(*m_parameters.At(i));
    return table;
}

// ---------------------------------------------------------------- transmitter and vehicle

bool SimulatedController::SetChannel(int channel, std::uint16_t us) {
    std::lock_guard lock(m_mutex);
    return m_transmitter.SetChannel(channel, us);
}

void SimulatedController::RestSticks() {
    std::lock_guard lock(m_mutex);
    m_transmitter.Rest();
}

void SimulatedController::SweepSticks(std::int64_t durationMs) {
    std::lock_guard lock(m_mutex);
    m_transmitter.StartSweep(m_clock->NowUs(), durationMs);
}

bool SimulatedController::RunTransmitterScript(std::string_view script, std::string* error) {
    std::lock_guard lock(m_mutex);
    return m_transmitter.StartScript(script, m_clock->NowUs(), error);
}

std::array<std::uint16_t, SimTransmitter::kChannels> SimulatedController::Channels() const {
    std::lock_guard lock(m_mutex);
    return m_transmitter.ValuesAt(m_clock->NowUs());
}

void SimulatedController::UpdateVehicle(const std::function<void(SimVehicleState&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_vehicle.State());
}

SimVehicleState SimulatedController::Vehicle() const {
    std::lock_guard lock(m_mutex);
    return m_vehicle.State();
}

double SimulatedController::ReportedBatteryVolts() const {
    std::lock_guard lock(m_mutex);
    return m_vehicle.ReportedVolts(m_parameters.Value("BATT_VOLT_MULT"));
}

// ---------------------------------------------------------------- streams and calibrations

std::uint16_t SimulatedController::StreamRateHz(std::uint8_t streamId) const {
    std::lock_guard lock(m_mutex);
    return m_streams.RateHz(streamId);
}

SimCalibrations::Kind SimulatedController::RunningCalibration() const {
    std::lock_guard lock(m_mutex);
    return m_calibrations.Running();
}

SimCalibrations::Stats SimulatedController::CalibrationStats() const {
    std::lock_guard lock(m_mutex);
    return m_calibrations.Statistics();
}

bool SimulatedController::AccelCalibrated() const {
    std::lock_guard lock(m_mutex);
    return m_calibrations.AccelCalibrated();
}

bool SimulatedController::CompassCalibrated() const {
    std::lock_guard lock(m_mutex);
    return m_calibrations.CompassCalibrated();
}

std::vector<PreArmCheck> SimulatedController::FailingPreArmChecks() const {
    std::lock_guard lock(m_mutex);
    return FailingChecksLocked();
}

std::vector<PreArmCheck> SimulatedController::FailingChecksLocked() const {
    const SimVehicleState& v = m_vehicle.State();
    const auto& channels = m_transmitter.Values();
    bool state[kPreArmCheckCount] = {};
    for (const char* name : kRcRangeParameters)
        if (m_parameters.AtFactoryValue(name))
            state[static_cast<int>(PreArmCheck::RcNotCalibrated)] = true;
    state[static_cast<int>(PreArmCheck::CompassNotCalibrated)] = !m_calibrations.CompassCalibrated();
    state[static_cast<int>(PreArmCheck::InsNotCalibrated)] = !m_calibrations.AccelCalibrated();
    state[static_cast<int>(PreArmCheck::Need3dFix)] = v.gpsFixType < 3;
    state[static_cast<int>(PreArmCheck::HighGpsHdop)] = v.gpsFixType >= 3 && v.hdop > kHdopGood;
    state[static_cast<int>(PreArmCheck::ThrBelowFs)] = channels[2] < kThrottleFailsafeUs;
    std::vector<PreArmCheck> failing;
    for (std::size_t i = 0; i < kPreArmCheckCount; ++i) {
        const auto check = static_cast<PreArmCheck>(i);
        if (state[i] || m_faults.PreArmFault(check)) failing.push_back(check);
    }
    return failing;
}

std::uint32_t SimulatedController::HealthySensorsLocked() const {
    std::uint32_t healthy = kSensorGyro | kSensorAccel | kSensorMag | kSensorBaro | kSensorGps |
                            kSensorRcReceiver;
    if (m_faults.PreArmFault(PreArmCheck::InsNotHealthy)) healthy &= ~(kSensorGyro | kSensorAccel);
    if (m_faults.PreArmFault(PreArmCheck::CompassNotHealthy)) healthy &= ~kSensorMag;
    if (m_faults.PreArmFault(PreArmCheck::BaroNotHealthy)) healthy &= ~kSensorBaro;
    if (m_vehicle.State().gpsFixType < 3) healthy &= ~kSensorGps;
    return healthy;
}

// ---------------------------------------------------------------- the controller's thread

int SimulatedController::PollTimeoutMs(std::int64_t nowUs) const {
    std::int64_t next = std::min(m_streams.NextDueUs(), m_calibrations.NextDueUs());
    const std::int64_t write = m_link.NextWriteUs(nowUs);
    if (write > nowUs) next = std::min(next, write);  // at nowUs it waits for POLLOUT instead
    if (next <= nowUs) return 0;
    const std::int64_t ms = (next - nowUs + 999) / 1000;
    return static_cast<int>(std::min<std::int64_t>(ms, kMaxPollMs));
}

void SimulatedController::Run() {
    for (;;) {
        SimLink::WaitSet waitSet;
        int timeoutMs;
        std::uint64_t generation;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            const std::int64_t now = m_clock->NowUs();
            if (m_link.IsOpen() && !m_link.PeerPresent()) m_link.RefreshPeer();
            m_link.PrepareWait(waitSet, now);
            timeoutMs = PollTimeoutMs(now);
            generation = m_linkGeneration;
        }
        SimLink::Wait(waitSet, m_wake, timeoutMs);

        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        const std::uint64_t syncTarget = m_syncRequested;
        const std::int64_t now = m_clock->NowUs();
        if (generation == m_linkGeneration && m_link.TakeWaitResult(waitSet)) ReadInput(now);
        Service(now);
        ++m_counters.loopPasses;
        m_syncCompleted = syncTarget;
        m_passDone.notify_all();
    }
}

void SimulatedController::ReadInput(std::int64_t nowUs) {
    m_input.clear();
    m_link.Read(m_input);
    m_counters.bytesReceived += m_input.size();
    SimReceivedFrame frame;
    for (const std::uint8_t byte : m_input) {
        const std::uint64_t errorsBefore = m_parser.ChecksumErrors();
        if (m_parser.Push(byte, frame)) Dispatch(frame, nowUs);
        m_counters.checksumErrors += m_parser.ChecksumErrors() - errorsBefore;
    }
}

bool SimulatedController::ForUs(std::uint8_t targetSystem, std::uint8_t targetComponent) {
    return (targetSystem == kSystemId || targetSystem == 0) &&
           (targetComponent == kComponentId || targetComponent == 0);
}

void SimulatedController::Dispatch(const SimReceivedFrame& frame, std::int64_t nowUs) {
    ++m_counters.framesReceived;
    RecordedFrame record;
    record.timeUs = nowUs;
    record.frame = frame;
    record.message = simwire::DecodePayload(frame.msgid, frame.payload.data(), frame.len);
    const simwire::IncomingMessage message = record.message;
    m_recorder.Record(std::move(record));

    auto notForUs = [this] { ++m_counters.framesNotForUs; };
    std::visit(
        Overloaded{
            [&](const std::monostate&) { ++m_counters.framesNotUnderstood; },
            [&](const simwire::Heartbeat&) {},
            [&](const simwire::ParamRequestRead& m) {
                if (!ForUs(m.targetSystem, m.targetComponent)) return notForUs();
                // Unknown names and indices get no answer, as on ArduPilot.
                if (m.index == -1) {
                    if (const auto index = m_parameters.IndexOf(m.id)) SendParameter(*index, true);
                } else if (m.index >= 0 && static_cast<std::size_t>(m.index) < m_parameters.Count()) {
                    SendParameter(static_cast<std::size_t>(m.index), true);
                }
            },
            [&](const simwire::ParamRequestList& m) {
                if (!ForUs(m.targetSystem, m.targetComponent)) return notForUs();
                m_listNext = 0;  // a list asked for again starts again
                ContinueParameterList();
            },
            [&](const simwire::ParamSet& m) {
                if (!ForUs(m.targetSystem, m.targetComponent)) return notForUs();
                if (m_parameters.Set(m.id, m.value)) SendParameter(*m_parameters.IndexOf(m.id), true);
            },
            [&](const simwire::RequestDataStream& m) {
                if (!ForUs(m.targetSystem, m.targetComponent)) return notForUs();
                m_streams.Request(m.streamId, m.rateHz, m.startStop, nowUs);
                if (m_rcRateHz != 0 && m_streams.RateHz(kRcChannelsStream) != 0)
                    m_streams.Request(kRcChannelsStream, m_rcRateHz, 1, nowUs);
            },
            [&](const simwire::CommandLong& m) {
                if (!ForUs(m.targetSystem, m.targetComponent)) return notForUs();
                HandleCommand(m, nowUs);
            },
            [&](const simwire::CommandAck&) { m_calibrations.Acknowledge(nowUs); },
        },
        message);
}

void SimulatedController::HandleCommand(const simwire::CommandLong& command, std::int64_t nowUs) {
    if (command.command != kCommandPreflightCalibration) {
        SendAck(command.command, kResultUnsupported);
        return;
    }
    const auto& p = command.param;
    if (p[4] == 1.0f) {
        const bool sixPositions = m_parameters.Value("INS_CAL_TYPE", 1) == 0;
        SendAck(command.command, kResultAccepted);
        m_calibrations.StartAccel(nowUs, sixPositions, m_faults.Accel());
    } else if (p[1] == 1.0f) {
        SendAck(command.command, kResultAccepted);
        m_calibrations.StartCompass(nowUs, m_faults.Compass());
    } else if (p[5] == 2.0f && m_faults.RefuseSelfTest()) {
        SendAck(command.command, kResultTemporarilyRejected);
    } else if (p[5] == 2.0f) {
        SendAck(command.command, kResultAccepted);
        m_calibrations.StartSelfTest(nowUs, FailingChecksLocked());
    } else {
        SendAck(command.command, kResultUnsupported);
    }
}

void SimulatedController::Service(std::int64_t nowUs) {
    m_due.clear();
    m_streams.Collect(nowUs, m_due);
    for (const SimTelemetry kind : m_due) SendTelemetry(kind, nowUs);
    m_lines.clear();
    m_calibrations.Collect(nowUs, m_lines);
    for (SimStatusLine& line : m_lines)
        Send(simwire::StatusText{line.severity, std::move(line.text)}, false);
    ContinueParameterList();
    if (m_link.IsOpen() && !m_link.PeerPresent())
        m_counters.bytesDiscardedUnheard += m_link.Discard();
    m_counters.bytesSent += m_link.Flush(nowUs);
}

void SimulatedController::SendTelemetry(SimTelemetry kind, std::int64_t nowUs, bool unpaced) {
    const std::int64_t sinceBoot = nowUs - m_bootUs;
    switch (kind) {
    case SimTelemetry::Heartbeat: {
        const int shape = TruncateToInt32(m_parameters.Value("SHAPE", 1));
        Send(m_vehicle.BuildHeartbeat(shape), false, unpaced);
        break;
    }
    case SimTelemetry::SysStatus:
        Send(m_vehicle.BuildSysStatus(m_parameters.Value("BATT_VOLT_MULT"), HealthySensorsLocked(),
                                      static_cast<std::uint16_t>(m_counters.checksumErrors)),
             false, unpaced);
        break;
    case SimTelemetry::GpsRawInt:
        Send(m_vehicle.BuildGpsRawInt(sinceBoot), false, unpaced);
        break;
    case SimTelemetry::RcChannelsRaw: {
        simwire::RcChannelsRaw m;
        m.timeBootMs = static_cast<std::uint32_t>(sinceBoot / 1000);
        m.chan = m_transmitter.ValuesAt(nowUs);
        m.port = 0;
        m.rssi = 255;
        Send(m, false, unpaced);
        break;
    }
    case SimTelemetry::Attitude:
        Send(m_vehicle.BuildAttitude(sinceBoot), false, unpaced);
        break;
    case SimTelemetry::ScaledPressure:
        Send(m_vehicle.BuildScaledPressure(sinceBoot), false, unpaced);
        break;
    }
}

void SimulatedController::SendParameter(std::size_t index, bool answer,
                                        std::optional<float> reported) {
    const SimParameter* p = m_parameters.At(index);
    if (p == nullptr) return;
    simwire::ParamValue m;
    m.value = reported.value_or(p->value);
    m.count = static_cast<std::uint16_t>(m_parameters.Count());
    m.index = static_cast<std::uint16_t>(index);
    m.id = p->name;
    m.type = static_cast<std::uint8_t>(p->type);
    Send(m, answer);
}

// The list leaves as fast as the line takes it and no faster, as on ArduPilot, which sends the
// next parameter only while its UART buffer has room: all at once, a full-size table would
// overflow the transmit queue. Half the queue is left to telemetry and to answers.
void SimulatedController::ContinueParameterList() {
    if (!m_listNext) return;
    if (!m_link.IsOpen() || !m_link.PeerPresent()) {
        m_listNext.reset();  // nobody is listening; a new peer asks again
        return;
    }
    constexpr std::size_t kFrameBytes = MAVLINK_MSG_LEN_PARAM_VALUE + 8;
    while (*m_listNext < m_parameters.Count() &&
           m_link.Pending() + kFrameBytes <= m_link.Capacity() / 2) {
        SendParameter((*m_listNext)++, true);
    }
    if (*m_listNext >= m_parameters.Count()) m_listNext.reset();
}

void SimulatedController::SendAck(std::uint16_t command, std::uint8_t result) {
    if (m_faults.WithholdAcknowledgements()) {
        ++m_counters.acksWithheld;
        return;
    }
    Send(simwire::CommandAck{command, result}, true);
}

void SimulatedController::Send(const simwire::OutgoingMessage& message, bool answer,
                               bool unpaced) {
    if (!m_link.IsOpen() || !m_link.PeerPresent()) {
        ++m_counters.framesUnheard;
        return;
    }
    if (m_faults.Silent()) {
        ++m_counters.framesWithheld;
        return;
    }
    std::uint8_t frame[kMavlinkMaxFrame];
    if (m_faults.TakeFrameDrop()) {
        ++m_sequence;
        ++m_counters.framesDropped;
        return;
    }
    if (answer && m_faults.TakeAnswerDrop()) {
        // Lost on the wire: the sequence number is used up, nothing arrives.
        ++m_sequence;
        ++m_counters.answersDropped;
        return;
    }
    m_noise.clear();
    if (m_faults.TakeNoise(m_noise) > 0 && m_link.Enqueue(m_noise.data(), m_noise.size(), unpaced))
        m_counters.noiseBytesQueued += m_noise.size();
    const std::size_t length = simwire::BuildFrame(message, m_sequence, kSystemId, kComponentId, frame);
    const bool corrupt = m_faults.TakeCorruption();
    if (corrupt) {
        // CK_B is spoilt, and never into 0xFE: a receiver then drops exactly this frame and
        // finds the next one at its start byte.
        std::uint8_t& ckB = frame[length - 1];
        ckB = static_cast<std::uint8_t>((ckB ^ 0x55) == kMavlinkStx ? ckB ^ 0xAA : ckB ^ 0x55);
    }
    if (!m_link.Enqueue(frame, length, unpaced)) {
        ++m_counters.framesDroppedQueueFull;
        return;
    }
    if (corrupt) ++m_counters.checksumsCorrupted;
    ++m_sequence;
    ++m_counters.framesSent;
    ++m_counters.sentById[frame[5]];
    if (m_observer) m_observer(message, frame, length);
}

void SimulatedController::Reboot(std::int64_t nowUs) {
    m_bootUs = nowUs;
    m_sequence = 0;
    m_parser.Reset();
    m_listNext.reset();
    m_streams.Reset(nowUs);
    m_calibrations.Abort();
}
