#include "SimTransmitter.h"

#include <charconv>

namespace {

// Sweep profile as fractions of its duration: out to the low end, dwell, across to the high
// end, dwell, back to the centre. The dwells let a receiver sampling at a few hertz see the
// exact ends.
constexpr double kToLow = 0.2;
constexpr double kDwellLow = 0.3;
constexpr double kToHigh = 0.7;
constexpr double kDwellHigh = 0.8;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

bool ParseNumber(std::string_view word, std::int64_t& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

SimTransmitter::SimTransmitter(Ends ends) : m_ends(ends) { m_values.fill(ends.centreUs); }

void SimTransmitter::Rest() {
    m_sweeping = false;
    m_script.clear();
    m_stepIndex = 0;
    m_values.fill(m_ends.centreUs);
}

bool SimTransmitter::SetChannel(int channel, std::uint16_t us) {
    if (channel < 1 || channel > kChannels) return false;
    m_sweeping = false;
    m_script.clear();
    m_stepIndex = 0;
    m_values[channel - 1] = us;
    return true;
}

void SimTransmitter::StartSweep(std::int64_t nowUs, std::int64_t durationMs) {
    m_script.clear();
    m_stepIndex = 0;
    m_sweeping = true;
    m_sweepStartUs = nowUs;
    m_sweepDurationUs = durationMs > 0 ? durationMs * 1000 : 1;
}

bool SimTransmitter::Parse(std::string_view script, std::vector<Step>& steps,
                           std::string* error) {
    auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find_first_of(";\n", start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view text = script.substr(start, end - start);
        start = end + 1;
        const auto words = Words(text);
        if (words.empty()) continue;
        if (!steps.empty() && steps.back().kind == StepKind::Repeat)
            return fail("'repeat' must be the last step");
        const std::string_view verb = words[0];
        Step step{StepKind::Rest};
        std::int64_t a = 0;
        std::int64_t b = 0;
        if (verb == "rest" && words.size() == 1) {
            step.kind = StepKind::Rest;
        } else if (verb == "repeat" && words.size() == 1) {
            step.kind = StepKind::Repeat;
        } else if ((verb == "hold" || verb == "sweep") && words.size() == 2 &&
                   ParseNumber(words[1], a) && a > 0 && a <= 3600000) {
            step.kind = verb == "hold" ? StepKind::Hold : StepKind::Sweep;
            step.amount = a;
        } else if (verb == "set" && words.size() == 3 && ParseNumber(words[1], a) &&
                   ParseNumber(words[2], b) && a >= 1 && a <= kChannels && b >= 0 &&
                   b <= 65535) {
            step.kind = StepKind::Set;
            step.channel = static_cast<int>(a);
            step.amount = b;
        } else {
            return fail("cannot read transmitter step '" + std::string(text) + "'");
        }
        steps.push_back(step);
    }
    if (steps.empty()) return fail("the transmitter script has no steps");
    if (steps.size() == 1 && steps[0].kind == StepKind::Repeat)
        return fail("a script of only 'repeat' never ends");
    return true;
}

bool SimTransmitter::StartScript(std::string_view script, std::int64_t nowUs,
                                 std::string* error) {
    std::vector<Step> steps;
    if (!Parse(script, steps, error)) return false;
    m_sweeping = false;
    m_script = std::move(steps);
    m_stepIndex = 0;
    m_stepStartUs = nowUs;
    RunScript(nowUs);
    return true;
}

void SimTransmitter::SweepValues(std::int64_t nowUs) {
    const double t = static_cast<double>(nowUs - m_sweepStartUs) / m_sweepDurationUs;
    const double centre = m_ends.centreUs, low = m_ends.lowUs, high = m_ends.highUs;
    double v;
    if (t >= 1.0) {
        v = centre;
        m_sweeping = false;
    } else if (t < kToLow) {
        v = Lerp(centre, low, t / kToLow);
    } else if (t < kDwellLow) {
        v = low;
    } else if (t < kToHigh) {
        v = Lerp(low, high, (t - kDwellLow) / (kToHigh - kDwellLow));
    } else if (t < kDwellHigh) {
        v = high;
    } else {
        v = Lerp(high, centre, (t - kDwellHigh) / (1.0 - kDwellHigh));
    }
    m_values.fill(static_cast<std::uint16_t>(v + 0.5));
}

void SimTransmitter::RunScript(std::int64_t nowUs) {
    // Instant steps run back to back; a timed step ends when its time is up. A loop of instant
    // steps only is cut after one round per call so that it cannot spin.
    std::size_t instantSteps = 0;
    while (m_stepIndex < m_script.size() && instantSteps <= m_script.size()) {
        const Step& step = m_script[m_stepIndex];
        switch (step.kind) {
        case StepKind::Rest:
            m_values.fill(m_ends.centreUs);
            break;
        case StepKind::Set:
            m_values[step.channel - 1] = static_cast<std::uint16_t>(step.amount);
            break;
        case StepKind::Repeat:
            m_stepIndex = 0;
            m_stepStartUs = nowUs;
            ++instantSteps;
            continue;
        case StepKind::Hold:
        case StepKind::Sweep: {
            const std::int64_t endUs = m_stepStartUs + step.amount * 1000;
            if (step.kind == StepKind::Sweep) {
                m_sweepStartUs = m_stepStartUs;
                m_sweepDurationUs = step.amount * 1000;
                SweepValues(nowUs < endUs ? nowUs : endUs);
                m_sweeping = false;
            }
            if (nowUs < endUs) return;
            m_stepStartUs = endUs;
            ++m_stepIndex;
            instantSteps = 0;
            continue;
        }
        }
        ++m_stepIndex;
        ++instantSteps;
    }
}

std::array<std::uint16_t, SimTransmitter::kChannels> SimTransmitter::ValuesAt(
    std::int64_t nowUs) {
    if (m_sweeping) SweepValues(nowUs);
    if (m_stepIndex < m_script.size()) RunScript(nowUs);
    return m_values;
}
