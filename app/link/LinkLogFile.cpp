#include "LinkLogFile.h"

#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

namespace {

// Room kept in every file for the line that ends it, in bytes.
constexpr std::size_t kClosingReserve = 512;

// The end of the last whole line among the first room bytes of text, 0 when none ends there.
std::size_t WholeLinesIn(const char* text, std::size_t room) {
    for (std::size_t i = room; i > 0; --i)
        if (text[i - 1] == '\n') return i;
    return 0;
}

}  // namespace

std::unique_ptr<CLinkLogFile> CLinkLogFile::Open(const std::string& path, const std::string& program,
                                                 std::string& why, std::size_t fileBytes) {
    if (path.empty()) {
        why = "no file name";
        return nullptr;
    }
    log_file::Handle file = log_file::kNone;
    std::string target;
    if (!log_file::Open(path, file, target, why)) return nullptr;
    std::unique_ptr<CLinkLogFile> log(new CLinkLogFile(file, std::move(target), fileBytes));
    const std::time_t now = std::time(nullptr);
    char date[64] = "an unknown time";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
    log->Record(log->m_start, program + " link log, started " + date +
                                  "; each line: milliseconds since then, the event");
    try {
        log->m_thread = std::thread(&CLinkLogFile::Run, log.get());
    } catch (const std::system_error&) {
        why = "the system refused a thread to write it";
        return nullptr;  // the destructor writes the header and closes the file
    }
    return log;
}

CLinkLogFile::CLinkLogFile(log_file::Handle file, std::string target, std::size_t fileBytes)
    : m_start(std::chrono::steady_clock::now()),
      m_target(std::move(target)),
      m_fileBytes(fileBytes),
      m_file(file) {
    m_pending.reserve(kWakeBytes * 2);
}

CLinkLogFile::~CLinkLogFile() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    char stamp[32];
    const int length = Stamp(std::chrono::steady_clock::now(), stamp, sizeof stamp);
    std::string last = std::move(m_pending);
    last.append(stamp, static_cast<std::size_t>(length));
    last += "log closed; lines dropped because the disk was slow: " + std::to_string(m_droppedTotal) + "\n";
    WriteOut(last);
    log_file::Close(m_file);
}

std::uint64_t CLinkLogFile::DroppedLines() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_droppedTotal;
}

int CLinkLogFile::Stamp(std::chrono::steady_clock::time_point when, char* out, std::size_t size) const {
    double ms = std::chrono::duration<double, std::milli>(when - m_start).count();
    if (ms < 0) ms = 0;  // recorded by a thread that took its time just before the log began
    const int length = std::snprintf(out, size, "%11.3f ", ms);
    return length > 0 && static_cast<std::size_t>(length) < size ? length : 0;
}

void CLinkLogFile::Record(std::chrono::steady_clock::time_point when, std::string_view event) {
    char stamp[32];
    const auto stampLength = static_cast<std::size_t>(Stamp(when, stamp, sizeof stamp));
    const std::size_t need = stampLength + event.size() + 1;
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Room is kept for the line that tells of the drop.
        if (m_pending.size() + need + 128 > kPendingBytes) {
            ++m_dropped;
            ++m_droppedTotal;
            return;
        }
        const std::size_t before = m_pending.size();
        if (m_dropped > 0) {
            m_pending.append(stamp, stampLength);
            m_pending += std::to_string(m_dropped) + " lines dropped here: the log's disk was slow\n";
            m_dropped = 0;
        }
        m_pending.append(stamp, stampLength);
        const std::size_t text = m_pending.size();
        m_pending.append(event);
        // One event a line, whatever the event's text (a port's name) holds.
        for (std::size_t i = text; i < m_pending.size(); ++i)
            if (m_pending[i] == '\n' || m_pending[i] == '\r') m_pending[i] = ' ';
        m_pending += '\n';
        // The first line wakes a writer that sleeps for want of lines; a full buffer ends its
        // wait early.
        wake = (m_writerIdle && before == 0) || (before < kWakeBytes && m_pending.size() >= kWakeBytes);
    }
    if (wake) m_wake.notify_one();
}

void CLinkLogFile::Run() {
    std::string taken;
    taken.reserve(kWakeBytes * 2);
    for (;;) {
        bool stop;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(kFlushMs),
                            [this] { return m_stop || m_pending.size() >= kWakeBytes; });
            if (m_pending.empty() && !m_stop) {
                // Nothing came for a whole period: no wake-ups until a line comes (an idle or
                // closed link costs the writer nothing), then a period from that line.
                m_writerIdle = true;
                m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
                m_writerIdle = false;
                continue;
            }
            taken.swap(m_pending);
            stop = m_stop;
        }
        if (!taken.empty()) WriteOut(taken);
        taken.clear();
        if (stop) return;
    }
}

void CLinkLogFile::WriteOut(const std::string& text) {
    const std::size_t limit = m_fileBytes > kClosingReserve ? m_fileBytes - kClosingReserve : 0;
    std::size_t pos = 0;
    while (pos < text.size() && !m_ended) {
        const char* rest = text.data() + pos;
        const std::size_t restLength = text.size() - pos;
        const std::size_t room = limit > m_written ? limit - m_written : 0;
        if (restLength <= room) {
            WriteToFile(rest, restLength);
            return;
        }
        std::size_t cut = WholeLinesIn(rest, room);
        // A line longer than a whole file goes into a file of its own.
        if (cut == 0 && m_written == 0) cut = WholeLinesIn(rest, restLength);
        if (cut == 0 && m_written == 0) cut = restLength;
        WriteToFile(rest, cut);
        pos += cut;
        if (pos >= text.size() || m_ended) return;

        std::string why;
        char stamp[32];
        const auto stampLength =
            static_cast<std::size_t>(Stamp(std::chrono::steady_clock::now(), stamp, sizeof stamp));
        if (!log_file::Roll(m_target, m_file, why)) {
            if (m_file != log_file::kNone) {
                const std::string last = std::string(stamp, stampLength) + "log ends: the file reached its limit of " +
                                         std::to_string(m_fileBytes) + " bytes and " + why +
                                         "; nothing after this is recorded\n";
                WriteToFile(last.data(), last.size());
            }
            m_ended = true;
            return;
        }
        m_written = 0;
        const std::string first = std::string(stamp, stampLength) + "log continues; the lines before are in " +
                                  m_target + ".1\n";
        WriteToFile(first.data(), first.size());
    }
}

void CLinkLogFile::WriteToFile(const char* data, std::size_t length) {
    std::string why;
    if (m_file == log_file::kNone || !log_file::Write(m_file, data, length, why)) {
        // A full or failed disk: whatever could be written is there, and nothing more will be.
        m_ended = true;
        return;
    }
    m_written += length;
}
