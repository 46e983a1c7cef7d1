#pragma once
// Writes a file so that its name never stands for half a file: the text goes into a new file in
// the target's folder, is flushed to the disk and only then takes the target's name, in one
// step. The target is the file the name stands for: through a symbolic link, the file it points
// to (the link stays); an existing file keeps its owner, group and mode. Anything that is not a
// regular file (a folder, a device, a FIFO, a socket) is refused before anything is written.
//
// What a kill at any moment leaves, by system:
// - Linux, where the file system offers unnamed files (O_TMPFILE: ext4, XFS, Btrfs, tmpfs and
//   most others): the new file has no name until it is complete and on the disk. A new target
//   is then linked in by its own name; an existing one is replaced by a rename from a temporary
//   name that exists only between those two system calls.
// - Linux without them (FAT and exFAT USB sticks, network file systems) and other POSIX
//   systems: the new file is named "NAME.orvel-XXXXXX" while it is written and flushed.
// - Windows: see SafeFileWriterWin32.cpp; the new file is named the same way from the start.
// A temporary file that a killed save left behind is recognised by its name and by being held
// by no writer (POSIX: no lock on it; Windows: not open, and untouched for 10 s), and the next
// save to the same file removes it.

#include <string>

/// Why a file cannot be saved: what the system reported, in words a user understands, and what
/// the user can do about it.
struct SaveFailure {
    std::string cause;   ///< a phrase: "permission denied", "it is a folder, not a file"
    std::string advice;  ///< a sentence: "Choose a file in a folder you may write to."
};

/// The causes the writer tells apart, on every system.
enum class SaveProblem {
    Folder,            ///< the name is a folder
    Device,            ///< a device (/dev/null, NUL, COM1)
    Fifo,              ///< a named pipe
    Socket,            ///< a socket
    NotAFile,          ///< any other thing that is no regular file
    NoFolder,          ///< the folder does not exist
    PathNotAFolder,    ///< a part of the path is a file
    PermissionDenied,  ///< this user may not write there
    ReadOnly,          ///< the file system (or the medium) is read-only
    NotOwner,          ///< the file's owner or group is one the new file cannot be given
    NameTooLong,       ///< the name or the path is longer than the file system allows
    InvalidName,       ///< the name has characters the file system does not take
    NoSpace,           ///< the disk is full
    Quota,             ///< this user's quota is used up
    TooLarge,          ///< larger than the file system allows a file to be
    InputOutput,       ///< the device failed
    LinkLoop,          ///< symbolic links that go round in a circle
    InUse,             ///< another program holds the file
    Other,             ///< anything else: the system's own words
};

/// The words for problem; detail replaces the standard cause when not empty (the system's
/// message for Other, the owner's name for NotOwner).
SaveFailure DescribeSaveProblem(SaveProblem problem, const std::string& detail = {});

/// The POSIX error code's problem (EACCES: PermissionDenied, EROFS: ReadOnly, EILSEQ:
/// InvalidName, ...), Other for a code the writer does not tell apart.
SaveProblem SaveProblemOfErrno(int code);

class CSafeFileWriter {
public:
    /// How the new file is made: unnamed where the file system offers it, or always named (the
    /// way of a file system without unnamed files).
    enum class Method { UnnamedWhereOffered, Named };

    explicit CSafeFileWriter(Method method = Method::UnnamedWhereOffered) : m_method(method) {}
    ~CSafeFileWriter() = default;
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    /// Finds the file path (UTF-8) stands for and checks, writing nothing, that it can be
    /// replaced: it is a regular file or does not exist yet, its folder can be written, and its
    /// owner and group can be kept. So a file that cannot be saved is found before any work is
    /// done. False with the reason in failure.
    bool Prepare(const std::string& path, SaveFailure& failure);

    /// Removes what killed saves to the target left behind, writes text into a new file beside
    /// the target, flushes it to the disk, gives it the target's owner, group and mode (a new
    /// file: 0644 less the umask on POSIX) and puts it in the target's place. False with the
    /// reason in failure; the new file is then gone and the target is as it was.
    bool Commit(const std::string& text, SaveFailure& failure);

    /// The file Prepare found: path itself, or the file its links point to.
    const std::string& Target() const { return m_target; }

    /// After a Commit: true when the new file had no name until it was complete.
    bool WroteUnnamed() const { return m_wroteUnnamed; }

private:
    Method m_method;
    std::string m_target;
    bool m_wroteUnnamed = false;
};
