// What the status bar says of the link: why an attempt failed and what to do, a controller that
// has stopped sending while its port stays open, and the readouts that stop standing for it.

#include <gtest/gtest.h>

#ifdef _WIN32
#include "Win32Api.h"
#include "WideText.h"
#else
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <chrono>
#include <thread>

#include "AccSetupDlg.h"
#include "BasicsDlg.h"
#include "ColorStaticST.h"
#include "LinkedWindow.h"
#include "OverviewDlg.h"
#include "PortNames.h"
#include "Texts.h"

namespace {

using gui_test::WaitUntil;

// Returns a copy of the problem label's text; an empty string means that no problem is shown.
const std::string kProblem(CAssistantDlg& dlg) {
    return std::string(dlg.GetDlgItemText(CAssistantDlg::kLinkProblemLabel));
}

// Opens a window on ports (or on namedPort) and lets its start-up attempt run.
std::unique_ptr<CAssistantDlg> Attempt(PortLister ports, std::string namedPort = {}) {
    auto dlg = std::make_unique<CAssistantDlg>(std::move(ports), std::move(namedPort));
    dlg->Create();
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. After a
    // timeout the caller still gets the window, and its own checks run.
    EXPECT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
    return dlg;
}

// The reasons as a terminal gives them (its mode, a lock on it, device paths): POSIX only; a
// pipe's on Windows follow.
#ifndef _WIN32
TEST(LinkState, AFailedAttemptSaysWhyAndWhatToDo) {
    // One controller serves all the blocks. Each block's window is destroyed at its closing brace,
    // and each obstacle is removed before the next attempt, so the blocks do not disturb one
    // another.
    SimulatedController sim;
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    const SerialPortInfo controller{sim.SlavePath(), gui_test::kControllerPortName};
    {
        SCOPED_TRACE("no controller's port");
        // The list is not empty, but its one port does not bear the controller's name, so the
        // attempt ends with no controller found.
        auto dlg = Attempt([] { return std::vector<SerialPortInfo>{{"/dev/ttyS0", "ttyS0"}}; });
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
                  texts::Text(texts::TextId::Disconnected));
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::NoController));
    }
    {
        SCOPED_TRACE("a named port that does not exist");
        // The lister offers nothing here; the path reaches the window only as its named port.
        auto dlg = Attempt(gui_test::NoSerialPorts(), "/dev/orvel-no-such-port");
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::PortMissing));
    }
    {
        SCOPED_TRACE("the port held by another program");
        // flock belongs to the open file description, not to the process, so this separate open
        // conflicts with the window's even inside one program. O_NOCTTY keeps the terminal from
        // becoming the test's controlling terminal.
        const int holder = ::open(sim.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        // LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test. The
        // lock lasts until holder is closed, after the attempt has run.
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        auto dlg = Attempt([&] { return std::vector<SerialPortInfo>{controller}; });
        ::close(holder);
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::PortBusy));
        EXPECT_EQ(dlg->Item<CColorStaticST>(CAssistantDlg::kLinkProblemLabel)->GetTextColor(),
                  ui::Color(255, 99, 71));
    }
    {
        SCOPED_TRACE("no permission");
        // The port's mode lets nobody in; root, whom modes do not stop, is nobody for the
        // attempt (its effective user only, so that it can be root again afterwards).
        ASSERT_EQ(::chmod(sim.SlavePath().c_str(), 0), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::seteuid(65534), 0);
        }
        auto dlg = Attempt([&] { return std::vector<SerialPortInfo>{controller}; });
        if (root) {
            // Root again before the mode is restored, since an ordinary user may not change the
            // mode of a file it does not own.
            ASSERT_EQ(::seteuid(0), 0);
        }
        // Gives the owner read and write access again, which the connecting block below needs.
        ASSERT_EQ(::chmod(sim.SlavePath().c_str(), 0620), 0);
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), std::string(PortPermissionHint()));
        // Without this, an empty hint would match an empty label and the check above would prove
        // nothing.
        EXPECT_FALSE(kProblem(*dlg).empty());
    }
    {
        SCOPED_TRACE("connected: nothing to say");
        // The same port now connects, which shows that the lock and the mode caused the refusals
        // above, not the controller.
        auto dlg = Attempt([&] { return std::vector<SerialPortInfo>{controller}; });
        EXPECT_TRUE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), std::string());
    }
}
#else
// The reasons as Windows gives them for a named pipe, the line of the simulated controller (a
// COM port's are the end-to-end test's, windows_window_test).
TEST(LinkState, AFailedAttemptOnAPipeSaysWhyAndWhatToDo) {
    // The blocks share this controller, and the last one depends on the holder before it having
    // closed its handle.
    SimulatedController sim;
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    const std::wstring pipe = wide_text::FromUtf8(sim.SlavePath());
    {
        SCOPED_TRACE("a named pipe that does not exist");
        auto dlg = Attempt(gui_test::NoSerialPorts(), "\\\\.\\pipe\\orvel-no-such-pipe");
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::PortMissing));
    }
    {
        SCOPED_TRACE("a pipe of messages, which would cut the stream at each write's end");
        // The process id keeps test runs at the same time from using the same pipe name.
        const std::wstring name =
            L"\\\\.\\pipe\\orvel-messages-" + std::to_wstring(GetCurrentProcessId());
        // The pipe exists and can be opened for reading and writing, so the attempt is refused for
        // its message type and not as a missing port. A single instance is enough for the one
        // attempt.
        HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE |
                                             PIPE_REJECT_REMOTE_CLIENTS,
                                         1, 4096, 4096, 0, nullptr);
        // CreateNamedPipeW reports failure with INVALID_HANDLE_VALUE, not with null.
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
        auto dlg = Attempt(gui_test::NoSerialPorts(), wide_text::ToUtf8(name));
        // Closed only after the attempt; earlier, the name would be gone and the port would count
        // as missing.
        CloseHandle(server);
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::NotSerialPort));
    }
    {
        SCOPED_TRACE("the controller's pipe held by another program");
        // Takes the client end of the controller's pipe, as another program would, and keeps it
        // until the attempt is over.
        HANDLE holder = CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        auto dlg = Attempt(gui_test::PortOf(sim));
        CloseHandle(holder);
        EXPECT_FALSE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::PortBusy));
        EXPECT_EQ(dlg->Item<CColorStaticST>(CAssistantDlg::kLinkProblemLabel)->GetTextColor(),
                  ui::Color(255, 99, 71));
    }
    {
        SCOPED_TRACE("connected once the other program has let go: nothing to say");
        // After the holder closes, the server needs a moment before it can take a new client. This
        // waits up to 5000 ms for a free instance, so that the attempt does not meet a busy pipe.
        ASSERT_TRUE(WaitNamedPipeW(pipe.c_str(), 5000)) << "the controller listens again";
        auto dlg = Attempt(gui_test::PortOf(sim));
        EXPECT_TRUE(dlg->m_bConnected);
        EXPECT_EQ(kProblem(*dlg), std::string());
    }
}
#endif

// Uses the base SetUp(), so each test starts with a connected window whose burst has been
// recorded. The tests make the controller silent simply by not calling Advance().
class SilentController : public gui_test::LinkedWindow {
protected:
    COverviewDlg* Overview() const { return dlg->m_pOverviewDlg; }
};

TEST_F(SilentController, IsShownAsNotAnswering_ThenConnectedAgainWithFreshValues) {
    // The recorder counts requests as they reach the controller; Settle() makes sure the window
    // has handled the answers too, so the altitude can be read.
    ASSERT_TRUE(Settle());
    EXPECT_NE(Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue), std::string("N/A"));
    // The controller's clock stands still: it sends nothing, its port stays open.
    std::this_thread::sleep_for(std::chrono::milliseconds(CAssistantDlg::kSilenceMs + 200));
    // Runs the watch's check directly, so the result does not depend on when the timer would next
    // fire.
    dlg->OnTimer(CAssistantDlg::kLinkWatchTimer);
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::NoResponse));
    EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::ControllerSilent));
    EXPECT_EQ(Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue),
              std::string("N/A")) << "no stale value looks live";
    // Silence and disconnection are separate states: the label changes, but m_bConnected stays
    // true, and the controller can be heard again without a new attempt.
    EXPECT_TRUE(dlg->m_bConnected) << "the port stays open";

    // It sends again: connected, and every mirrored parameter asked for afresh.
    const std::uint64_t from = Recorded();
    Advance(1100);
    // The new frames must have been handled before the watch runs, or it would still find silence.
    ASSERT_TRUE(Settle());
    dlg->OnTimer(CAssistantDlg::kLinkWatchTimer);
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::Connected));
    EXPECT_EQ(kProblem(*dlg), std::string());
    ASSERT_TRUE(WaitForRecorded(from + kBurstFrames));
    // The requests have been recorded by now, but the answers still have to travel back, so the
    // value is waited for and not read at once.
    EXPECT_TRUE(WaitUntil([&] {
        return Overview()->GetDlgItemText(COverviewDlg::kReturnAltitudeValue) != std::string("N/A");
    }));
}

TEST_F(SilentController, ARunningCalibrationEndsInterrupted) {
    ASSERT_TRUE(Settle());
    dlg->ShowBasicsPage();
    dlg->m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    CAccSetupDlg& accel = *dlg->m_pBasicsDlg->m_pAccDlg;
    accel.OnCommand(CAccSetupDlg::kSingleFaceButton);
    // Steps the page's timer by hand four times, which brings it to the point where the result
    // label is shown.
    for (int tick = 0; tick < 4; ++tick) accel.OnTimer(CAccSetupDlg::kSingleFaceTimer);
    ASSERT_TRUE(gui_test::Shown(accel, CAccSetupDlg::kResultLabel)) << "waits for the result";
    // The silence starts while the calibration is pending, so the watch has to end it as well as
    // change the link's state.
    std::this_thread::sleep_for(std::chrono::milliseconds(CAssistantDlg::kSilenceMs + 200));
    dlg->OnTimer(CAssistantDlg::kLinkWatchTimer);
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::NoResponse));
    // The page must not stay locked waiting for a result: the button that started the calibration
    // can be pressed again.
    EXPECT_TRUE(gui_test::Enabled(accel, CAccSetupDlg::kSingleFaceButton)) << "usable again";
    // Not answering, not disconnected: the port is still open.
    EXPECT_EQ(accel.GetDlgItemText(CAccSetupDlg::kResultLabel),
              texts::Text(texts::TextId::CalibrationInterruptedSilent));
}

TEST_F(SilentController, AnUnplugSaysSoAndMarksTheReadouts) {
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(sim->Unplug());
    // Neither a sleep nor a call of the watch is needed here: the loss of the device ends the
    // connection, and dispatching lets the window learn of it.
    ASSERT_TRUE(WaitUntil([&] { return !dlg->m_bConnected; }));
    EXPECT_EQ(kProblem(*dlg), texts::Text(texts::TextId::ControllerUnplugged));
    // The id is added to the message so that a failure tells which of the three readouts kept its
    // old value.
    for (const int id : {COverviewDlg::kRollValue, COverviewDlg::kReturnAltitudeValue,
                         COverviewDlg::kPressureValue})
        EXPECT_EQ(Overview()->GetDlgItemText(id), std::string("N/A")) << id;
}

}  // namespace
