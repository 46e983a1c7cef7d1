#include <windows.h>

#include "SystemError.h"

namespace {

struct Named {
    DWORD code;
    const char* name;
};

// The codes an open or a read of a COM port gives, and those of a USB serial device that has
// gone (ERROR_GEN_FAILURE, ERROR_DEVICE_REMOVED, ERROR_BAD_COMMAND).
constexpr Named kNames[] = {
    {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND"},
    {ERROR_PATH_NOT_FOUND, "ERROR_PATH_NOT_FOUND"},
    {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"},
    {ERROR_INVALID_HANDLE, "ERROR_INVALID_HANDLE"},
    {ERROR_BAD_COMMAND, "ERROR_BAD_COMMAND"},
    {ERROR_GEN_FAILURE, "ERROR_GEN_FAILURE"},
    {ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION"},
    {ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER"},
    {ERROR_SEM_TIMEOUT, "ERROR_SEM_TIMEOUT"},
    {ERROR_INVALID_NAME, "ERROR_INVALID_NAME"},
    {ERROR_ALREADY_EXISTS, "ERROR_ALREADY_EXISTS"},
    {ERROR_PIPE_BUSY, "ERROR_PIPE_BUSY"},
    {ERROR_OPERATION_ABORTED, "ERROR_OPERATION_ABORTED"},
    {ERROR_IO_INCOMPLETE, "ERROR_IO_INCOMPLETE"},
    {ERROR_IO_PENDING, "ERROR_IO_PENDING"},
    {ERROR_NOT_READY, "ERROR_NOT_READY"},
    {ERROR_DEVICE_REMOVED, "ERROR_DEVICE_REMOVED"},
    {ERROR_DEVICE_NOT_CONNECTED, "ERROR_DEVICE_NOT_CONNECTED"},
    {ERROR_NOT_SUPPORTED, "ERROR_NOT_SUPPORTED"},
    {ERROR_BROKEN_PIPE, "ERROR_BROKEN_PIPE"},
    {ERROR_NO_DATA, "ERROR_NO_DATA"},
};

}  // namespace

void ClearSystemError() { ::SetLastError(0); }

SystemError LastSystemError() {
    const DWORD code = ::GetLastError();
    SystemError error{static_cast<int>(code), {}};
    if (code == 0) return error;
    for (const Named& named : kNames)
        if (named.code == code) error.name = named.name;
    if (error.name.empty()) error.name = std::to_string(code);
    return error;
}
