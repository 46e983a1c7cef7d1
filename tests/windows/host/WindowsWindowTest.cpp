// The Win32 Orvel window end to end under Wine, checked from the Linux side: this test holds the
// simulated controller on a pseudo-terminal linked into the Wine prefix as a COM port, runs the
// window through a user's task (win32_window_scenario.exe) and asserts what reached the
// controller and what the window showed, in the language ORVEL_WINDOW_LANGUAGE names (zh, the
// default, or en): the window is run in it, and its texts are expected from the catalogue.
// Run by the Windows build's CTest (tests/windows/CMakeLists.txt), which names the programs.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "ConnectionBurst.h"
#include "Language.h"
#include "SimulatedController.h"
#include "Texts.h"
#include "ToolProcess.h"
#include "WineComPort.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
namespace fs = std::filesystem;
using texts::Text;
using texts::TextId;

// One parameter write as the controller received it.
struct RecordedParamSetLine {
    std::string id;
    float value = 0;
    friend bool operator==(const RecordedParamSetLine&, const RecordedParamSetLine&) = default;
};
void PrintTo(const RecordedParamSetLine& set, std::ostream* os) { *os << set.id << '=' << set.value; }

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class WindowsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Env("ORVEL_WINE").empty() || Env("ORVEL_WINDOW_SCENARIO").empty() ||
            Env("WINEPREFIX").empty() || Env("DISPLAY").empty())
            GTEST_SKIP() << "run by the Windows build's CTest, which names Wine, the program "
                            "and the X server";
        const std::string named = Env("ORVEL_WINDOW_LANGUAGE");
        const std::optional<texts::Language> chosen =
            named.empty() ? texts::Language::Chinese : texts::LanguageNamed(named);
        ASSERT_TRUE(chosen) << "ORVEL_WINDOW_LANGUAGE is zh or en, not " << named;
        language = *chosen;
        texts::SetLanguage(language);
        char pattern[] = "/tmp/orvel-windows-window.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        port.reset();
        sim.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    /// Starts the controller (with what options asks for) on a COM port of the prefix.
    void StartController() {
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        port = std::make_unique<WineComPort>(sim->SlavePath());
        ASSERT_FALSE(port->Name().empty());
    }

    /// The window through task on the port named (the controller's unless told), in the
    /// test's language, with the program's options; returns the program once it runs.
    std::unique_ptr<ToolProcess> Run(const std::string& task,
                                     const std::vector<std::string>& options = {},
                                     const std::string& portName = {},
                                     const std::string& output = {}) {
        std::vector<std::string> args{Env("ORVEL_WINDOW_SCENARIO"),
                                      portName.empty() ? port->Name() : portName, task, "--lang",
                                      language == texts::Language::Chinese ? "zh" : "en"};
        args.insert(args.end(), options.begin(), options.end());
        return std::make_unique<ToolProcess>(Env("ORVEL_WINE"), args,
                                             folder + "/" + (output.empty() ? task : output));
    }

    /// A line of the program's: a word and a text of the window.
    static std::string Line(const std::string& word, const std::string& text) {
        return word + " " + text;
    }

    /// Waits until the program has printed line (a whole line); false after timeoutMs.
    static bool WaitForLine(ToolProcess& p, const std::string& line, int timeoutMs = 30000) {
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (steady_clock::now() < deadline) {
            if (("\n" + p.OutputSoFar()).find("\n" + line + "\n") != std::string::npos) return true;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return false;
    }

    /// The task run to its end: its output, which ends with "done".
    std::string Finish(ToolProcess& p) {
        const ToolResult r = p.Wait(60000);
        EXPECT_TRUE(r.exited) << r.out << r.err;
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return r.out;
    }

    std::vector<RecordedParamSetLine> Sets(std::uint64_t from) const {
        std::vector<RecordedParamSetLine> sets;
        for (const RecordedFrame& frame : sim->Recorder().Frames()) {
            if (frame.number < from) continue;
            if (const auto* set = std::get_if<simwire::ParamSet>(&frame.message))
                sets.push_back({set->id, set->value});
        }
        return sets;
    }

    /// Waits until the controller has recorded total frames.
    bool WaitUntilRecorded(std::size_t total, int timeoutMs = 30000) const {
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (sim->Recorder().Total() < total) {
            if (steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return true;
    }

    static bool Has(const std::string& out, const std::string& line) {
        return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
    }

    /// The lines of out that start with start.
    static std::vector<std::string> LinesStarting(const std::string& out,
                                                  const std::string& start) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < out.size()) {
            std::size_t end = out.find('\n', at);
            if (end == std::string::npos) end = out.size();
            if (out.compare(at, start.size(), start) == 0)
                lines.push_back(out.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

    /// The stick calibration through the window, its boxes answered as options say: the boxes
    /// the user reads, and every limit and centre of the sweep written. The program's output.
    std::string CalibrateSticks(const std::vector<std::string>& options = {}) {
        StartController();
        auto window = Run("sticks", options);
        EXPECT_TRUE(WaitForLine(*window, "recording")) << window->OutputSoFar();
        const std::uint64_t from = sim->Recorder().Total();
        sim->SweepSticks(1500);
        const std::string out = Finish(*window);
        EXPECT_TRUE(Has(out, Line("box", Text(TextId::RcMoveSticks)))) << out;
        EXPECT_TRUE(Has(out, Line("box", Text(TextId::RcCentreSticks)))) << out;
        EXPECT_TRUE(Has(out, Line("box", Text(TextId::RcCalibrated)))) << out;
        // Every channel's limits and the sticks' centres, in the page's order.
        std::vector<RecordedParamSetLine> expected;
        for (int i = 1; i <= 8; ++i) {
            const std::string rc = "RC" + std::to_string(i);
            expected.push_back({rc + "_MIN", 1000});
            expected.push_back({rc + "_MAX", 2000});
            if (i <= 4) expected.push_back({rc + "_TRIM", 1500});
        }
        EXPECT_EQ(Sets(from), expected);
        EXPECT_EQ(sim->Parameter("RC3_MAX"), 2000.0f);
        return out;
    }

    /// Each of the system's boxes the program answered: its letters drawn as glyphs (its
    /// Chinese not as the face's missing-glyph squares) and closed by a click on its OK button.
    void ExpectEveryRealBoxDrawnAndClicked(const std::string& out, std::size_t boxes) const {
        const std::vector<std::string> seen = LinesStarting(out, "real box: ");
        EXPECT_EQ(seen.size(), boxes) << out;
        const std::string drawn = language == texts::Language::Chinese ? "Chinese" : "English";
        for (const std::string& line : seen)
            EXPECT_EQ(line, "real box: " + drawn + " glyphs, closed by a click") << out;
    }

    texts::Language language = texts::Language::Chinese;
    SimOptions options;
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<WineComPort> port;
    std::string folder;
};

TEST_F(WindowsWindowTest, Connect_SendsTheBurstInOrderAndTheReadoutsGoLive) {
    StartController();
    auto window = Run("connect");
    const std::string out = Finish(*window);
    ASSERT_TRUE(Has(out, "connected")) << out;
    std::vector<std::string> sent;
    for (const RecordedFrame& frame : sim->Recorder().Frames())
        sent.push_back(gui_test::Describe(frame));
    ASSERT_GE(sent.size(), gui_test::ConnectionBurst().size());
    sent.resize(gui_test::ConnectionBurst().size());
    EXPECT_EQ(sent, gui_test::ConnectionBurst());
}

TEST_F(WindowsWindowTest, StickCalibration_WritesEveryLimitAndCentreOfTheSweep) {
    CalibrateSticks();
}

// The same with the system's own boxes, as a user sees them, each closed with the mouse, in a
// prefix whose windows Wine manages as it does by default (windows_window_managed_test).
class WindowsManagedWindowTest : public WindowsWindowTest {};

TEST_F(WindowsManagedWindowTest, StickCalibration_TheSystemsBoxesDrawnAndClicked) {
    const std::string out = CalibrateSticks({"--real-boxes"});
    // The start, centre, summary and result boxes.
    ExpectEveryRealBoxDrawnAndClicked(out, 4);
}

TEST_F(WindowsWindowTest, LevelAccelerometerCalibration_EndsGreen) {
    options.accelCalibrated = false;
    StartController();
    auto window = Run("level");
    const std::string out = Finish(*window);
    EXPECT_TRUE(Has(out, Line("result", Text(TextId::AccelSucceeded)) + " 00ff00")) << out;
}

TEST_F(WindowsWindowTest, SelfTest_ReportsTheForcedGpsFaultInRed) {
    StartController();
    sim->Faults().SetPreArmFault(PreArmCheck::Need3dFix, true);
    auto window = Run("selftest");
    const std::string out = Finish(*window);
    EXPECT_TRUE(Has(out, Line("gps", Text(TextId::VerdictNoFix)) + " 0000ff")) << out;
}

TEST_F(WindowsWindowTest, ReturnAltitude_TypedAndWritten_IsConfirmedByTheController) {
    StartController();
    auto window = Run("altitude");
    const std::string out = Finish(*window);
    EXPECT_TRUE(Has(out, Line("written", texts::Format(TextId::AltitudeConfirmed, 25)))) << out;
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 2500.0f);
}

TEST_F(WindowsWindowTest, ReturnAltitudeNotANumber_RefusedInTheSystemsBoxDrawnAsGlyphs) {
    StartController();
    auto window = Run("refuse", {"--real-boxes"});
    const std::string out = Finish(*window);
    EXPECT_TRUE(Has(out, Line("box", texts::Format(TextId::ReturnAltitudeRefused, 21474836))))
        << out;
    ExpectEveryRealBoxDrawnAndClicked(out, 1);
    // Nothing written; the controller's altitude shown again.
    EXPECT_TRUE(Sets(0).empty());
    const int metres = static_cast<int>(sim->Parameter("RTL_ALT").value_or(-100) / 100);
    EXPECT_TRUE(Has(out, "altitude " + std::to_string(metres))) << out;
}

TEST_F(WindowsWindowTest, ControllerUnpluggedMidCalibration_LeavesAnAnsweringWindow) {
    StartController();
    auto window = Run("unplug");
    ASSERT_TRUE(WaitForLine(*window, "started")) << window->OutputSoFar();
    sim->Unplug();
    const std::string out = Finish(*window);
    EXPECT_TRUE(Has(out, Line("result", Text(TextId::CalibrationInterrupted)))) << out;
    EXPECT_TRUE(Has(out, "overview shown")) << out;
    EXPECT_TRUE(Has(out, Line("link", Text(TextId::Disconnected)))) << out;
}

// A COM port named on the command line that is not there yet: the simulated controller starts
// 3 s later on it (its COM link made then, as orvel-sim --link makes one); killed, the link goes;
// started again, a new terminal under the same name. Wine reports no device change for its
// ports: the window's look at the port every second finds it.
TEST_F(WindowsWindowTest, NamedPortThatAppearsLater_ConnectsByItself_AndAgainWhenItComesBack) {
    StartController();
    const std::string name = port->Name();
    const std::string link = Env("WINEPREFIX") + "/dosdevices/" + "com" + name.substr(3);
    port.reset();  // the name stays free: one Windows program runs at a time in the prefix
    ASSERT_TRUE(sim->Unplug());
    auto window = Run("wait", {}, name);
    ASSERT_TRUE(WaitForLine(*window, Line("waiting", Text(TextId::PortMissing))))
        << window->OutputSoFar();
    std::this_thread::sleep_for(milliseconds(3000));
    std::string error;
    ASSERT_TRUE(sim->Replug(&error)) << error;
    ASSERT_EQ(::symlink(sim->SlavePath().c_str(), link.c_str()), 0);
    ASSERT_TRUE(WaitForLine(*window, "connected")) << window->OutputSoFar();
    ASSERT_TRUE(WaitUntilRecorded(gui_test::ConnectionBurst().size()));
    const std::uint64_t first = sim->Recorder().Total();

    ASSERT_TRUE(sim->Unplug());
    ::unlink(link.c_str());
    ASSERT_TRUE(WaitForLine(*window, Line("lost", Text(TextId::ControllerUnplugged))))
        << window->OutputSoFar();
    std::this_thread::sleep_for(milliseconds(1500));
    ASSERT_TRUE(sim->Replug(&error)) << error;
    ASSERT_EQ(::symlink(sim->SlavePath().c_str(), link.c_str()), 0);
    const std::string out = Finish(*window);
    ::unlink(link.c_str());
    EXPECT_TRUE(Has(out, "done")) << out;
    std::vector<std::string> again;
    for (const RecordedFrame& frame : sim->Recorder().Frames())
        if (frame.number >= first) again.push_back(gui_test::Describe(frame));
    ASSERT_GE(again.size(), gui_test::ConnectionBurst().size());
    again.resize(gui_test::ConnectionBurst().size());
    EXPECT_EQ(again, gui_test::ConnectionBurst());
}

// Another Orvel, not a ground station, holds the port: the second says so (it found the first's
// window through the mark on the port, across processes) rather than blaming another program.
TEST_F(WindowsWindowTest, SecondWindow_WhileTheFirstHoldsThePort_SaysAnotherOrvelWindowHasIt) {
    StartController();
    auto first = Run("hold");
    ASSERT_TRUE(WaitForLine(*first, "connected")) << first->OutputSoFar();
    auto second = Run("connect", {}, {}, "second");
    const ToolResult r = second->Wait(60000);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "not connected: " + std::string(Text(TextId::HeldByOtherOrvel))))
        << r.out;
    first->Signal(SIGTERM);
}

}  // namespace
