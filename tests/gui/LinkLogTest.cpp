// The link's log of a whole connection, as a user sends it from the field: the window on the
// simulated controller's port with --log, the controller falling silent, then unplugged.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AssistantDlg.h"
#include "LinkLogEvents.h"
#include "LinkLogFile.h"
#include "LinkedWindow.h"

namespace {

namespace fs = std::filesystem;

struct LogLine {
    double ms;
    std::string event;
};

// Replaces the base SetUp() because the log has to exist before the window: the port lister and
// m_pLinkLog both refer to it. The fixture owns the log and the window holds only a raw pointer,
// so the window must always be destroyed first.
class LoggedLink : public gui_test::LinkedWindow {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("orvel-window-log-" + std::to_string(::getpid()) + ".txt");
        std::string why;
        log = CLinkLogFile::Open(path.string(), "Orvel test", why);
        ASSERT_NE(log, nullptr) << why;
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        dlg = std::make_unique<CAssistantDlg>(LoggedPortLister(gui_test::PortOf(*sim), *log));
        // Set before Create(), so the start-up attempt awaited below finds the log in place.
        dlg->m_pLinkLog = log.get();
        dlg->Create();
        dlg->KillTimer(CAssistantDlg::kLinkWatchTimer);  // stepped by the test
        ASSERT_TRUE(gui_test::ShowOnScreen(*dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
        ASSERT_TRUE(dlg->m_bConnected);
        ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    }
    void TearDown() override {
        // The base class destroys the window, which still points at the log, before the log goes.
        // After CloseAndRead() both are already null and the resets do nothing.
        LinkedWindow::TearDown();
        log.reset();
        std::error_code ignored;
        fs::remove(path, ignored);
    }

    /// Closes the window and the log; the log's lines, each split into its time and event.
    std::vector<LogLine> CloseAndRead() {
        // Window first, then log: the log's closing line is then the last one, and the file is
        // complete before it is read.
        dlg.reset();
        log.reset();
        std::ifstream in(path, std::ios::binary);
        std::vector<LogLine> lines;
        for (std::string line; std::getline(in, line);) {
            LogLine parsed{-1, {}};
            int used = 0;
            // %n is not counted in sscanf's result, so one conversion means success. For "  12.5
            // open x", used becomes 7 and the event is "open x". Without a leading number used
            // stays 0 and the whole line is kept as the event.
            EXPECT_EQ(std::sscanf(line.c_str(), " %lf %n", &parsed.ms, &used), 1) << "no time first: " << line;
            parsed.event = line.substr(static_cast<std::size_t>(used));
            lines.push_back(parsed);
        }
        return lines;
    }

    fs::path path;
    std::unique_ptr<CLinkLogFile> log;
};

// The index of the first line from from on whose event starts with prefix; lines.size() if none.
std::size_t Find(const std::vector<LogLine>& lines, const std::string& prefix, std::size_t from = 0) {
    // rfind at position 0 tests only the start of the event. A from equal to lines.size() skips
    // the loop, so a miss passed on as the next from gives a miss again.
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].event.rfind(prefix, 0) == 0) return i;
    return lines.size();
}

TEST_F(LoggedLink, HoldsThePortTheOpenEveryFrameEachWayTheSilenceAndTheHangUp) {
    ASSERT_TRUE(Settle());
    const std::string device = sim->SlavePath();
    // Real time passes while the controller's hand-driven clock stands still; the extra 200 ms
    // puts the wait past the threshold.
    std::this_thread::sleep_for(std::chrono::milliseconds(CAssistantDlg::kSilenceMs + 200));
    dlg->OnTimer(CAssistantDlg::kLinkWatchTimer);
    ASSERT_TRUE(sim->Unplug());
    ASSERT_TRUE(gui_test::WaitUntil([&] { return !dlg->m_bConnected; }));
    // What the controller received, in order: the burst and the frames after it.
    std::vector<std::string> sent;
    char text[128];
    for (const RecordedFrame& recorded : sim->Recorder().Frames()) {
        const SimReceivedFrame& f = recorded.frame;
        // DescribeFrame fills text and returns the length, from which the string is built.
        sent.emplace_back(text, DescribeFrame("tx", f.msgid, f.sysid, f.compid, f.seq, f.len, text, sizeof text));
    }
    // Keeps the later comparison of sent and logged frames from passing on two empty lists.
    ASSERT_GE(sent.size(), kBurstFrames);

    const std::vector<LogLine> lines = CloseAndRead();
    ASSERT_FALSE(lines.empty());
    const std::size_t ports = Find(lines, "ports found: 1");
    // Also catches a miss: with 40 lines, Find gives 40, and 41 is not below 40.
    ASSERT_LT(ports + 1, lines.size());
    EXPECT_EQ(lines[ports + 1].event,
              "port " + device + " \"" + gui_test::kControllerPortName + "\"");
    const std::size_t open = Find(lines, "open " + device + " 115200 baud 8N1, DTR on, reader thread: connected");
    ASSERT_LT(open, lines.size());
    EXPECT_GT(open, ports);

    std::vector<std::string> logged;
    std::size_t paramValues = 0;
    for (const LogLine& line : lines) {
        if (line.event.rfind("tx ", 0) == 0) logged.push_back(line.event);
        if (line.event.rfind("rx PARAM_VALUE msgid=22 sys=1 comp=1 ", 0) == 0) ++paramValues;
    }
    EXPECT_EQ(logged, sent) << "every frame the window wrote, in order, as the controller got it";
    // A lower bound, since the controller may announce other parameters too, such as Settle()'s
    // FWVERSION.
    EXPECT_GE(paramValues, 16u) << "the answers to the burst's parameter requests";
    EXPECT_LT(Find(lines, "rx RC_CHANNELS_RAW msgid=35 sys=1 comp=1 "), lines.size());

    const std::size_t silence = Find(lines, "silence: no frame for ");
    ASSERT_LT(silence, lines.size());
    EXPECT_NE(lines[silence].event.find("the window shows the controller as not responding"),
              std::string::npos);
    // The prefix "silence: no frame for " is 22 characters long, so stoi starts at the number and
    // stops after its digits.
    EXPECT_GE(std::stoi(lines[silence].event.substr(22)), CAssistantDlg::kSilenceMs);
    // Each search starts at the previous find, which checks the order as well as the presence:
    // silence, hang-up, closed port, end of log.
    const std::size_t hangUp = Find(lines, "hang-up: the device is gone", silence);
    EXPECT_LT(hangUp, lines.size());
    const std::size_t closed = Find(lines, "closed the port: disconnected", hangUp);
    EXPECT_LT(closed, lines.size());
    EXPECT_EQ(Find(lines, "log closed; lines dropped because the disk was slow: 0", closed), lines.size() - 1);
    // Compares times only for the lines before the open one.
    for (std::size_t i = 1; i < open; ++i) EXPECT_GE(lines[i].ms, lines[i - 1].ms) << lines[i].event;
}

}  // namespace
