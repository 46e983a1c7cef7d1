#pragma once
// Writes a file so that its name never stands for half a file: the text goes into a new file in
// the target's folder, is flushed to the disk and then renamed over the target in one step. The
// target is the file the name stands for: through a symbolic link, the file it points to (the
// link stays); an existing file keeps its owner, group and mode. Anything that is not a regular
// file (a folder, a device, a FIFO, a socket) is refused before anything is written.

#include <string>

class CSafeFileWriter {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter() = default;
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    /// Finds the file path (UTF-8) stands for and checks, writing nothing, that it can be
    /// replaced: it is a regular file or does not exist yet, and its folder can be written. So a
    /// file that cannot be saved is found before any work is done. False with the reason in
    /// error, one phrase such as "it is a device, not a file" or the system's words.
    bool Prepare(const std::string& path, std::string& error);

    /// Writes text into a new file beside the target, flushes it to the disk, gives it the
    /// target's owner, group and mode (a new file: 0644 less the umask on POSIX) and renames it
    /// over the target. False with the reason in error; the new file is then removed and the
    /// target is as it was.
    bool Commit(const std::string& text, std::string& error);

    /// The file Prepare found: path itself, or the file its links point to.
    const std::string& Target() const { return m_target; }

private:
    std::string m_target;
};
