#pragma once
// The Windows calls the serial backend makes on a device, and on the system's lists of devices,
// as tables of function pointers. The library runs on the system's own tables (SystemPortApi,
// SystemDeviceListApi); a program that brings a device of its own (a test's stand-in for a USB
// serial driver) passes its table to OpenWith or ListSerialPortsWith, and everything above the
// calls runs as it does on the real device. Windows only; internal to the library.
//
// Kernel objects that are no device (the reader's events, the port's claim) are made with the
// system's calls directly: a stand-in completes its requests by setting the events it was given.

#include <windows.h>
#include <setupapi.h>
#include <devpropdef.h>

#include <string>
#include <vector>

#include "SerialEx2.h"
#include "SerialPortBackend.h"

namespace serial_backend {

/// The calls on a port's handle, each with the system's signature.
struct Win32PortApi {
    decltype(&::CreateFileW) CreateFileW;
    decltype(&::CloseHandle) CloseHandle;
    decltype(&::GetFileType) GetFileType;
    decltype(&::GetNamedPipeInfo) GetNamedPipeInfo;
    decltype(&::PeekNamedPipe) PeekNamedPipe;
    decltype(&::GetCommState) GetCommState;
    decltype(&::SetCommState) SetCommState;
    decltype(&::SetupComm) SetupComm;
    decltype(&::SetCommTimeouts) SetCommTimeouts;
    decltype(&::SetCommMask) SetCommMask;
    decltype(&::PurgeComm) PurgeComm;
    decltype(&::EscapeCommFunction) EscapeCommFunction;
    decltype(&::ClearCommError) ClearCommError;
    decltype(&::WaitCommEvent) WaitCommEvent;
    decltype(&::ReadFile) ReadFile;
    decltype(&::WriteFile) WriteFile;
    decltype(&::GetOverlappedResult) GetOverlappedResult;
    decltype(&::CancelIoEx) CancelIoEx;
};

/// The system's own calls.
const Win32PortApi& SystemPortApi();

/// Open (SerialPortBackend.h) on the device that api reaches; the handle's every later call
/// goes through api, which must outlive it.
SerialError OpenWith(const Win32PortApi& api, const std::string& device,
                     const SerialLineSettings& line, PortHandle& port);

/// The calls that list the system's ports: the device installer's Ports class and the
/// registry's serial device map.
struct Win32DeviceListApi {
    decltype(&::SetupDiGetClassDevsW) SetupDiGetClassDevsW;
    decltype(&::SetupDiEnumDeviceInfo) SetupDiEnumDeviceInfo;
    decltype(&::SetupDiOpenDevRegKey) SetupDiOpenDevRegKey;
    decltype(&::SetupDiGetDeviceRegistryPropertyW) SetupDiGetDeviceRegistryPropertyW;
    decltype(&::SetupDiGetDevicePropertyW) SetupDiGetDevicePropertyW;
    decltype(&::SetupDiDestroyDeviceInfoList) SetupDiDestroyDeviceInfoList;
    decltype(&::RegOpenKeyExW) RegOpenKeyExW;
    decltype(&::RegQueryValueExW) RegQueryValueExW;
    decltype(&::RegEnumValueW) RegEnumValueW;
    decltype(&::RegCloseKey) RegCloseKey;
};

/// The system's own calls.
const Win32DeviceListApi& SystemDeviceListApi();

/// CSerialEx2::ListSerialPorts from the lists that api reaches.
std::vector<SerialPortInfo> ListSerialPortsWith(const Win32DeviceListApi& api);

}  // namespace serial_backend
