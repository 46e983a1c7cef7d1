// The port list on the descriptions Windows gives real USB and Bluetooth serial devices,
// through a stand-in of the device installer's Ports class and the registry's serial device map
// at the backend's table of Windows calls. Where each string comes from:
// - "USB Serial Device": the device description of Windows' own usbser.inf, the driver Windows
//   10 and 11 install for any CDC-ACM device such as the controller; the friendly name is it
//   with the port ("USB Serial Device (COM7)"), the same for every such device. The description
//   the device gave its bus (DEVPKEY_Device_BusReportedDeviceDesc) is its USB product string,
//   "STM32 Virtual ComPort" from the firmware of ST's USB device library.
// - "USB-SERIAL CH340": the device description of WCH's CH341SER.INF; the chip's product string
//   is "USB Serial".
// - "USB Serial Port": the device description of FTDI's ftdiport.inf (CDM drivers); an FT232R's
//   product string is "FT232R USB UART".
// - "Standard Serial over Bluetooth link": the description of Windows' bthspp.inf for a
//   Bluetooth serial port profile link; such a port has no USB product string.
// - A port only in HKLM\HARDWARE\DEVICEMAP\SERIALCOMM (Wine's, a virtual port driver's) has only
//   its name there.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SerialPortWin32Api.h"

namespace {

struct InstalledPort {
    std::wstring portName;
    std::wstring friendlyName;
    std::wstring busDescription;  // empty: the device gave none
};

struct Lists {
    std::vector<InstalledPort> installed;
    std::vector<std::pair<std::wstring, std::wstring>> mapped;  // SERIALCOMM: device, port name
};

const Lists* g_lists = nullptr;
const HDEVINFO kDevices = reinterpret_cast<HDEVINFO>(static_cast<std::intptr_t>(0xD0));
const HKEY kSerialComm = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(0x5C));
constexpr std::intptr_t kDeviceKeys = 0x1000;  // the registry key of installed port i

bool CopyText(const std::wstring& text, BYTE* buffer, DWORD size, DWORD* used) {
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    if (used != nullptr) *used = bytes;
    if (bytes > size) return false;
    std::memcpy(buffer, text.c_str(), bytes);
    return true;
}

const InstalledPort* PortOf(PSP_DEVINFO_DATA device) {
    return device->DevInst < g_lists->installed.size() ? &g_lists->installed[device->DevInst]
                                                       : nullptr;
}

HDEVINFO WINAPI GetClassDevs(const GUID*, PCWSTR, HWND, DWORD) { return kDevices; }

BOOL WINAPI EnumDeviceInfo(HDEVINFO, DWORD index, PSP_DEVINFO_DATA device) {
    if (index >= g_lists->installed.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    device->DevInst = index;
    return TRUE;
}

HKEY WINAPI OpenDevRegKey(HDEVINFO, PSP_DEVINFO_DATA device, DWORD, DWORD, DWORD, REGSAM) {
    return reinterpret_cast<HKEY>(kDeviceKeys + static_cast<std::intptr_t>(device->DevInst));
}

BOOL WINAPI RegistryProperty(HDEVINFO, PSP_DEVINFO_DATA device, DWORD property, PDWORD type,
                             PBYTE buffer, DWORD size, PDWORD required) {
    const InstalledPort* port = PortOf(device);
    if (port == nullptr || property != SPDRP_FRIENDLYNAME) {
        ::SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (type != nullptr) *type = REG_SZ;
    return CopyText(port->friendlyName, buffer, size, required) ? TRUE : FALSE;
}

BOOL WINAPI DeviceProperty(HDEVINFO, PSP_DEVINFO_DATA device, const DEVPROPKEY* key,
                           DEVPROPTYPE* type, PBYTE buffer, DWORD size, PDWORD required, DWORD) {
    const InstalledPort* port = PortOf(device);
    if (port == nullptr || port->busDescription.empty() || key->pid != 4) {
        ::SetLastError(ERROR_NOT_FOUND);
        return FALSE;
    }
    *type = DEVPROP_TYPE_STRING;
    return CopyText(port->busDescription, buffer, size, required) ? TRUE : FALSE;
}

BOOL WINAPI DestroyDeviceInfoList(HDEVINFO) { return TRUE; }

LSTATUS WINAPI OpenKey(HKEY root, LPCWSTR path, DWORD, REGSAM, PHKEY key) {
    if (root != HKEY_LOCAL_MACHINE || std::wstring(path) != L"HARDWARE\\DEVICEMAP\\SERIALCOMM")
        return ERROR_FILE_NOT_FOUND;
    *key = kSerialComm;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI QueryValue(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                          LPDWORD size) {
    const std::intptr_t index = reinterpret_cast<std::intptr_t>(key) - kDeviceKeys;
    if (index < 0 || static_cast<std::size_t>(index) >= g_lists->installed.size() ||
        std::wstring(name) != L"PortName") {
        return ERROR_FILE_NOT_FOUND;
    }
    *type = REG_SZ;
    return CopyText(g_lists->installed[static_cast<std::size_t>(index)].portName, data, *size, size)
               ? ERROR_SUCCESS
               : ERROR_MORE_DATA;
}

LSTATUS WINAPI EnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD,
                         LPDWORD type, LPBYTE data, LPDWORD size) {
    if (key != kSerialComm) return ERROR_INVALID_HANDLE;
    if (index >= g_lists->mapped.size()) return ERROR_NO_MORE_ITEMS;
    const auto& [device, port] = g_lists->mapped[index];
    if (device.size() + 1 > *nameLength) return ERROR_MORE_DATA;
    std::wcscpy(name, device.c_str());
    *nameLength = static_cast<DWORD>(device.size());
    *type = REG_SZ;
    return CopyText(port, data, *size, size) ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LSTATUS WINAPI CloseKey(HKEY) { return ERROR_SUCCESS; }

std::vector<SerialPortInfo> ListOn(const Lists& lists) {
    static const serial_backend::Win32DeviceListApi api = {
        GetClassDevs,  EnumDeviceInfo, OpenDevRegKey, RegistryProperty, DeviceProperty,
        DestroyDeviceInfoList, OpenKey, QueryValue, EnumValue, CloseKey,
    };
    g_lists = &lists;
    std::vector<SerialPortInfo> ports = serial_backend::ListSerialPortsWith(api);
    g_lists = nullptr;
    return ports;
}

}  // namespace

TEST(Win32PortListTest, RealDevicesAreNamedByTheirUsbProductElseTheirDriversNameAndListedByNumber) {
    const Lists lists{
        {
            {L"COM7", L"USB Serial Device (COM7)", L"STM32 Virtual ComPort"},
            {L"COM3", L"USB-SERIAL CH340 (COM3)", L"USB Serial"},
            {L"COM12", L"USB Serial Port (COM12)", L"FT232R USB UART"},
            {L"COM5", L"Standard Serial over Bluetooth link (COM5)", L""},
            {L"LPT1", L"Printer Port (LPT1)", L""},  // the Ports class holds printer ports too
        },
        {
            {L"\\Device\\USBSER000", L"COM7"},  // the same port again: listed once
            {L"\\Device\\Serial0", L"COM1"},
        },
    };
    struct Expected {
        const char* device;
        const char* displayName;
    };
    const Expected expected[] = {
        {"COM1", "COM1"},
        {"COM3", "USB Serial (COM3)"},
        {"COM5", "Standard Serial over Bluetooth link (COM5)"},
        {"COM7", "STM32 Virtual ComPort (COM7)"},
        {"COM12", "FT232R USB UART (COM12)"},
    };
    const std::vector<SerialPortInfo> ports = ListOn(lists);
    ASSERT_EQ(ports.size(), std::size(expected));
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i].device, expected[i].device) << i;
        EXPECT_EQ(ports[i].displayName, expected[i].displayName) << i;
    }
    // The controller's port is the one whose name says STM, and no other is.
    for (const SerialPortInfo& port : ports)
        EXPECT_EQ(port.displayName.find("STM") != std::string::npos, port.device == "COM7")
            << port.displayName;
}

TEST(Win32PortListTest, ChineseFriendlyNamesAndALongProductStringComeThroughWhole) {
    const std::wstring longProduct(200, L'P');
    const Lists lists{
        {
            {L"COM4", L"USB \u4e32\u884c\u8bbe\u5907 (COM4)", L""},  // usbser.inf in Chinese
            {L"COM8", L"USB Serial Device (COM8)", longProduct},
        },
        {},
    };
    const std::vector<SerialPortInfo> ports = ListOn(lists);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].displayName, "USB \xE4\xB8\xB2\xE8\xA1\x8C\xE8\xAE\xBE\xE5\xA4\x87 (COM4)");
    EXPECT_EQ(ports[1].displayName, std::string(200, 'P') + " (COM8)");
}
