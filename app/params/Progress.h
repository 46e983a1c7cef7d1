#pragma once
// Progress of a download or a write on standard error: a bar redrawn in place (count, total,
// rate) when it is a terminal, one plain line per step when it is not, nothing with --quiet.
// Notes (what the tool is doing, what it skipped) follow the same rule. Main thread only.

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

class CProgress {
public:
    enum class Mode { Quiet, Lines, Bar };

    /// Bar when stream is a terminal, Lines when not; Quiet whatever it is when quiet is set.
    static Mode ModeFor(bool quiet, std::FILE* stream);

    /// out: where it writes (standard error); not owned.
    CProgress(Mode mode, std::FILE* out);

    /// Starts a step named what ("downloading", "writing") of total items.
    void Begin(const std::string& what, std::size_t total);
    /// done of total items so far; the bar is redrawn at most ten times a second.
    void Update(std::size_t done, std::size_t total);
    /// Ends the step: the bar is drawn a last time and closed, or one line says how far it got.
    void Finish(std::size_t done, std::size_t total);
    /// A line of information, below the bar; nothing when quiet.
    void Note(const std::string& line);

private:
    void Draw(std::size_t done, std::size_t total, bool finished);
    double RatePerSecond(std::size_t done) const;

    Mode m_mode;
    std::FILE* m_out;
    std::string m_what;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
    bool m_drawn = false;  ///< a bar is on the line and must be closed before other output
};
