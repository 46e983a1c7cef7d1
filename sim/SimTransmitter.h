#pragma once
// The pilot's transmitter as the controller's receiver sees it: eight channels in microseconds,
// driven by direct settings, a timed sweep or a small script. Not thread-safe; the controller
// guards it.
//
// Script: steps separated by ';' or new lines, run in order on the controller's clock:
//   rest             every channel to the centre at once
//   set CH US        channel CH (1..8) to US microseconds at once
//   hold MS          keep the channels as they are for MS milliseconds
//   sweep MS         every channel centre -> low end -> high end -> centre over MS milliseconds
//   repeat           start the script again (only as the last step)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Where a transmitter's sticks and switches end, microseconds.
struct SimStickEnds {
    std::uint16_t lowUs = 1000;
    std::uint16_t centreUs = 1500;
    std::uint16_t highUs = 2000;
};

class SimTransmitter {
public:
    static constexpr int kChannels = 8;
    using Ends = SimStickEnds;

    explicit SimTransmitter(Ends ends = {});

    /// Every channel to the centre; ends a sweep or script.
    void Rest();
    /// One channel (1..8) to us; ends a sweep or script. Returns false for a bad channel.
    bool SetChannel(int channel, std::uint16_t us);
    /// Sweeps every channel to both ends, dwelling briefly at each, and back to the centre
    /// over durationMs milliseconds from nowUs.
    void StartSweep(std::int64_t nowUs, std::int64_t durationMs);
    /// Parses and starts a script (syntax above). On a syntax error returns false with a
    /// message in error and leaves the transmitter as it was.
    bool StartScript(std::string_view script, std::int64_t nowUs, std::string* error);

    /// The channel values at nowUs; runs the sweep and the script up to nowUs.
    std::array<std::uint16_t, kChannels> ValuesAt(std::int64_t nowUs);
    /// The values as last computed, without advancing anything.
    const std::array<std::uint16_t, kChannels>& Values() const { return m_values; }
    /// True while a sweep or a script is running.
    bool Busy() const { return m_sweeping || m_stepIndex < m_script.size(); }

private:
    enum class StepKind { Rest, Set, Hold, Sweep, Repeat };
    struct Step {
        StepKind kind;
        int channel = 0;
        std::int64_t amount = 0;  ///< microseconds for Set, milliseconds for Hold and Sweep
    };

    static bool Parse(std::string_view script, std::vector<Step>& steps, std::string* error);
    void SweepValues(std::int64_t nowUs);
    void RunScript(std::int64_t nowUs);

    Ends m_ends;
    std::array<std::uint16_t, kChannels> m_values;
    bool m_sweeping = false;
    std::int64_t m_sweepStartUs = 0;
    std::int64_t m_sweepDurationUs = 0;
    std::vector<Step> m_script;
    std::size_t m_stepIndex = 0;     ///< next step; == size when no script runs
    std::int64_t m_stepStartUs = 0;  ///< when the current timed step began
};
