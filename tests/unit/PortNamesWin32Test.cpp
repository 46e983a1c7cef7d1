// On Windows the controller's port is named COM1 to COM255; every other shape is refused with
// what to give instead.

#include <gtest/gtest.h>

#include <string>

#include "PortNames.h"

namespace {

TEST(PortNames, ComOneToTwoFiftyFiveAndNothingElse) {
    for (const char* name : {"COM1", "COM7", "com7", "Com10", "COM255"})
        EXPECT_EQ(PortNameProblem(name), "") << name;

    const struct {
        const char* name;
        const char* says;
    } refused[] = {
        {"COM0", "there is no COM0: Windows numbers its serial ports from COM1 to COM255."},
        {"COM256", "there is no COM256: Windows numbers its serial ports from COM1 to COM255."},
        {"COM5:", "give the port's name alone, COM5, not \"COM5:\"."},
        {"\\\\.\\COM5", "give the port's name alone, COM5, not \"\\\\.\\COM5\"."},
        {"COM07", "\"COM07\" is not a port name: COM is followed by the port's number, 1 to 255"},
        {"COM99999", "\"COM99999\" is not a port name"},
        {"COM", "\"COM\" is not a Windows serial port; name it as COM1 to COM255, such as COM7."},
        {"/dev/ttyACM0", "\"/dev/ttyACM0\" is not a Windows serial port; name it as COM1 to COM255"},
        {"LPT1", "\"LPT1\" is not a Windows serial port"},
        {"COM5 ", "\"COM5 \" is not a Windows serial port"},
    };
    for (const auto& r : refused) {
        const std::string problem = PortNameProblem(r.name);
        EXPECT_EQ(problem.rfind(r.says, 0), 0u) << r.name << ": " << problem;
    }
    EXPECT_NE(PortNameProblem("COM0").find("Device Manager"), std::string::npos);
    EXPECT_STREQ(ExamplePortName(), "COM7");
}

}  // namespace
