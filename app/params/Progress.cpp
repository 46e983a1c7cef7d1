#include "Progress.h"

#include "ToolSystem.h"

#include <algorithm>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

CProgress::Mode CProgress::ModeFor(bool quiet, std::FILE* stream) {
    if (quiet) return Mode::Quiet;
    return IsTerminal(stream) ? Mode::Bar : Mode::Lines;
}

CProgress::CProgress(Mode mode, std::FILE* out) : m_mode(mode), m_out(out) {}

void CProgress::Begin(const std::string& what, std::size_t total) {
    m_what = what;
    m_start = std::chrono::steady_clock::now();
    m_lastDraw = {};
    if (m_mode == Mode::Bar) Draw(0, total, false);
}

void CProgress::Update(std::size_t done, std::size_t total) {
    if (m_mode != Mode::Bar) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < kRedrawInterval) return;
    Draw(done, total, false);
}

void CProgress::Finish(std::size_t done, std::size_t total) {
    switch (m_mode) {
    case Mode::Quiet:
        return;
    case Mode::Bar:
        Draw(done, total, true);
        std::fputc('\n', m_out);
        m_drawn = false;
        break;
    case Mode::Lines: {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        std::fprintf(m_out, "orvel-params: %s: %zu of %zu in %.1f s (%.0f/s)\n", m_what.c_str(),
                     done, total, seconds, RatePerSecond(done));
        break;
    }
    }
    std::fflush(m_out);
}

void CProgress::Note(const std::string& line) {
    if (m_mode == Mode::Quiet) return;
    if (m_drawn) {
        std::fputs("\r\033[K", m_out);  // the bar makes way and is drawn again on the next update
        m_drawn = false;
        m_lastDraw = {};
    }
    std::fprintf(m_out, "orvel-params: %s\n", line.c_str());
    std::fflush(m_out);
}

double CProgress::RatePerSecond(std::size_t done) const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    return seconds > 0 ? static_cast<double>(done) / seconds : 0;
}

void CProgress::Draw(std::size_t done, std::size_t total, bool finished) {
    // A total of 0 is not known yet (a download before the first answer), unless finished.
    int filled = finished ? kBarWidth : 0;
    if (total > 0)
        filled = static_cast<int>(static_cast<double>(std::min(done, total)) * kBarWidth /
                                  static_cast<double>(total));
    char bar[kBarWidth + 1];
    for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '-';
    bar[kBarWidth] = '\0';
    const std::string of = total > 0 || finished ? std::to_string(total) : "?";
    std::fprintf(m_out, "\r%s [%s] %zu/%s %.0f/s\033[K", m_what.c_str(), bar, done, of.c_str(),
                 RatePerSecond(done));
    std::fflush(m_out);
    m_drawn = true;
    m_lastDraw = std::chrono::steady_clock::now();
}
