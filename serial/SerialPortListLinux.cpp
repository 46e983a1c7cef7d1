// The serial devices of a Linux system, from sysfs: /sys/class/tty/<name> for every tty, with a
// "device" link for those that have hardware behind them (virtual consoles, pseudo-terminals and
// the console have none). USB devices name themselves in the manufacturer and product files of
// the USB device directory above the tty's interface.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "SerialEx2.h"

namespace fs = std::filesystem;

namespace {

// The levels between a tty's device and its USB device: the interface itself (ttyACM), or the
// usb-serial port under the interface (ttyUSB).
constexpr int kUsbDeviceSearchDepth = 3;

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// "manufacturer product (name)", or name alone when the device has no USB strings.
std::string DisplayName(const std::string& name, const fs::path& device) {
    fs::path dir = device;
    for (int level = 0; level < kUsbDeviceSearchDepth && dir.has_relative_path(); ++level) {
        std::error_code error;
        if (fs::exists(dir / "idVendor", error)) {
            const std::string manufacturer = FirstLine(dir / "manufacturer");
            const std::string product = FirstLine(dir / "product");
            std::string text = manufacturer;
            if (!manufacturer.empty() && !product.empty()) text += ' ';
            text += product;
            if (text.empty()) return name;
            return text + " (" + name + ")";
        }
        dir = dir.parent_path();
    }
    return name;
}

// Kernel names carry '!' where the device node's path has '/'.
std::string DeviceNodeName(std::string name) {
    std::replace(name.begin(), name.end(), '!', '/');
    return name;
}

// ttyACM2 before ttyACM10: runs of digits compare by value.
bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (digitA && digitB) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
            std::string_view runA = a.substr(i, endA - i);
            std::string_view runB = b.substr(j, endB - j);
            while (runA.size() > 1 && runA.front() == '0') runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0') runB.remove_prefix(1);
            if (runA.size() != runB.size()) return runA.size() < runB.size();
            if (runA != runB) return runA < runB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<SerialPortInfo> CSerialEx2::ListSerialPorts(const std::string& sysfsRoot,
                                                        const std::string& devRoot) {
    struct Found {
        std::string name;
        SerialPortInfo info;
    };
    std::vector<Found> found;
    std::error_code error;
    const fs::path classDir = fs::path(sysfsRoot) / "class" / "tty";
    for (fs::directory_iterator entry(classDir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code linkError;
        // Most ttys have no hardware (virtual consoles, pseudo-terminals): a look at the link
        // alone, before it is resolved, keeps a reading of the list cheap enough to repeat.
        if (!fs::is_symlink(entry->path() / "device", linkError)) continue;
        const fs::path device = fs::canonical(entry->path() / "device", linkError);
        if (linkError) continue;  // no hardware behind this tty
        // The legacy 8250 driver registers its unprobed slots under one platform device: the
        // tty's device is that platform device itself on older kernels, and a port device
        // below it (serial8250:0.5) on newer ones. Ports it found through firmware are not
        // under it.
        if (std::find(device.begin(), device.end(), fs::path("serial8250")) != device.end())
            continue;
        found.push_back({name, {devRoot + "/" + DeviceNodeName(name), DisplayName(name, device)}});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return NaturalLess(a.name, b.name); });
    std::vector<SerialPortInfo> ports;
    ports.reserve(found.size());
    for (Found& f : found) ports.push_back(std::move(f.info));
    return ports;
}
