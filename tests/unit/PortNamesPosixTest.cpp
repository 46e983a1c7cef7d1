// On Linux any path may name the controller's port.

#include <gtest/gtest.h>

#include "PortNames.h"

namespace {

TEST(PortNames, AnyPathIsAPortName) {
    for (const char* name : {"/dev/ttyACM0", "/dev/serial/by-id/usb-STM-if00", "/tmp/ttyORVEL0",
                             "ttyUSB0", "COM7"}) {
        EXPECT_EQ(PortNameProblem(name), "") << name;
    }
    EXPECT_STREQ(ExamplePortName(), "/dev/ttyACM0");
}

}  // namespace
