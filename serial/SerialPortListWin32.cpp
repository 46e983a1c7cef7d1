// The serial ports of a Windows system.
//
// The ports come from the device installer's Ports class (SetupAPI): Windows' own USB serial
// driver (usbser.sys, which serves the controller's USB port on Windows 10 and 11 with nothing
// installed) puts its ports there, as do the vendors' drivers, each with the port's name in the
// device's registry key and a friendly name such as "USB 串行设备 (COM7)". The WMI class
// Win32_SerialPort does not serve here: it lists the ports of the legacy serial driver, not the
// ports of USB drivers. The inbox driver's friendly name is the same for every device, so the
// name shown is the description the device reports on the bus (its USB product string, such as
// "STM32 Virtual ComPort") where there is one, as Linux names a port by its USB strings.
//
// Ports the device installer does not know (Wine's, some virtual port drivers') are still in the
// serial device map of the registry, HKLM\HARDWARE\DEVICEMAP\SERIALCOMM: they are listed too,
// named by their port name alone.

#include <windows.h>
#include <setupapi.h>
#include <devpropdef.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "SerialEx2.h"
#include "SerialPortWin32Api.h"
#include "WideText.h"

namespace serial_backend {
namespace {

// The Ports device class, {4D36E978-E325-11CE-BFC1-08002BE10318}.
constexpr GUID kPortsClass = {0x4D36E978, 0xE325, 0x11CE,
                              {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
// DEVPKEY_Device_BusReportedDeviceDesc: the description the device gave its bus.
constexpr DEVPROPKEY kBusReportedDescription = {
    {0x540B947E, 0x8B40, 0x45BC, {0xA8, 0xA2, 0x6A, 0x0B, 0x89, 0x4C, 0xBD, 0xA2}}, 4};

// The port number of "COM7", or 0 for a name of another shape.
unsigned ComNumber(const std::wstring& name) {
    if (name.size() < 4 || _wcsnicmp(name.c_str(), L"COM", 3) != 0) return 0;
    unsigned number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::iswdigit(name[i]) || number > 100000) return 0;
        number = number * 10 + static_cast<unsigned>(name[i] - L'0');
    }
    return number;
}

std::wstring RegistryText(const Win32DeviceListApi& api, HKEY key, const wchar_t* value) {
    wchar_t text[256];
    DWORD type = 0;
    DWORD bytes = sizeof text - sizeof(wchar_t);
    if (api.RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    text[bytes / sizeof(wchar_t)] = L'\0';  // a stored string need not end in one
    return text;
}

std::wstring DeviceText(const Win32DeviceListApi& api, HDEVINFO devices, SP_DEVINFO_DATA& device,
                        DWORD property) {
    wchar_t text[256];
    DWORD type = 0;
    if (!api.SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                               reinterpret_cast<BYTE*>(text), sizeof text - 2,
                                               nullptr) ||
        type != REG_SZ) {
        return {};
    }
    text[255] = L'\0';
    return text;
}

std::wstring BusDescription(const Win32DeviceListApi& api, HDEVINFO devices,
                            SP_DEVINFO_DATA& device) {
    wchar_t text[256] = {};
    DEVPROPTYPE type = 0;
    if (!api.SetupDiGetDevicePropertyW(devices, &device, &kBusReportedDescription, &type,
                                       reinterpret_cast<BYTE*>(text), sizeof text - 2, nullptr,
                                       0) ||
        type != DEVPROP_TYPE_STRING) {
        return {};
    }
    text[255] = L'\0';
    return text;
}

struct Found {
    unsigned number;
    std::wstring port;
    std::wstring name;
};

void ListInstalledPorts(const Win32DeviceListApi& api, std::vector<Found>& found) {
    const HDEVINFO devices = api.SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) return;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; api.SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        const HKEY key = api.SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0,
                                                  DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE) continue;
        const std::wstring port = RegistryText(api, key, L"PortName");
        api.RegCloseKey(key);
        const unsigned number = ComNumber(port);
        if (number == 0) continue;  // a printer port (LPT1) of the same class
        std::wstring name = BusDescription(api, devices, device);
        if (!name.empty()) {
            name += L" (" + port + L")";
        } else {
            name = DeviceText(api, devices, device, SPDRP_FRIENDLYNAME);
            if (name.empty()) name = port;
        }
        found.push_back({number, port, name});
    }
    api.SetupDiDestroyDeviceInfoList(devices);
}

void ListMappedPorts(const Win32DeviceListApi& api, std::vector<Found>& found) {
    HKEY key;
    if (api.RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS) {
        return;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t value[256];
        DWORD valueLength = 256;
        wchar_t data[256];
        DWORD type = 0;
        DWORD bytes = sizeof data - sizeof(wchar_t);
        const LONG status = api.RegEnumValueW(key, i, value, &valueLength, nullptr, &type,
                                              reinterpret_cast<BYTE*>(data), &bytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        data[bytes / sizeof(wchar_t)] = L'\0';
        const std::wstring port = data;
        const unsigned number = ComNumber(port);
        if (number == 0) continue;
        const bool known = std::any_of(found.begin(), found.end(),
                                       [&](const Found& f) { return f.number == number; });
        if (!known) found.push_back({number, port, port});
    }
    api.RegCloseKey(key);
}

}  // namespace

std::vector<SerialPortInfo> ListSerialPortsWith(const Win32DeviceListApi& api) {
    std::vector<Found> found;
    ListInstalledPorts(api, found);
    ListMappedPorts(api, found);
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.number < b.number; });
    std::vector<SerialPortInfo> ports;
    ports.reserve(found.size());
    for (const Found& f : found)
        ports.push_back({wide_text::ToUtf8(f.port), wide_text::ToUtf8(f.name)});
    return ports;
}

}  // namespace serial_backend

std::vector<SerialPortInfo> CSerialEx2::ListSerialPorts(const std::string&, const std::string&) {
    return serial_backend::ListSerialPortsWith(serial_backend::SystemDeviceListApi());
}
