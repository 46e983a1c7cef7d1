// The Windows serial port and orvel-params under Wine, checked from the Linux side: this test
// holds the other end of the COM port (a pseudo-terminal linked into the Wine prefix), or plays
// the controller on it, and asserts what crossed the port and what the Windows program said.
// Run by the Windows build's CTest (tests/windows/CMakeLists.txt), which names the programs.

#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "PseudoTerminal.h"
#include "SimulatedController.h"
#include "StoppedOutput.h"
#include "ToolProcess.h"
#include "WineComPort.h"

namespace {

using std::chrono::milliseconds;
using testing_support::PseudoTerminal;
using std::chrono::steady_clock;
namespace fs = std::filesystem;

std::uint8_t PatternByte(std::size_t i) { return static_cast<std::uint8_t>((i * 131 + i / 251) & 0xFF); }

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class WindowsLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Env("ORVEL_WINE").empty() || Env("ORVEL_SERIAL_PROBE").empty() || Env("WINEPREFIX").empty())
            GTEST_SKIP() << "run by the Windows build's CTest, which names Wine and the programs";
        char pattern[] = "/tmp/orvel-windows-test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    /// A Windows program under Wine, with its output in the test's folder.
    std::unique_ptr<ToolProcess> Start(const std::string& exe, std::vector<std::string> args) {
        args.insert(args.begin(), exe);
        return std::make_unique<ToolProcess>(Env("ORVEL_WINE"), args,
                                             folder + "/run" + std::to_string(++runs));
    }
    std::unique_ptr<ToolProcess> Probe(const std::string& port, std::vector<std::string> args) {
        args.insert(args.begin(), port);
        return Start(Env("ORVEL_SERIAL_PROBE"), args);
    }
    ToolResult Params(std::vector<std::string> args, int timeoutMs = 60000) {
        return Start(Env("ORVEL_PARAMS_EXE"), std::move(args))->Wait(timeoutMs);
    }

    /// Waits until the program has printed "ready" (it is connected); false after timeoutMs.
    static bool WaitReady(ToolProcess& p, int timeoutMs = 20000) {
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (steady_clock::now() < deadline) {
            if (p.OutputSoFar().find("ready; ") != std::string::npos) return true;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    /// The number after the words, in the program's output; -1 when absent.
    static long long NumberAfter(const std::string& out, const std::string& words) {
        const std::size_t at = out.find(words);
        if (at == std::string::npos) return -1;
        return std::atoll(out.c_str() + at + words.size());
    }

    /// Threads and handles of the probe before Connect equal those after Disconnect.
    static void ExpectNothingLeft(const std::string& out) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("threads (\\d+) (\\d+)"))) << out;
        EXPECT_EQ(m[1], m[2]) << "a thread outlived Disconnect:\n" << out;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("handles (-?\\d+) (-?\\d+)"))) << out;
        EXPECT_NE(m[1], "-1") << "the handle table could not be read";
        EXPECT_EQ(m[1], m[2]) << "a handle outlived Disconnect:\n" << out;
    }

    std::string folder;
    int runs = 0;
};

TEST_F(WindowsLinkTest, SerialPort_OpensAt115200EightNOneAndMovesTwoMebibytesEachWayByteForByte) {
    constexpr std::size_t kBytes = 2 * 1024 * 1024;
    std::vector<std::uint8_t> pattern(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i) pattern[i] = PatternByte(i);

    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    WineComPort com(pty.SlavePath());
    ASSERT_FALSE(com.Name().empty());

    // Controller to PC, through the reader thread.
    auto in = Probe(com.Name(), {"receive", std::to_string(kBytes)});
    ASSERT_TRUE(WaitReady(*in)) << in->OutputSoFar();
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.Slave(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), B115200);
    EXPECT_EQ(::cfgetispeed(&tio), B115200);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u) << "no parity, one stop bit, no flow control";
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw";
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u) << "every byte as it comes";
    ASSERT_TRUE(pty.Write(pattern));
    const ToolResult received = in->Wait(60000);
    EXPECT_EQ(received.status, 0) << received.out << received.err;
    EXPECT_NE(received.out.find("received 2097152 mismatch -1 lost 0"), std::string::npos) << received.out;
    ExpectNothingLeft(received.out);

    // PC to controller, frame by frame.
    auto out = Probe(com.Name(), {"send", std::to_string(kBytes)});
    const std::vector<std::uint8_t> got = pty.Read(kBytes, milliseconds(60000));
    const ToolResult sent = out->Wait(30000);
    EXPECT_EQ(sent.status, 0) << sent.out << sent.err;
    EXPECT_NE(sent.out.find("sent 2097152\n"), std::string::npos) << sent.out;
    ASSERT_EQ(got.size(), kBytes);
    EXPECT_TRUE(got == pattern) << "the bytes arrived changed or out of order";
    ExpectNothingLeft(sent.out);
}

TEST_F(WindowsLinkTest, SerialPort_AnUnplugIsToldOnceAndAStalledDeviceEndsTheWriteAfterTwoSeconds) {
    {
        PseudoTerminal pty;
        WineComPort com(pty.SlavePath());
        auto hold = Probe(com.Name(), {"hold"});
        ASSERT_TRUE(WaitReady(*hold)) << hold->OutputSoFar();
        std::this_thread::sleep_for(milliseconds(300));
        const auto unplugged = steady_clock::now();
        pty.CloseMaster();
        const ToolResult r = hold->Wait(30000);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("lost 1 after"), std::string::npos) << "told once:\n" << r.out;
        EXPECT_LT(steady_clock::now() - unplugged, std::chrono::seconds(5)) << r.out;
        EXPECT_GE(NumberAfter(r.out, "threads while connected "), 2) << "a reader thread ran";
        ExpectNothingLeft(r.out);
    }
    {
        PseudoTerminal pty;
        WineComPort com(pty.SlavePath());
        testing_support::StoppedOutput stalled(pty.SlavePath());
        ASSERT_TRUE(stalled.Stopped());
        const ToolResult r = Probe(com.Name(), {"send", "1000000"})->Wait(30000);
        const long long cutAfter = NumberAfter(r.out, "write failed Timeout after ");
        EXPECT_GE(cutAfter, 1900) << r.out;
        EXPECT_LE(cutAfter, 3000) << r.out;
        EXPECT_NE(r.out.find("next write Timeout after 0 ms"), std::string::npos)
            << "nothing is added to the cut frame:\n" << r.out;
        ExpectNothingLeft(r.out);
    }
}

TEST_F(WindowsLinkTest, SerialPort_ReadFromPortWaitsForTheBytesThenReportsTheHangUp) {
    PseudoTerminal pty;
    WineComPort com(pty.SlavePath());
    auto poll = Probe(com.Name(), {"poll", "100000"});
    ASSERT_TRUE(WaitReady(*poll)) << poll->OutputSoFar();
    std::vector<std::uint8_t> pattern(100000);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = PatternByte(i);
    ASSERT_TRUE(pty.Write(pattern));
    const auto deadline = steady_clock::now() + std::chrono::seconds(30);
    while (poll->OutputSoFar().find("polled") == std::string::npos && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    pty.CloseMaster();
    const ToolResult r = poll->Wait(30000);
    EXPECT_NE(r.out.find("polled 100000 mismatch -1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("then -1 DeviceGone"), std::string::npos) << r.out;
}

TEST_F(WindowsLinkTest, Params_RefusesWhatIsNoComPortAndSaysWhatToGive) {
    const struct {
        const char* port;
        int status;
        const char* says;
    } cases[] = {
        {"COM0", 2, "--port: there is no COM0: Windows numbers its serial ports from COM1 to COM255."},
        {"COM256", 2, "--port: there is no COM256"},
        {"COM5:", 2, "--port: give the port's name alone, COM5, not \"COM5:\"."},
        {"\\\\.\\COM5", 2, "--port: give the port's name alone, COM5"},
        {"/dev/ttyACM0", 2, "is not a Windows serial port; name it as COM1 to COM255, such as COM7."},
        {"COM199", 1, "cannot open COM199: no such device. Check the cable, or the name given to --port."},
    };
    for (const auto& c : cases) {
        const ToolResult r = Params({"--port", c.port, "list"});
        EXPECT_EQ(r.status, c.status) << c.port << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.port << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.port;
    }
}

class WindowsParamsTest : public WindowsLinkTest {
protected:
    void StartSim(std::size_t extra, bool paced) {
        SimOptions options;
        options.extraParameters = extra;
        if (!paced) options.link.lineRateBytesPerSecond = 0;
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        com = std::make_unique<WineComPort>(sim->SlavePath());
        ASSERT_FALSE(com->Name().empty());
    }
    void TearDown() override {
        com.reset();
        if (sim) sim->Stop();
        WindowsLinkTest::TearDown();
    }
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<WineComPort> com;
};

TEST_F(WindowsParamsTest, SavesLoadsAndComparesAFileInAUsersFolderWithAChineseName) {
    StartSim(955, false);
    const fs::path userFolder = fs::path(Env("WINEPREFIX")) / "drive_c" / "users" / "张三";
    fs::create_directories(userFolder);
    const fs::path onDisk = userFolder / "备份.txt";
    fs::remove(onDisk);
    const std::string file = "C:\\users\\张三\\备份.txt";

    ToolResult r = Params({"--port", com->Name(), "save", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("saved 1000 parameters to " + file), std::string::npos)
        << "the name as typed, in UTF-8:\n" << r.err;
    const std::string text = ReadText(onDisk);
    EXPECT_NE(text.find("# 1000 parameters\n"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("\nRTL_ALT 1500\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end in LF as on Linux";
    for (const auto& entry : fs::directory_iterator(userFolder))
        EXPECT_EQ(entry.path().filename(), "备份.txt") << "no temporary file is left";

    ASSERT_TRUE(sim->SetParameter("RTL_ALT", 3000));
    r = Params({"--port", com->Name(), "diff", file});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("RTL_ALT 3000 -> 1500"), std::string::npos) << r.out;
    r = Params({"--port", com->Name(), "load", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 1500.0f);
    r = Params({"--port", com->Name(), "diff", file});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(WindowsParamsTest, ControllerGoneMidDownload_KeepsThePreviousBackupWhole) {
    StartSim(955, true);  // three seconds of download at 115200 baud
    const fs::path file = fs::path(folder) / "backup.params";
    std::ofstream(file) << "RTL_ALT 1234\n";
    auto tool = Start(Env("ORVEL_PARAMS_EXE"), {"--port", com->Name(), "save", file.string()});
    ASSERT_TRUE(sim->Recorder().WaitFor(simmatch::Id(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 20000));
    std::this_thread::sleep_for(milliseconds(800));
    ASSERT_TRUE(sim->Unplug());
    const ToolResult r = tool->Wait(20000);
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("hung up: the controller was unplugged or restarted"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was saved."), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(file), "RTL_ALT 1234\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("run", 0) != 0) names.push_back(name);
    }
    EXPECT_EQ(names, std::vector<std::string>{"backup.params"});
}

}  // namespace
