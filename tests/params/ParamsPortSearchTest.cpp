// Without --port the tool looks for the controller as the assistant does: the first serial port
// whose display name contains "STM". Run in this process with the port list handed in, against
// the simulated controller on a pseudo-terminal.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ParamsTool.h"
#include "SimulatedController.h"

namespace {

struct Captured {
    int status;
    std::string out, err;
};

Captured RunTool(std::vector<const char*> words, std::vector<SerialPortInfo> ports) {
    words.insert(words.begin(), "orvel-params");
    const auto line = ParamsCommandLine::Parse(static_cast<int>(words.size()), words.data());
    char *outText = nullptr, *errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = ::open_memstream(&outText, &outSize);
    std::FILE* err = ::open_memstream(&errText, &errSize);
    Captured result;
    {
        CParamsTool tool(line, [ports] { return ports; }, nullptr, out, err, CProgress::Mode::Quiet);
        result.status = tool.Run();
    }
    std::fclose(out);
    std::fclose(err);
    result.out.assign(outText, outSize);
    result.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return result;
}

TEST(ParamsPortSearch, TakesTheFirstPortNamedSTMAndSaysSoWhenThereIsNone) {
    SimOptions options;
    options.link.lineRateBytesPerSecond = 0;
    SimulatedController sim(options);
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;

    const std::vector<SerialPortInfo> ports = {
        {"/dev/ttyS0", "ttyS0"},
        {sim.SlavePath(), "STMicroelectronics STM32 Virtual ComPort (ttyACM0)"},
        {"/dev/ttyACM9", "STMicroelectronics STM32 Virtual ComPort (ttyACM9)"},
    };
    Captured r = RunTool({"get", "RTL_ALT"}, ports);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "RTL_ALT 1500\n");

    r = RunTool({"list"}, {{"/dev/ttyS0", "ttyS0"}, {"/dev/ttyUSB0", "FTDI FT232R USB UART (ttyUSB0)"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "orvel-params: no flight controller found: no serial port's name contains \"STM\" "
              "(ports: /dev/ttyS0, /dev/ttyUSB0). Plug the controller in and try again, or name its "
              "port with --port DEVICE.\n");
    EXPECT_EQ(sim.Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_REQUEST_LIST)).size(), 0u);
    sim.Stop();
}

}  // namespace
