// The main window's connection on the real serial link: a pseudo-terminal with the simulated
// flight controller on its master side, offered to the window as the controller's USB port.
// What the window sent is what the simulator recorded.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <termios.h>
#endif
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ConnectionBurst.h"
#include "ColorStaticST.h"
#include "GuiTestSupport.h"
#include "MavSerial.h"
#include "MessageCatalogue.h"
#include "OverviewDlg.h"
#include "ProcessStats.h"
#include "SimulatedController.h"
#include "Texts.h"
#ifndef _WIN32
#include "StoppedOutput.h"
#endif

namespace {

using gui_test::ConnectionBurst;
using gui_test::Describe;
using gui_test::WaitUntil;

const char kStmName[] = "STMicroelectronics STM32 Virtual ComPort (ttyACM0)";

constexpr std::uint64_t kBurstFrames = 23;

// The threads this program started itself. Qt names the worker threads it starts (its pool
// starts some when images are first drawn); a thread the program starts keeps the process's name.
std::set<int> ProgramThreads() {
    const std::string name = testing_support::ThreadName(static_cast<int>(::getpid()));
    std::set<int> ids;
    for (const int id : testing_support::ThreadIds())
        if (testing_support::ThreadName(id) == name) ids.insert(id);
    return ids;
}

// Every text the link state label shows when it is painted, each once in a row.
struct PaintedTexts {
    void Watch(CColorStaticST& label) {
        watch = gui_test::WatchPaints(label, [this, &label] {
            const std::string text = label.GetWindowText();
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        });
    }
    std::vector<std::string> texts;
    std::unique_ptr<gui_test::PaintWatch> watch;
};

// The window's texts, taken as a case runs: in the language its run speaks.
std::string Searching() { return texts::Text(texts::TextId::SearchingPort); }

#ifndef _WIN32
using testing_support::StoppedOutput;
std::string Stalled() { return texts::Text(texts::TextId::SendTimedOut); }
#endif

class Connection : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
        testing_support::SettleRuntimeThreads();
    }

    /// The simulator's pseudo-terminal under the controller's USB name, at its current path.
    PortLister SimulatorPort() {
        return [this] { return std::vector<SerialPortInfo>{{sim.SlavePath(), kStmName}}; };
    }

    /// The list in ports_, as it is when the window asks; records the link text at the first
    /// asking since textWhileSearching_ was cleared (an attempt's; the port box asks after it).
    PortLister FixturePorts() {
        return [this] {
            if (textWhileSearching_.empty()) {
                textWhileSearching_ = dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel);
                colourWhileSearching_ = dlg->m_stLinkState->GetTextColor();
            }
            return ports_;
        };
    }

    /// Creates and shows the window, and lets it make its first connection attempt.
    void Open(PortLister ports, std::string namedPort = {}) {
        textWhileSearching_.clear();
        dlg = std::make_unique<CAssistantDlg>(std::move(ports), std::move(namedPort));
        linkTexts_.texts.clear();
        linkTexts_.Watch(*dlg->m_stLinkState);
        dlg->Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(*dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
    }

    void Click(int id) {
        dlg->Item<ui::Control>(id)->Click();
    }

    unsigned Image(int id) const { return dlg->Item<CBmpButtonEx>(id)->LoadedBitmapId(0); }

    /// Waits (dispatching, so the controller's answers reach the window) until the simulator
    /// has recorded total frames, then lets it read anything else already written.
    bool WaitForRecorded(std::uint64_t total) {
        const bool arrived = WaitUntil([&] { return sim.Recorder().Total() >= total; });
        return sim.Sync() && arrived;
    }

    /// What the simulator recorded from frame number from on.
    std::vector<std::string> Sent(std::uint64_t from = 0) const {
        std::vector<std::string> lines;
        for (const RecordedFrame& frame : sim.Recorder().Frames())
            if (frame.number >= from) lines.push_back(Describe(frame));
        return lines;
    }

    bool WaitForVersionText(const std::string& text) {
        return WaitUntil([&] {
            return dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel) == text;
        });
    }

    /// The link's presentation and state: connected, or disconnected with the port closed.
    void ExpectLinkState(bool connected) {
        EXPECT_EQ(dlg->m_bConnected, connected);
        EXPECT_EQ(dlg->m_pSerial->IsConnected(), connected);
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
                  connected ? texts::Text(texts::TextId::Connected) : texts::Text(texts::TextId::Disconnected));
        EXPECT_EQ(dlg->m_stLinkState->GetTextColor(),
                  connected ? ui::Color(127, 255, 0) : ui::Color(255, 99, 71));
        EXPECT_EQ(Image(CAssistantDlg::kLinkLamp), connected ? 158u : 157u);
        EXPECT_EQ(Image(CAssistantDlg::kConnectButton), connected ? 160u : 142u);
    }
    void ExpectConnectedState() { ExpectLinkState(true); }
    void ExpectDisconnectedState() { ExpectLinkState(false); }

    void ExpectOverviewShown() {
        EXPECT_TRUE(dlg->m_pOverviewDlg->IsWindowVisible());
        EXPECT_FALSE(dlg->m_pBasicsDlg->IsWindowVisible());
        EXPECT_FALSE(dlg->m_pAdvDlg->IsWindowVisible());
    }

    /// Nothing ever opened the simulator's port or wrote to it.
    void ExpectSimulatorUntouched() {
        ASSERT_TRUE(sim.Sync());
        EXPECT_FALSE(sim.PeerPresent());
        EXPECT_EQ(sim.Recorder().Total(), 0u);
    }

    SimulatedController sim;
    /// The attempt's text (TryingPort) with the short name of device, as the window shows it.
    static std::string Trying(const std::string& device) {
        return texts::Format(texts::TextId::TryingPort,
                             std::filesystem::path(device).filename().string().c_str());
    }

    std::vector<SerialPortInfo> ports_;  // window thread only
    PaintedTexts linkTexts_;
    std::string textWhileSearching_;
    ui::Color colourWhileSearching_;
    std::unique_ptr<CAssistantDlg> dlg;  // after the simulator: closes its port first
};

TEST_F(Connection, StartWithoutAFlightController_ShowsDisconnectedAndTouchesNoPort) {
    struct Case {
        const char* what;
        std::vector<SerialPortInfo> ports;
    };
    const Case cases[] = {
        {"no serial device", {}},
        {"a plain serial port", {{"/dev/ttyS0", "ttyS0"}}},
        {"the name in lower case", {{sim.SlavePath(), "stmicroelectronics stm32 (ttyACM0)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ports_ = c.ports;
        Open(FixturePorts());
        EXPECT_EQ(textWhileSearching_, texts::Text(texts::TextId::SearchingPort));
        EXPECT_EQ(colourWhileSearching_, ui::kWhite);
        ExpectDisconnectedState();
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
                  std::string());  // start-up leaves the version empty
        ExpectOverviewShown();
        ExpectSimulatorUntouched();
    }
}

TEST_F(Connection, StartWithTheController_ShowsConnectedAndSendsTheBurstInOrder) {
    Open(SimulatorPort());
    ExpectConnectedState();
    ExpectOverviewShown();
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    EXPECT_EQ(Sent(), ConnectionBurst());
    // The answers reach the status bar: the simulator's KAVOVERSION 123 and FWVERSION 326.
    EXPECT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));
}

TEST_F(Connection, ConnectButton_ClosesWithoutSendingThenReconnectsAndReadsEverythingAgain) {
    Open(SimulatorPort());
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    ASSERT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));

    Click(CAssistantDlg::kConnectButton);
    ExpectDisconnectedState();
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Text(texts::TextId::ControllerTypeCaption));
    EXPECT_TRUE(WaitUntil([&] { return !sim.PeerPresent(); }));
    ASSERT_TRUE(sim.Sync());
    EXPECT_EQ(sim.Recorder().Total(), kBurstFrames);

    // The controller's settings change while nobody listens; a new connection reads them all.
    ASSERT_TRUE(sim.SetParameter("KAVOVERSION", 123));
    ASSERT_TRUE(sim.SetParameter("FWVERSION", 5));
    Click(CAssistantDlg::kBasicsButton);
    Click(CAssistantDlg::kConnectButton);
    ExpectConnectedState();
    ExpectOverviewShown();
    ASSERT_TRUE(WaitForRecorded(2 * kBurstFrames));
    EXPECT_EQ(Sent(kBurstFrames), ConnectionBurst());
    EXPECT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 5)));
    EXPECT_EQ(dlg->m_nFwVersion, 5);
    EXPECT_EQ(dlg->m_nVendorVersion, 123);
}

TEST_F(Connection, Attempt_TriesOnlyTheFirstPortNamedStm) {
    const std::string missing = "/dev/orvel-missing-port";
    const std::string simPath = sim.SlavePath();
    struct Case {
        const char* what;
        std::vector<SerialPortInfo> ports;
        std::string progress;
        bool opensSimulator;
    };
    const Case cases[] = {
        {"a plain port before the controller",
         {{"/dev/ttyS0", "ttyS0"}, {simPath, kStmName}},
         Trying(simPath),
         true},
        {"a matching port that cannot be opened before the controller",
         {{missing, "STMicroelectronics STM32 Virtual ComPort (ttyACM9)"}, {simPath, kStmName}},
         Trying("orvel-missing-port"),
         false},
        {"no matching port",
         {{simPath, "stm32 virtual comport"}},
         texts::Text(texts::TextId::NoPortFound),
         false},
    };
    Open(FixturePorts());  // no ports yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ports_ = c.ports;
        textWhileSearching_.clear();
        EXPECT_EQ(dlg->TryConnect(), c.opensSimulator);
        EXPECT_EQ(dlg->m_bConnected, c.opensSimulator);
        EXPECT_EQ(dlg->m_pSerial->IsConnected(), c.opensSimulator);
        EXPECT_EQ(textWhileSearching_, texts::Text(texts::TextId::SearchingPort));
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel), c.progress);
        EXPECT_EQ(dlg->m_stLinkState->GetTextColor(), ui::kWhite);
        if (c.opensSimulator) {
            EXPECT_TRUE(WaitUntil([&] { return sim.PeerPresent(); }));
        } else {
            ASSERT_TRUE(sim.Sync());
            EXPECT_FALSE(sim.PeerPresent());
        }

        // The button closes an open link, or makes a failing attempt of its own; either way the
        // window ends disconnected and asks for the controller type.
        Click(CAssistantDlg::kConnectButton);
        ExpectDisconnectedState();
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
                  texts::Text(texts::TextId::ControllerTypeCaption));
        EXPECT_TRUE(WaitUntil([&] { return !sim.PeerPresent(); }));
    }
    // Attempts alone send nothing; the burst belongs to a connection made by the button.
    ASSERT_TRUE(sim.Sync());
    EXPECT_EQ(sim.Recorder().Total(), 0u);
}

TEST_F(Connection, Unplug_ShowsTheLinkLostAndClosesThePort_ThenConnectWorksAfterReplug) {
    Open(SimulatorPort());
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    ASSERT_TRUE(sim.Unplug());
    EXPECT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
    ExpectDisconnectedState();
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Text(texts::TextId::ControllerTypeCaption));

    std::string error;
    ASSERT_TRUE(sim.Replug(&error)) << error;
    Click(CAssistantDlg::kConnectButton);
    ExpectConnectedState();
    ASSERT_TRUE(WaitForRecorded(2 * kBurstFrames));
    EXPECT_EQ(Sent(kBurstFrames), ConnectionBurst());
    EXPECT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));
}

TEST_F(Connection, CloseLeftByALostLink_SparesAConnectionMadeBeforeItRuns) {
    Open(SimulatorPort());
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    Click(CAssistantDlg::kConnectButton);
    ASSERT_FALSE(dlg->m_pSerial->IsConnected());
    // A loss reported in the last pass of a closing loop leaves its close queued behind it; the
    // user's next connection is made before the close runs.
    dlg->SendMessage(WM_FC_LINK_LOST);
    Click(CAssistantDlg::kConnectButton);
    ExpectConnectedState();
    gui_test::DispatchPending();
    ExpectConnectedState();
    ASSERT_TRUE(WaitForRecorded(2 * kBurstFrames));
    EXPECT_EQ(Sent(kBurstFrames), ConnectionBurst());
}

TEST_F(Connection, NotificationFromTheReader_IsHandledWhileAMessageBoxIsOpen) {
    Open(SimulatorPort());
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    ASSERT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));

    const std::string changed = texts::Format(texts::TextId::FirmwareVersion, 1.23, 5);
    gui_test::ScriptedMessageBoxes boxes;
    boxes.KeepOpen([&] {
        return dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel) == changed;
    });
    // The controller reports the change now; nothing dispatches until the box is open.
    ASSERT_TRUE(sim.SetParameter("FWVERSION", 5));
    ASSERT_NE(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel), changed);
    dlg->SendMessage(WM_REQ_RC_OFF_NOTICE);
    EXPECT_TRUE(boxes.conditionHeld);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{std::string("RC OFF")}));
}

TEST_F(Connection, ClosingWhileTheControllerStreams_EndsTheReaderAndClosesThePort) {
    enum class Close { Button, Enter, System, Destroy };
    struct Case {
        const char* what;
        Close how;
    };
    for (const Case c : {Case{"X", Close::Button}, Case{"Enter", Close::Enter},
                         Case{"system close", Close::System},
                         Case{"window destroyed", Close::Destroy}}) {
        SCOPED_TRACE(c.what);
        const std::uint64_t recorded = sim.Recorder().Total();
        const auto before = ProgramThreads();
        Open(SimulatorPort());
        // The reader and the thread that hands its frames to the window.
        const std::set<int> link = testing_support::NewThreads(before, ProgramThreads());
        ASSERT_EQ(link.size(), 2u);
        // Streams at the requested rates, and a flood on top, keep the link's notifications
        // waiting for the window while it closes.
        ASSERT_TRUE(WaitForRecorded(recorded + kBurstFrames));
        ASSERT_TRUE(WaitUntil([&] { return dlg->m_dBatteryVoltage > 0; }));
        sim.SendBurst(400);

        switch (c.how) {
            case Close::Button: Click(CAssistantDlg::kCloseButton); break;
            case Close::Enter: gui_test::PressEnter(*dlg); break;
            case Close::System: gui_test::RequestClose(*dlg); break;
            case Close::Destroy: dlg.reset(); break;
        }
        if (dlg) {
            EXPECT_FALSE(gui_test::IsOnScreen(*dlg));
            EXPECT_FALSE(dlg->m_pSerial->IsConnected());
        }
        for (const int id : link)
            EXPECT_TRUE(testing_support::WaitUntil([&] { return !testing_support::ThreadExists(id); }));
        EXPECT_TRUE(WaitUntil([&] { return !sim.PeerPresent(); }));
        dlg.reset();
    }
}

}  // namespace

namespace {

TEST_F(Connection, Start_ShowsTheWindowFirstAndPaintsEveryAttemptTextAsItIsSet) {
    dlg = std::make_unique<CAssistantDlg>(SimulatorPort());
    linkTexts_.Watch(*dlg->m_stLinkState);
    dlg->Create();
    EXPECT_TRUE(dlg->IsStartUpAttemptPending());
    ASSERT_TRUE(gui_test::ShowOnScreen(*dlg));
    ASSERT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
    ExpectConnectedState();
    ExpectOverviewShown();
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    EXPECT_EQ(Sent(), ConnectionBurst());
    // Painted while the window thread was busy with the attempt, each as it was set.
    EXPECT_EQ(linkTexts_.texts,
              (std::vector<std::string>{std::string(), Searching(), Trying(sim.SlavePath()),
                                        texts::Text(texts::TextId::Connected)}));
}

// A controller that stops reading is a terminal whose output is held: POSIX only.
#ifndef _WIN32
TEST_F(Connection, ControllerStopsReading_TheWindowIsFreeWithinTheWriteLimit_ThenConnectWorks) {
    for (const bool atStartUp : {true, false}) {
        SCOPED_TRACE(atStartUp ? "at start-up" : "by Connect");
        const std::uint64_t recorded = sim.Recorder().Total();
        const auto threads = ProgramThreads();
        StoppedOutput device(sim.SlavePath());
        ASSERT_TRUE(device.Stopped());

        std::chrono::steady_clock::time_point attempt;
        if (atStartUp) {
            attempt = std::chrono::steady_clock::now();
            Open(SimulatorPort());
        } else {
            ports_.clear();
            Open(FixturePorts());
            ports_ = {{sim.SlavePath(), kStmName}};
            attempt = std::chrono::steady_clock::now();
            Click(CAssistantDlg::kConnectButton);
        }
        // One frame's write limit, not one per frame of the burst.
        EXPECT_LT(std::chrono::steady_clock::now() - attempt,
                  std::chrono::milliseconds(CSerialEx2::kWriteTimeoutMs + 1500));
        EXPECT_TRUE(gui_test::IsOnScreen(*dlg));
        EXPECT_TRUE(dlg->IsExposed());
        // The lost-link presentation, the port closed once the window was free, no reader.
        EXPECT_TRUE(WaitUntil([&] { return !dlg->m_pSerial->IsConnected(); }));
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel), Stalled());
        EXPECT_EQ(dlg->m_stLinkState->GetTextColor(), ui::Color(255, 99, 71));
        EXPECT_EQ(Image(CAssistantDlg::kLinkLamp), 157u);
        EXPECT_EQ(Image(CAssistantDlg::kConnectButton), 142u);
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
                  texts::Text(texts::TextId::ControllerTypeCaption));
        EXPECT_TRUE(testing_support::WaitUntil([&] { return ProgramThreads() == threads; }));
        ASSERT_TRUE(sim.Sync());
        EXPECT_EQ(sim.Recorder().Total(), recorded);  // not even half a frame went out

        // The window takes clicks, and once the controller reads again Connect works.
        Click(CAssistantDlg::kBasicsButton);
        EXPECT_TRUE(dlg->m_pBasicsDlg->IsWindowVisible());
        device.Resume();
        Click(CAssistantDlg::kConnectButton);
        ExpectConnectedState();
        ASSERT_TRUE(WaitForRecorded(recorded + kBurstFrames));
        EXPECT_EQ(Sent(recorded), ConnectionBurst());
        EXPECT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));
        Click(CAssistantDlg::kConnectButton);
        ExpectDisconnectedState();
    }
}
#endif

// The controller's side of a terminal held with its output stopped: POSIX only.
#ifndef _WIN32
TEST_F(Connection, ControllerStopsReadingWhileItStreams_ConnectRightAfterTheCutOpensANewLink) {
    // The controller's side of the port, opened before the window holds it exclusively.
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd != -1) ::close(fd);
        }
    } const controllerSide{
        ::open(sim.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
    const int device = controllerSide.fd;
    ASSERT_NE(device, -1);
    Open(SimulatorPort());
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    ASSERT_TRUE(WaitUntil([&] { return dlg->m_dBatteryVoltage > 0; }));  // the streams run

    // The firmware stops reading but goes on streaming: the write gives up, and meanwhile the
    // reader has a frame waiting for the window thread.
    ASSERT_EQ(::tcflow(device, TCOOFF), 0);
    dlg->ReadParameter("RTL_ALT");
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel), Stalled());
    ASSERT_EQ(::tcflow(device, TCOON), 0);

    // Connect pressed before the window was free to close the cut link.
    const std::uint64_t recorded = sim.Recorder().Total();
    Click(CAssistantDlg::kConnectButton);
    ExpectConnectedState();
    ASSERT_TRUE(WaitForRecorded(recorded + kBurstFrames));
    EXPECT_EQ(Sent(recorded), ConnectionBurst());
}
#endif

// A port named by a symbolic link to the terminal: POSIX only.
#ifndef _WIN32
TEST_F(Connection, NamedPort_IsOpenedWhateverItsNameAtStartAndByConnect) {
    // As with "orvel-sim --link PATH" and "Orvel --port PATH": a link in a folder of the test's.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("orvel-port-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string link = (folder / "ttyORVEL0").string();
    std::filesystem::create_symlink(sim.SlavePath(), link);

    Open(gui_test::NoSerialPorts(), link);
    EXPECT_EQ(linkTexts_.texts, (std::vector<std::string>{std::string(), Searching(), Trying(link),
                                                          texts::Text(texts::TextId::Connected)}));
    ExpectConnectedState();
    ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    EXPECT_EQ(Sent(), ConnectionBurst());
    EXPECT_TRUE(WaitForVersionText(texts::Format(texts::TextId::FirmwareVersion, 1.23, 326)));
    EXPECT_TRUE(WaitUntil([&] { return dlg->m_dBatteryVoltage > 0; }));  // the streams run

    Click(CAssistantDlg::kConnectButton);
    ExpectDisconnectedState();
    Click(CAssistantDlg::kConnectButton);
    ExpectConnectedState();
    ASSERT_TRUE(WaitForRecorded(2 * kBurstFrames));
    EXPECT_EQ(Sent(kBurstFrames), ConnectionBurst());
    dlg.reset();
    std::filesystem::remove_all(folder);
}
#endif

TEST_F(Connection, NamedPortMissing_ShowsTheAttemptThenDisconnected_AndConnectTriesItAgain) {
    const std::string missing = "/dev/orvel-missing-port";
    const auto threads = ProgramThreads();
    Open(FixturePorts(), missing);
    const std::vector<std::string> attempt{Searching(), Trying(missing),
                                           texts::Text(texts::TextId::Disconnected)};
    EXPECT_TRUE(WaitUntil([&] { return linkTexts_.texts.back() == attempt.back(); }));
    EXPECT_EQ(linkTexts_.texts, (std::vector<std::string>{std::string(), attempt[0], attempt[1],
              attempt[2]}));
    ExpectDisconnectedState();
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel), std::string());

    linkTexts_.texts.clear();
    Click(CAssistantDlg::kConnectButton);
    EXPECT_TRUE(WaitUntil([&] { return linkTexts_.texts.back() == attempt.back(); }));
    EXPECT_EQ(linkTexts_.texts, attempt);
    ExpectDisconnectedState();
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Text(texts::TextId::ControllerTypeCaption));
    EXPECT_EQ(textWhileSearching_, std::string());  // the port list is never asked

    Click(CAssistantDlg::kCloseButton);
    EXPECT_FALSE(gui_test::IsOnScreen(*dlg));
    EXPECT_EQ(ProgramThreads(), threads);
    ExpectSimulatorUntouched();
}

}  // namespace
