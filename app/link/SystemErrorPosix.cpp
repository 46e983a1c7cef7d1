#include <cerrno>
#include <cstring>

#include "SystemError.h"

void ClearSystemError() { errno = 0; }

SystemError LastSystemError() {
    const int code = errno;
    SystemError error{code, {}};
    if (code == 0) return error;
    const char* name = ::strerrorname_np(code);
    error.name = name != nullptr ? name : std::to_string(code);
    return error;
}
