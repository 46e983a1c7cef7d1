#pragma once
// The link's log in a file the user named (--log FILE): one event a line, each line starting
// with the milliseconds since the log began, readable as it is.
//
// Threads: Record from any thread; it copies the line into a buffer in memory and returns. A
// writer thread of the log's own takes the buffer every kFlushMs (sooner once kWakeBytes wait)
// and writes it; after a period with no line it sleeps until one comes: a slow or stalled disk holds the writer, never the serial reader or the window.
// What does not fit in kPendingBytes while the writer is held is dropped, counted, and the count
// written as a line of its own once there is room again.
//
// Size: a file holds at most fileBytes. When it is full it is renamed FILE.1 (replacing the
// previous FILE.1) and a new FILE starts, so the disk holds at most twice fileBytes and the
// latest events are always there. Should the rename fail, the file ends with a line saying so
// and nothing more is written.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LinkLog.h"
#include "LogFile.h"

class CLinkLogFile final : public ILinkLog {
public:
    /// A file's limit unless the owner gives one, in bytes: at the controller's 50 frames a
    /// second about half an hour of every frame.
    static constexpr std::size_t kDefaultFileBytes = 8u << 20;
    /// Lines waiting for the writer, at most, in bytes.
    static constexpr std::size_t kPendingBytes = 1u << 20;
    /// The writer is woken early once this many bytes wait.
    static constexpr std::size_t kWakeBytes = 64u << 10;
    /// A line waits for the writer at most this long, in ms.
    static constexpr int kFlushMs = 200;

    /// Owner's thread. Opens path (see log_file::Open: a folder, device, FIFO or socket is
    /// refused) and starts the writer; the first line names program (such as "Orvel 1.4.0") and
    /// the date and time. Null with why on failure.
    static std::unique_ptr<CLinkLogFile> Open(const std::string& path, const std::string& program,
                                              std::string& why,
                                              std::size_t fileBytes = kDefaultFileBytes);

    /// Writes what waits, a closing line, and closes the file. Only once no thread records any
    /// more.
    ~CLinkLogFile();
    CLinkLogFile(const CLinkLogFile&) = delete;
    CLinkLogFile& operator=(const CLinkLogFile&) = delete;

    void Record(std::chrono::steady_clock::time_point when, std::string_view event) override;

    /// The file written: the named path, absolute and through its links.
    const std::string& Target() const { return m_target; }

    /// Any thread. Lines dropped so far because the writer was held.
    std::uint64_t DroppedLines() const;

private:
    CLinkLogFile(log_file::Handle file, std::string target, std::size_t fileBytes);
    void Run();
    /// Writer thread: text, whole lines, into the file, rolling it where it would pass the limit.
    void WriteOut(const std::string& text);
    /// Writer thread: one piece that fits the current file.
    void WriteToFile(const char* data, std::size_t length);
    /// The stamp of when, milliseconds since the start with three decimals, and a space.
    int Stamp(std::chrono::steady_clock::time_point when, char* out, std::size_t size) const;

    const std::chrono::steady_clock::time_point m_start;
    const std::string m_target;
    const std::size_t m_fileBytes;

    mutable std::mutex m_mutex;  ///< guards the members below up to m_stop
    std::condition_variable m_wake;
    std::string m_pending;
    std::uint64_t m_dropped = 0;       ///< dropped since the last line that said so
    std::uint64_t m_droppedTotal = 0;  ///< dropped ever
    bool m_writerIdle = false;  ///< the writer sleeps until a line comes
    bool m_stop = false;

    // Writer thread only (and the owner's after it has ended).
    log_file::Handle m_file;
    std::size_t m_written = 0;  ///< bytes in the current file
    bool m_ended = false;       ///< the log stopped: a roll or a write failed

    std::thread m_thread;
};
