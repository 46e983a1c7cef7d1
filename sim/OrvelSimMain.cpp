// orvel-sim: the simulated flight controller on a new pseudo-terminal, for trying the assistant
// or any ground station against it by hand. Prints the slave's path on the first line of its
// output and runs until SIGINT or SIGTERM.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "SimulatedController.h"

namespace {

struct NamedCheck {
    const char* name;
    PreArmCheck check;
};

constexpr NamedCheck kChecks[] = {
    {"rc-not-calibrated", PreArmCheck::RcNotCalibrated},
    {"baro-not-healthy", PreArmCheck::BaroNotHealthy},
    {"compass-not-healthy", PreArmCheck::CompassNotHealthy},
    {"compass-not-calibrated", PreArmCheck::CompassNotCalibrated},
    {"compass-offsets-too-high", PreArmCheck::CompassOffsetsTooHigh},
    {"check-mag-field", PreArmCheck::CheckMagField},
    {"ins-not-calibrated", PreArmCheck::InsNotCalibrated},
    {"ins-not-healthy", PreArmCheck::InsNotHealthy},
    {"gps-glitch", PreArmCheck::GpsGlitch},
    {"need-3d-fix", PreArmCheck::Need3dFix},
    {"bad-velocity", PreArmCheck::BadVelocity},
    {"high-gps-hdop", PreArmCheck::HighGpsHdop},
    {"thr-below-fs", PreArmCheck::ThrBelowFs},
};

struct NamedCompass {
    const char* name;
    CompassOutcome outcome;
};

constexpr NamedCompass kCompassOutcomes[] = {
    {"good", CompassOutcome::Good},        {"normal", CompassOutcome::Normal},
    {"bad", CompassOutcome::Bad},          {"xy-error", CompassOutcome::XyError},
    {"z-error", CompassOutcome::ZError},
};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: orvel-sim [options]\n"
                 "  --link PATH          also make PATH a symbolic link to the terminal\n"
                 "  --ins-cal-type N     start with INS_CAL_TYPE N (1 level, 0 six positions)\n"
                 "  --accel-fail         accelerometer calibrations fail\n"
                 "  --compass RESULT     good, normal, bad, xy-error or z-error\n"
                 "  --prearm CHECK       force a pre-arm failure (repeatable):");
    for (const NamedCheck& c : kChecks) std::fprintf(out, " %s", c.name);
    std::fprintf(out,
                 "\n"
                 "  --rc-calibrated      start with calibrated transmitter ranges\n"
                 "  --calibrated         start with calibrated accelerometer and compass\n"
                 "  --rc-script SCRIPT   drive the transmitter, e.g. \"sweep 4000; set 5 1700; "
                 "hold 3000; repeat\"\n"
                 "                       steps separated by ';' or new lines:\n"
                 "                         rest          every channel to the centre\n"
                 "                         set CH US     channel CH (1..8) to US microseconds\n"
                 "                         hold MS       keep the channels for MS milliseconds\n"
                 "                         sweep MS      every channel centre, low end, high end,\n"
                 "                                       centre over MS milliseconds\n"
                 "                         repeat        start again (only as the last step)\n"
                 "  --noise BYTES        that many noise bytes before every 10th frame\n"
                 "  --corrupt N          spoil the checksum of every N-th frame\n"
                 "  --drop N             leave every N-th answer unsent\n"
                 "  --lose N             lose every N-th frame of any kind on the wire\n"
                 "  --no-acks            carry out commands without sending COMMAND_ACK\n"
                 "  --extra-params N     N more parameters (servo outputs and PID gains), for a\n"
                 "                       table of a full-size controller's length\n"
                 "  --no-pacing          do not pace output to 115200 baud\n"
                 "  --rc-rate HZ         send RC_CHANNELS_RAW at HZ (1 to 50) whenever a request\n"
                 "                       starts it, whatever rate was asked for\n"
                 "  --log                print every frame received\n");
}

// A value an option cannot take: names the option, the value and what it takes; exit status 2.
int BadValue(std::string_view option, std::string_view value, const char* takes) {
    std::fprintf(stderr, "orvel-sim: %.*s: \"%.*s\" is not %s\n", static_cast<int>(option.size()),
                 option.data(), static_cast<int>(value.size()), value.data(), takes);
    return 2;
}

bool ParseUnsigned(const char* text, unsigned& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v > 1000000) return false;
    out = static_cast<unsigned>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    options.recordCapacity = 1000;
    std::string script;
    bool log = false;
    bool rcCalibrated = false;
    int insCalType = -1;
    bool accelFail = false;
    CompassOutcome compass = CompassOutcome::Good;
    std::vector<PreArmCheck> forced;
    unsigned noise = 0, corrupt = 0, drop = 0, lose = 0;
    bool noAcks = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() -> const char* {
            if (value == nullptr) {
                std::fprintf(stderr, "orvel-sim: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            ++i;
            return value;
        };
        unsigned number = 0;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--link") {
            options.link.symlinkPath = needValue();
        } else if (arg == "--ins-cal-type") {
            const char* text = needValue();
            if (!ParseUnsigned(text, number) || number > 1) return BadValue(arg, text, "0 or 1");
            insCalType = static_cast<int>(number);
        } else if (arg == "--accel-fail") {
            accelFail = true;
        } else if (arg == "--compass") {
            const std::string_view name = needValue();
            bool found = false;
            for (const NamedCompass& c : kCompassOutcomes)
                if (name == c.name) compass = c.outcome, found = true;
            if (!found) return BadValue(arg, name, "good, normal, bad, xy-error or z-error");
        } else if (arg == "--prearm") {
            const std::string_view name = needValue();
            bool found = false;
            for (const NamedCheck& c : kChecks)
                if (name == c.name) forced.push_back(c.check), found = true;
            if (!found) return BadValue(arg, name, "a check of the list in --help");
        } else if (arg == "--rc-calibrated") {
            rcCalibrated = true;
        } else if (arg == "--calibrated") {
            options.accelCalibrated = options.compassCalibrated = true;
        } else if (arg == "--rc-script") {
            script = needValue();
        } else if (arg == "--noise") {
            const char* text = needValue();
            if (!ParseUnsigned(text, noise)) return BadValue(arg, text, "a count of bytes, 0 to 1000000");
        } else if (arg == "--corrupt") {
            const char* text = needValue();
            if (!ParseUnsigned(text, corrupt)) return BadValue(arg, text, "a whole number, 0 to 1000000");
        } else if (arg == "--drop") {
            const char* text = needValue();
            if (!ParseUnsigned(text, drop)) return BadValue(arg, text, "a whole number, 0 to 1000000");
        } else if (arg == "--lose") {
            const char* text = needValue();
            if (!ParseUnsigned(text, lose)) return BadValue(arg, text, "a whole number, 0 to 1000000");
        } else if (arg == "--no-acks") {
            noAcks = true;
        } else if (arg == "--extra-params") {
            const char* text = needValue();
            if (!ParseUnsigned(text, number) || number > SimParameters::kMaxCount)
                return BadValue(arg, text, "a count of parameters within the table's limit");
            options.extraParameters = number;
        } else if (arg == "--rc-rate") {
            const char* text = needValue();
            if (!ParseUnsigned(text, number) || number < 1 || number > SimStreams::kMaxRateHz)
                return BadValue(arg, text, "a rate from 1 to 50 Hz");
            options.rcRateHz = static_cast<std::uint16_t>(number);
        } else if (arg == "--no-pacing") {
            options.link.lineRateBytesPerSecond = 0;
        } else if (arg == "--log") {
            log = true;
        } else {
            std::fprintf(stderr, "orvel-sim: unknown option %s\n", argv[i]);
            Usage(stderr);
            return 2;
        }
    }

    // Signals are taken by sigtimedwait below; blocked before the controller's thread starts so
    // that they are never delivered to it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    if (pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        std::fprintf(stderr, "orvel-sim: cannot block signals\n");
        return 1;
    }

    SimulatedController controller(options);
    if (accelFail) controller.Faults().SetAccelOutcome(AccelOutcome::Fail);
    controller.Faults().SetCompassOutcome(compass);
    for (const PreArmCheck c : forced) controller.Faults().SetPreArmFault(c, true);
    if (noise > 0) controller.Faults().SetNoiseBetweenFrames(noise, 10);
    controller.Faults().SetCorruptChecksums(corrupt);
    controller.Faults().SetDropEveryNthAnswer(drop);
    controller.Faults().SetDropEveryNthFrame(lose);
    controller.Faults().SetWithholdAcknowledgements(noAcks);

    std::string error;
    if (!controller.Start(&error)) {
        std::fprintf(stderr, "orvel-sim: %s\n", error.c_str());
        return 1;
    }
    if (insCalType >= 0) controller.SetParameter("INS_CAL_TYPE", static_cast<float>(insCalType));
    if (rcCalibrated) {
        for (int ch = 1; ch <= 4; ++ch) {
            controller.SetParameter("RC" + std::to_string(ch) + "_MIN", 1000);
            controller.SetParameter("RC" + std::to_string(ch) + "_MAX", 2000);
        }
    }
    if (!script.empty() && !controller.RunTransmitterScript(script, &error)) {
        std::fprintf(stderr, "orvel-sim: %s\n", error.c_str());
        return 2;
    }

    std::printf("%s\n", controller.SlavePath().c_str());
    std::fflush(stdout);
    if (!options.link.symlinkPath.empty())
        std::fprintf(stderr, "orvel-sim: %s -> %s\n", options.link.symlinkPath.c_str(),
                     controller.SlavePath().c_str());

    std::uint64_t logged = 0;
    const timespec tick{0, 200 * 1000 * 1000};
    for (;;) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (signal == SIGINT || signal == SIGTERM) break;
        if (!log) continue;
        for (const RecordedFrame& f : controller.Recorder().Matching(
                 [](const RecordedFrame&) { return true; }, logged)) {
            std::printf("%10.3f %s\n", static_cast<double>(f.timeUs) / 1e6,
                        simwire::ToString(f.message).c_str());
            logged = f.number + 1;
        }
        std::fflush(stdout);
    }
    controller.Stop();
    return 0;
}
