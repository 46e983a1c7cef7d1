#pragma once
// The file of the link's log as the system holds it, one source file per system
// (LogFilePosix.cpp, LogFileWin32.cpp). Names are UTF-8. Internal to CLinkLogFile.

#include <cstddef>
#include <cstdint>
#include <string>

namespace log_file {

using Handle = std::intptr_t;
inline constexpr Handle kNone = -1;

/// Opens path for writing: a new file is created, an existing regular file emptied. Refused,
/// before anything is opened or changed: a folder, a device, a named pipe, a socket. A path
/// that is a symbolic link writes the file it points to, as the user named it. On success
/// target is the file written (absolute, through the links); on failure why says what is
/// wrong in words ("it is a folder, not a file") and nothing stays open.
bool Open(const std::string& path, Handle& file, std::string& target, std::string& why);

/// Writes all length bytes; false with why when the system fails (a full disk).
bool Write(Handle file, const char* data, std::size_t length, std::string& why);

/// Closes; never fails (what is lost then is lost).
void Close(Handle file);

/// Gives the file target the name target + ".1" (replacing an older one) while file is open;
/// then closes file and makes a new, empty target, which no other file or link may have taken
/// meanwhile. When the rename fails file stays open as it was; when the new file cannot be made
/// file is kNone. why says what failed.
bool Roll(const std::string& target, Handle& file, std::string& why);

}  // namespace log_file
