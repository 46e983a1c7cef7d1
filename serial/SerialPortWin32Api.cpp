// The system's own tables of the calls the serial backend makes.

#include "SerialPortWin32Api.h"

namespace serial_backend {

const Win32PortApi& SystemPortApi() {
    static const Win32PortApi api = {
        ::CreateFileW,     ::CloseHandle,     ::GetFileType,        ::GetNamedPipeInfo,
        ::PeekNamedPipe,   ::GetCommState,    ::SetCommState,       ::SetupComm,
        ::SetCommTimeouts, ::SetCommMask,     ::PurgeComm,          ::EscapeCommFunction,
        ::ClearCommError,  ::WaitCommEvent,   ::ReadFile,           ::WriteFile,
        ::GetOverlappedResult, ::CancelIoEx,
    };
    return api;
}

const Win32DeviceListApi& SystemDeviceListApi() {
    static const Win32DeviceListApi api = {
        ::SetupDiGetClassDevsW,
        ::SetupDiEnumDeviceInfo,
        ::SetupDiOpenDevRegKey,
        ::SetupDiGetDeviceRegistryPropertyW,
        ::SetupDiGetDevicePropertyW,
        ::SetupDiDestroyDeviceInfoList,
        ::RegOpenKeyExW,
        ::RegQueryValueExW,
        ::RegEnumValueW,
        ::RegCloseKey,
    };
    return api;
}

}  // namespace serial_backend
