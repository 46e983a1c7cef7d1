#pragma once
// Writes a file so that its name never stands for half a file: the text goes into a new file
// next to it, is flushed to the disk and then renamed over the name in one step. A writer that is
// destroyed before Commit removes its temporary file and leaves the name as it was.

#include <cstdint>
#include <string>

class CSafeFileWriter {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    /// Creates the temporary file beside path, so that a folder that cannot be written is found
    /// before any work is done. False with the system's reason in error.
    bool Open(const std::string& path, std::string& error);

    /// Writes text, flushes it to the disk and renames it to the path given to Open (on POSIX
    /// mode 0644 less the umask). False with the reason in error, in the system's words; the
    /// temporary file is then removed. Paths are UTF-8.
    bool Commit(const std::string& text, std::string& error);

private:
    void Discard();

    std::string m_path;
    std::string m_tempPath;
    std::intptr_t m_fd = -1;  ///< the temporary file: a descriptor, or a Windows handle
};
