// A second Orvel started on the controller a first one holds: it says that another Orvel window
// has it, and brings that window to the front; on another controller's port it connects as ever,
// and once the first lets go, Connect takes the controller.

#include <gtest/gtest.h>

#include <memory>

#include "ControllerWindow.h"
#include "GuiTestSupport.h"
#include "PortClaim.h"
#include "Texts.h"
#include "WindowTesting.h"

namespace {

using gui_test::WaitUntil;

// The window's texts, taken as a case runs: in the language its run speaks.
std::string HeldByOrvel() { return texts::Text(texts::TextId::HeldByOtherOrvel); }

std::string Problem(const CAssistantDlg& dlg) {
    return dlg.GetDlgItemText(CAssistantDlg::kLinkProblemLabel);
}

// A window on ports, shown as the program shows it, after its start-up attempt.
std::unique_ptr<CAssistantDlg> OpenOnScreen(PortLister ports) {
    auto dlg = std::make_unique<CAssistantDlg>(std::move(ports));
    dlg->Create();
    EXPECT_TRUE(gui_test::ShowOnScreen(*dlg));
    EXPECT_TRUE(gui_test::WaitForStartUpAttempt(*dlg));
    return dlg;
}

TEST(SecondOrvel, OnTheFirstsController_SaysSoAndBringsTheFirstForward_ElsewhereItConnects) {
    SimulatedController sim;
    SimulatedController other;
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    ASSERT_TRUE(other.Start(&error)) << error;
    auto first = OpenOnScreen(gui_test::PortOf(sim));
    ASSERT_TRUE(first->m_bConnected);
    // The frame parser's state is one per process, as the program runs one window, and every
    // attempt to open a port starts it afresh: the windows of this test's process must not
    // receive while another attempts. The first's controller falls silent, and stays so until
    // the first has let go of its port.
    sim.Faults().SetSilent(true);
    gui_test::Pause(300);

    auto second = OpenOnScreen(gui_test::PortOf(sim));
    EXPECT_FALSE(second->m_bConnected);
    EXPECT_EQ(Problem(*second), HeldByOrvel());
    EXPECT_TRUE(WaitUntil([&] { return gui_test::IsActive(*first); })) << "the first in front";

    // The user goes back to the second window and presses Connect there: the same again.
    second->BringToFront();
    ASSERT_TRUE(WaitUntil([&] { return gui_test::IsActive(*second); }));
    second->OnCommand(CAssistantDlg::kConnectButton);
    EXPECT_FALSE(second->m_bConnected);
    EXPECT_EQ(Problem(*second), HeldByOrvel());
    EXPECT_TRUE(WaitUntil([&] { return gui_test::IsActive(*first); }));
    EXPECT_TRUE(first->m_bConnected) << "the first keeps its link";

    {
        SCOPED_TRACE("an Orvel on another controller's port");
        auto third = OpenOnScreen(gui_test::PortOf(other));
        EXPECT_TRUE(third->m_bConnected);
        EXPECT_EQ(Problem(*third), "");
    }

    // The first disconnects: its mark goes with its port, and the second connects.
    first->OnCommand(CAssistantDlg::kConnectButton);
    ASSERT_FALSE(first->m_bConnected);
    EXPECT_FALSE(PortClaim::ShowHolder(sim.SlavePath()));
    sim.Faults().SetSilent(false);
    second->OnCommand(CAssistantDlg::kConnectButton);
    EXPECT_TRUE(second->m_bConnected);
    EXPECT_EQ(Problem(*second), "");
    EXPECT_TRUE(PortClaim::ShowHolder(sim.SlavePath())) << "now the second's";
}

// The names of the marks: nothing of a device's name that a system reads as a folder, a
// namespace or a pattern reaches them, and no two devices share one.
TEST(SecondOrvel, MarkNames_KeepLettersAndDigits_EscapeEverythingElse_HashTheLong) {
    struct Case {
        const char* device;
        const char* name;
    };
    const Case cases[] = {
        {"COM7", "COM7"},
        {"/dev/ttyACM0", "_2fdev_2fttyACM0"},
        {"\\\\.\\pipe\\orvel-sim-12", "_5c_5c_2e_5cpipe_5corvel_2dsim_2d12"},
        {"../../Global\\x", "_2e_2e_2f_2e_2e_2fGlobal_5cx"},
        {"a_2fb", "a_5f2fb"},  // not the name of "a/b"
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PortClaimName(c.device), c.name) << c.device;
    const std::string longDevice = "/dev/serial/by-id/usb-STMicroelectronics_STM32_Virtual_"
                                   "ComPort_in_FS_Mode_00000000001A-if00";
    const std::string hashed = PortClaimName(longDevice);
    EXPECT_EQ(hashed.size(), 17u);
    EXPECT_EQ(hashed.front(), '#');
    EXPECT_NE(hashed, PortClaimName(longDevice + "1"));
}

}  // namespace
