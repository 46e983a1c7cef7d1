#include "PortNames.h"

#include <windows.h>

#include <cctype>
#include <string_view>

#include "Texts.h"
#include "WideText.h"

namespace {

constexpr unsigned kHighestComPort = 255;

bool StartsWithCom(std::string_view name) {
    return name.size() >= 3 && std::toupper(static_cast<unsigned char>(name[0])) == 'C' &&
           std::toupper(static_cast<unsigned char>(name[1])) == 'O' &&
           std::toupper(static_cast<unsigned char>(name[2])) == 'M';
}

// The digits after "COM", or empty when anything else follows.
std::string_view ComDigits(std::string_view name) {
    if (!StartsWithCom(name) || name.size() == 3) return {};
    const std::string_view digits = name.substr(3);
    for (const char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    return digits;
}

const char* const kHowToFind =
    " Device Manager lists the controller's port under \"Ports (COM & LPT)\".";

}  // namespace

const char* ExamplePortName() { return "COM7"; }

std::string PortNameProblem(const std::string& text) {
    std::string_view name = text;
    const std::string_view digits = ComDigits(name);
    if (!digits.empty()) {
        if (digits.size() > 3 || (digits.size() > 1 && digits.front() == '0')) {
            return "\"" + text + "\" is not a port name: COM is followed by the port's number, " +
                   "1 to 255, such as COM7.";
        }
        const unsigned number = static_cast<unsigned>(std::stoul(std::string(digits)));
        if (number >= 1 && number <= kHighestComPort) return {};
        return "there is no " + text + ": Windows numbers its serial ports from COM1 to COM255." +
               kHowToFind;
    }
    // Forms seen in other programs and in Device Manager: the device namespace, a trailing colon.
    std::string_view bare = name;
    if (bare.starts_with("\\\\.\\") || bare.starts_with("//./")) bare.remove_prefix(4);
    if (bare.ends_with(':')) bare.remove_suffix(1);
    if (bare != name && !ComDigits(bare).empty()) {
        return "give the port's name alone, " + std::string(bare) + ", not \"" + text + "\".";
    }
    return "\"" + text + "\" is not a Windows serial port; name it as COM1 to COM255, such as COM7." +
           kHowToFind;
}

const char* PortPermissionHint() { return texts::Text(texts::TextId::PortPermissionWindows); }

std::string PortPresence(const std::string& device) {
    if (device.empty()) return {};
    const std::wstring name = wide_text::FromUtf8(device);
    if (!ComDigits(device).empty()) {
        // The device the port's DOS name stands for (\Device\Serial0, \Device\USBSER000), as
        // long as its driver has it.
        wchar_t target[512];
        if (::QueryDosDeviceW(name.c_str(), target, 512) != 0) return wide_text::ToUtf8(target);
        // Wine keeps its ports as links in the prefix's dosdevices, which its DOS name space
        // does not show; an open that asks for no access (no reads, no writes, no line set up)
        // finds them. On Windows a name the name space lacks fails here the same way.
        const HANDLE probe = ::CreateFileW((L"\\\\.\\" + name).c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            ::CloseHandle(probe);
            return "linked";
        }
        const DWORD error = ::GetLastError();
        // Held by a program that opened it alone: there all the same.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? std::string()
                                                                              : std::string("held");
    }
    if (device.starts_with("\\\\.\\pipe\\")) {
        // There while an instance of it waits or is taken; no instance is connected to by asking.
        if (::WaitNamedPipeW(name.c_str(), 1)) return "pipe";
        return ::GetLastError() == ERROR_SEM_TIMEOUT ? "pipe" : std::string();
    }
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return "file";
    // A device that refuses to be looked at is there all the same.
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? std::string()
                                                                          : std::string("device");
}
