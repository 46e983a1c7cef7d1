// The controller's port is the first whose display name contains "STM", on either system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortDiscovery.h"

namespace {

TEST(PortDiscovery, TheFirstPortWhoseNameContainsStmIsTheControllers) {
    const struct {
        const char* label;
        std::vector<SerialPortInfo> ports;
        std::string expected;
    } cases[] = {
        {"Linux USB strings",
         {{"/dev/ttyS0", "ttyS0"},
          {"/dev/ttyACM0", "STMicroelectronics STM32 Virtual ComPort (ttyACM0)"}},
         "/dev/ttyACM0"},
        {"Windows bus description",
         {{"COM3", "USB-SERIAL CH340 (COM3)"}, {"COM7", "STM32 Virtual ComPort (COM7)"},
          {"COM9", "STM32 Virtual ComPort (COM9)"}},
         "COM7"},
        {"the inbox driver's friendly name alone names no controller",
         {{"COM7", "USB 串行设备 (COM7)"}},
         ""},
        {"case matters", {{"COM4", "stm32 (COM4)"}}, ""},
        {"the mark anywhere in the name", {{"COM12", "Bluetooth STM link"}}, "COM12"},
        {"no ports", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindControllerPort(c.ports), c.expected) << c.label;
}

}  // namespace
