#pragma once
// The system's own code for the failure of the call just made on this thread (errno on POSIX,
// GetLastError on Windows), for the link's log: a number and its name, as a person reports it.

#include <string>

struct SystemError {
    int code = 0;      ///< 0: no system call failed since ClearSystemError
    std::string name;  ///< "ENOENT", "ERROR_ACCESS_DENIED"; the number alone for one not known
};

/// Calling thread. Forgets the last failure, so that a failure that was not the system's (a
/// setting refused before any call) reads as code 0.
void ClearSystemError();

/// Calling thread. The last failure's code and name.
SystemError LastSystemError();
