// The Windows serial port under Wine, checked from the Linux side: this test holds the other end
// of the COM port (a pseudo-terminal linked into the Wine prefix) and asserts what crossed the
// port and what the Windows program said; and the Windows port names of orvel-params.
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
        ToolResult r = Start(Env("ORVEL_PARAMS_EXE"), args)->Wait(timeoutMs);
        // Wine now and then fails to start a program (status 1, nothing printed), which the tool
        // itself never does: made once more (see ParamsFixture.h).
        if (r.exited && r.status == 1 && r.out.empty() && r.err.empty())
            r = Start(Env("ORVEL_PARAMS_EXE"), std::move(args))->Wait(timeoutMs);
        return r;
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

TEST_F(WindowsLinkTest, PortList_HasThePrefixsComPortsFromTheRegistryInNumberOrder) {
    // Wine's serial device map holds the prefix's ports (COM1 is the first serial device of the
    // machine); it has no device installer entries, so each is named by its port name.
    const ToolResult r = Probe("list", {"-"})->Wait(20000);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("COM1\tCOM1\n", 0), 0u) << r.out;
    unsigned previous = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.rfind("COM", 0), 0u) << line;
        const unsigned number = static_cast<unsigned>(std::atoi(line.c_str() + 3));
        EXPECT_GT(number, previous) << r.out;
        previous = number;
    }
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

}  // namespace
