// The port the user chooses in the window, and the controller plugged in while Orvel waits for
// it: the real window, the real serial link to the simulated controller (a pseudo-terminal; a
// named pipe on Windows), the watch's own timer. What the window sent is what the simulator
// recorded.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AssistantDlg.h"
#include "ColorStaticST.h"
#include "ConnectionBurst.h"
#include "GuiTestSupport.h"
#include "MavSerial.h"
#include "OverviewDlg.h"
#include "PortListDlg.h"
#include "SimulatedController.h"
#include "Texts.h"

namespace {

using gui_test::ConnectionBurst;
using gui_test::Describe;
using gui_test::WaitUntil;

constexpr std::uint64_t kBurstFrames = 23;
// The window's texts, taken as a case runs: in the language its run speaks.
std::string Lost() { return texts::Text(texts::TextId::ControllerUnplugged); }

class PortWatch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
    }

    /// The system's list: the simulator's port under name while plugged_, after the ports in
    /// others_.
    PortLister Ports(std::string name) {
        return [this, name] {
            std::vector<SerialPortInfo> ports = others_;
            if (plugged_ && sim.Plugged()) ports.push_back({sim.SlavePath(), name});
            return ports;
        };
    }

    void Open(PortLister ports, std::string namedPort = {}) {
        dlg = std::make_unique<CAssistantDlg>(std::move(ports), std::move(namedPort));
        watch_ = gui_test::WatchPaints(*dlg->m_stLinkState, [this] {
            const std::string text = dlg->m_stLinkState->GetWindowText();
            if (texts_.empty() || texts_.back() != text) texts_.push_back(text);
        });
        dlg->Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(*dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
    }

    /// The link texts painted since the last call, once what is due has been painted.
    std::vector<std::string> PaintedTexts() {
        gui_test::Pause(50);
        return std::exchange(texts_, {});
    }

    std::string State() const { return dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel); }
    std::string Problem() const { return dlg->GetDlgItemText(CAssistantDlg::kLinkProblemLabel); }

    /// Waits until the simulator has recorded total frames; the frames from from on, described.
    std::vector<std::string> SentOnceRecorded(std::uint64_t total, std::uint64_t from) {
        EXPECT_TRUE(WaitUntil([&] { return sim.Recorder().Total() >= total; }));
        EXPECT_TRUE(sim.Sync());
        std::vector<std::string> lines;
        for (const RecordedFrame& frame : sim.Recorder().Frames())
            if (frame.number >= from) lines.push_back(Describe(frame));
        return lines;
    }

    /// The watch's looks for a while, with the event loop running: its own timer and the
    /// system's reports, as many as come.
    void LetTheWatchLook() {
        for (int look = 0; look < 3; ++look) dlg->OnTimer(CAssistantDlg::kPortWatchTimer);
        gui_test::Pause(1500);
    }

    static std::string Trying(const std::string& device) {
        return texts::Format(texts::TextId::TryingPort,
                             std::filesystem::path(device).filename().string().c_str());
    }

    SimulatedController sim;
    std::vector<SerialPortInfo> others_;
    bool plugged_ = false;
    std::vector<std::string> texts_;
    std::unique_ptr<CAssistantDlg> dlg;  // after the simulator: closes its port first
    std::unique_ptr<gui_test::PaintWatch> watch_;  // after the window: reads it
};

TEST_F(PortWatch, ControllerPluggedInLater_ConnectsByItself_AndAgainAfterAnUnplug) {
    Open(Ports("STMicroelectronics STM32 Virtual ComPort (ttyACM0)"));
    EXPECT_FALSE(dlg->m_bConnected);
    EXPECT_EQ(Problem(), texts::Text(texts::TextId::NoController));
    PaintedTexts();

    plugged_ = true;
    ASSERT_TRUE(WaitUntil([&] { return dlg->m_bConnected; }));
    EXPECT_EQ(PaintedTexts(), (std::vector<std::string>{texts::Text(texts::TextId::SearchingPort),
                                                        Trying(sim.SlavePath()),
                                                        texts::Text(texts::TextId::Connected)}));
    EXPECT_EQ(SentOnceRecorded(kBurstFrames, 0), ConnectionBurst());

    // Pulled: the reason, and no attempt at the port that is gone.
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
    LetTheWatchLook();
    EXPECT_EQ(State(), texts::Text(texts::TextId::Disconnected));
    EXPECT_EQ(Problem(), Lost());

    // Plugged in again: the same attempt, the burst again in its order.
    PaintedTexts();
    std::string error;
    ASSERT_TRUE(sim.Replug(&error)) << error;
    ASSERT_TRUE(WaitUntil([&] { return dlg->m_bConnected; }));
    EXPECT_EQ(PaintedTexts(), (std::vector<std::string>{texts::Text(texts::TextId::SearchingPort),
                                                        Trying(sim.SlavePath()),
                                                        texts::Text(texts::TextId::Connected)}));
    EXPECT_EQ(Problem(), std::string());
    EXPECT_EQ(SentOnceRecorded(2 * kBurstFrames, kBurstFrames), ConnectionBurst());
}

TEST_F(PortWatch, AfterTheUserDisconnects_APortThatAppearsConnectsNothingUntilConnect) {
    plugged_ = true;
    Open(Ports("STMicroelectronics STM32 Virtual ComPort (ttyACM0)"));
    ASSERT_TRUE(dlg->m_bConnected);
    ASSERT_TRUE(WaitUntil([&] { return sim.Recorder().Total() >= kBurstFrames; }));
    dlg->Item<ui::Control>(CAssistantDlg::kConnectButton)->Click();  // Disconnect
    ASSERT_FALSE(dlg->m_bConnected);

    // Replugged, and the system reports it: still nothing.
    ASSERT_TRUE(sim.Unplug());
    std::string error;
    ASSERT_TRUE(sim.Replug(&error)) << error;
    LetTheWatchLook();
    EXPECT_FALSE(dlg->m_bConnected);
    EXPECT_EQ(State(), texts::Text(texts::TextId::Disconnected));
    ASSERT_TRUE(sim.Sync());
    EXPECT_FALSE(sim.PeerPresent());
    EXPECT_EQ(sim.Recorder().Total(), kBurstFrames);

    // Connect ends it: connected, and after the next unplug the watch is back.
    dlg->Item<ui::Control>(CAssistantDlg::kConnectButton)->Click();
    ASSERT_TRUE(dlg->m_bConnected);
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
    ASSERT_TRUE(sim.Replug(&error)) << error;
    EXPECT_TRUE(WaitUntil([&] { return dlg->m_bConnected; }));
}

TEST_F(PortWatch, APortChosenInTheList_IsConnected_AndKeptForConnect) {
    plugged_ = true;
    others_ = {{"/dev/orvel-no-such-port", "orvel-no-such-port"}};
    Open(Ports("FTDI FT232R USB UART (ttyUSB0)"));
    // No controller port: the box offers the system's ports.
    ASSERT_FALSE(dlg->m_bConnected);
    CPortListDlg& box = *dlg->m_pPortListDlg;
    ASSERT_TRUE(box.IsWindowVisible());
    ASSERT_EQ(box.Ports().size(), 2u);
    EXPECT_EQ(box.GetDlgItemText(box.RowOf(0)), std::string("/dev/orvel-no-such-port"));
    EXPECT_EQ(box.GetDlgItemText(box.RowOf(1)),
              sim.SlavePath() + "      FTDI FT232R USB UART (ttyUSB0)");

    box.Item<ui::Control>(box.RowOf(1))->Click();
    EXPECT_TRUE(dlg->m_bConnected);
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_EQ(SentOnceRecorded(kBurstFrames, 0), ConnectionBurst());

    // The choice holds: Connect after Disconnect opens it again, and the box marks it.
    dlg->Item<ui::Control>(CAssistantDlg::kConnectButton)->Click();
    ASSERT_FALSE(dlg->m_bConnected);
    dlg->Item<ui::Control>(CAssistantDlg::kConnectButton)->Click();
    EXPECT_TRUE(dlg->m_bConnected);
    EXPECT_EQ(SentOnceRecorded(2 * kBurstFrames, kBurstFrames), ConnectionBurst());
    dlg->Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    ASSERT_TRUE(box.IsWindowVisible());
    EXPECT_EQ(box.GetDlgItemText(box.RowOf(1)), sim.SlavePath() +
                                                    "      FTDI FT232R USB UART (ttyUSB0)      " +
                                                    texts::Text(texts::TextId::PortInUse));

    // A port that cannot be opened, chosen: the link to the other one is closed, and why it
    // failed is said.
    box.Item<ui::Control>(box.RowOf(0))->Click();
    EXPECT_FALSE(dlg->m_bConnected);
    EXPECT_EQ(Problem(), texts::Text(texts::TextId::PortMissing));
    EXPECT_TRUE(WaitUntil([&] { return !sim.PeerPresent(); }));
    // Close leaves the page beneath.
    dlg->Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    box.Item<ui::Control>(CPortListDlg::kCloseButton)->Click();
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_TRUE(dlg->m_pOverviewDlg->IsWindowVisible());
}

TEST_F(PortWatch, TheList_ShowsAPageOfPortsAtATime) {
    for (int i = 0; i < 11; ++i) {
        const std::string name = "orvel-test-port" + std::to_string(i);
        others_.push_back({"/dev/" + name, name});
    }
    Open(Ports("unused"), "/dev/orvel-test-port9");
    dlg->Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    CPortListDlg& box = *dlg->m_pPortListDlg;
    ASSERT_TRUE(box.IsWindowVisible());
    // The page of the named port, marked; its last rows unused.
    EXPECT_EQ(box.RowOf(0), 0);
    EXPECT_EQ(box.GetDlgItemText(box.RowOf(9)),
              std::string("/dev/orvel-test-port9      ") + texts::Text(texts::TextId::PortInUse));
    EXPECT_TRUE(gui_test::Shown(box, CPortListDlg::kFirstRow + 2));
    EXPECT_FALSE(gui_test::Shown(box, CPortListDlg::kFirstRow + 3));
    EXPECT_FALSE(gui_test::Enabled(box, CPortListDlg::kNextButton));
    box.Item<ui::Control>(CPortListDlg::kPreviousButton)->Click();
    EXPECT_EQ(box.GetDlgItemText(box.RowOf(0)), std::string("/dev/orvel-test-port0"));
    EXPECT_TRUE(gui_test::Shown(box, CPortListDlg::kFirstRow + 7));
    EXPECT_FALSE(gui_test::Enabled(box, CPortListDlg::kPreviousButton));
}

#ifndef _WIN32
// A port named on the command line that appears later: the simulator started late, under a
// link of its own, as orvel-sim --link makes one.
TEST_F(PortWatch, ANamedPortThatAppearsLater_ConnectsByItself) {
    const std::string link = ::testing::TempDir() + "orvel-watch-" + std::to_string(::getpid());
    std::filesystem::remove(link);
    Open(Ports("unused"), link);
    EXPECT_EQ(Problem(), texts::Text(texts::TextId::PortMissing));
    PaintedTexts();

    std::filesystem::create_symlink(sim.SlavePath(), link);
    ASSERT_TRUE(WaitUntil([&] { return dlg->m_bConnected; }));
    EXPECT_EQ(PaintedTexts(),
              (std::vector<std::string>{texts::Text(texts::TextId::SearchingPort), Trying(link),
                                        texts::Text(texts::TextId::Connected)}));
    EXPECT_EQ(SentOnceRecorded(kBurstFrames, 0), ConnectionBurst());

    // Killed and started again: a new terminal behind a new link of the same name.
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
    EXPECT_EQ(Problem(), Lost());
    std::filesystem::remove(link);
    LetTheWatchLook();
    std::string error;
    ASSERT_TRUE(sim.Replug(&error)) << error;
    std::filesystem::create_symlink(sim.SlavePath(), link);
    EXPECT_TRUE(WaitUntil([&] { return dlg->m_bConnected; }));
    EXPECT_EQ(SentOnceRecorded(2 * kBurstFrames, kBurstFrames), ConnectionBurst());
    watch_.reset();
    dlg.reset();
    std::filesystem::remove(link);
}
#endif

}  // namespace
