// The port list from a sysfs tree laid out as the kernel lays it out: /sys/class/tty/<name> links
// into /sys/devices, and <name>/device links to the hardware behind the tty.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SerialEx2.h"

namespace {

namespace fs = std::filesystem;

class FakeSysfs {
public:
    FakeSysfs() {
        std::string pattern = (fs::temp_directory_path() / "orvel-sysfs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    }
    ~FakeSysfs() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& Root() const { return root_; }

    /// A tty registered by the device directory parent (relative to devices/); with hardware,
    /// its device link points back at parent, as the kernel's does.
    void AddTty(const std::string& name, const std::string& parent, bool hardware = true) {
        const fs::path ttyDir = root_ / "devices" / parent / "tty" / name;
        fs::create_directories(ttyDir);
        fs::create_directories(root_ / "class" / "tty");
        fs::create_directory_symlink(fs::relative(ttyDir, root_ / "class" / "tty"),
                                     root_ / "class" / "tty" / name);
        if (hardware) {
            fs::create_directory_symlink(fs::path("../../..") / fs::path(parent).filename(),
                                         ttyDir / "device");
        }
    }

    void Write(const std::string& devicePath, const std::string& file, const std::string& text) {
        std::ofstream(root_ / "devices" / devicePath / file) << text;
    }

private:
    fs::path root_;
};

constexpr const char* kUsb = "pci0000:00/0000:00:14.0/usb1";

TEST(PortList, FakeSysfs_ListsHardwareTtysWithUsbNamesInNaturalOrder) {
    FakeSysfs sys;
    ASSERT_FALSE(sys.Root().empty());
    // USB CDC-ACM: the tty's device is the interface 1-1:1.0, the USB device 1-1 above it.
    sys.AddTty("ttyACM0", std::string(kUsb) + "/1-1/1-1:1.0");
    sys.Write(std::string(kUsb) + "/1-1", "idVendor", "0483\n");
    sys.Write(std::string(kUsb) + "/1-1", "manufacturer", "STMicroelectronics\n");
    sys.Write(std::string(kUsb) + "/1-1", "product", "STM32 Virtual ComPort\n");
    // A second one with a product name only, numbered so that text order would misplace it.
    sys.AddTty("ttyACM10", std::string(kUsb) + "/1-3/1-3:1.0");
    sys.Write(std::string(kUsb) + "/1-3", "idVendor", "1209\n");
    sys.Write(std::string(kUsb) + "/1-3", "product", "Flight Controller\n");
    sys.AddTty("ttyACM2", std::string(kUsb) + "/1-4/1-4:1.0");
    sys.Write(std::string(kUsb) + "/1-4", "idVendor", "0483\n");
    sys.Write(std::string(kUsb) + "/1-4", "manufacturer", "STMicroelectronics\n");
    // USB serial converter without strings: tty device is the port under the interface.
    sys.AddTty("ttyUSB0", std::string(kUsb) + "/1-2/1-2:1.0/ttyUSB0");
    sys.Write(std::string(kUsb) + "/1-2", "idVendor", "0403\n");
    // A UART found by the firmware, an unprobed spare slot of the legacy driver, a virtual console.
    sys.AddTty("ttyS0", "pnp0/00:04");
    sys.AddTty("ttyS5", "platform/serial8250");                             // older kernels
    sys.AddTty("ttyS6", "platform/serial8250/serial8250:0/serial8250:0.6");  // newer kernels
    sys.AddTty("ttyS1", "pnp0/00:05/00:05:0/00:05:0.0");  // a firmware UART on newer kernels
    sys.AddTty("tty0", "virtual", false);

    const auto ports = CSerialEx2::ListSerialPorts(sys.Root().string(), "/fake/dev");
    std::vector<std::string> devices;
    std::vector<std::string> names;
    for (const auto& port : ports) {
        devices.push_back(port.device);
        names.push_back(port.displayName);
    }
    EXPECT_EQ(devices, (std::vector<std::string>{"/fake/dev/ttyACM0", "/fake/dev/ttyACM2",
                                                 "/fake/dev/ttyACM10", "/fake/dev/ttyS0",
                                                 "/fake/dev/ttyS1", "/fake/dev/ttyUSB0"}));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "STMicroelectronics STM32 Virtual ComPort (ttyACM0)",
                         "STMicroelectronics (ttyACM2)", "Flight Controller (ttyACM10)", "ttyS0",
                         "ttyS1", "ttyUSB0"}));
}

TEST(PortList, MissingSysfs_ListsNothing) {
    EXPECT_TRUE(CSerialEx2::ListSerialPorts("/nonexistent-orvel-sysfs", "/dev").empty());
}

TEST(PortList, GetSerialPort_ReplacesTheListWithTheSystemsDevicePaths) {
    std::vector<std::string> ports = {"stale"};
    const int count = CSerialEx2::GetSerialPort(ports);
    std::vector<std::string> expected;
    for (const auto& port : CSerialEx2::ListSerialPorts()) expected.push_back(port.device);
    EXPECT_EQ(count, static_cast<int>(ports.size()));
    EXPECT_EQ(ports, expected);
}

}  // namespace
