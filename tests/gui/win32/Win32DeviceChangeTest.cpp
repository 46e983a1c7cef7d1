// Windows reports a COM port's arrival to the main window (WM_DEVICECHANGE), which looks for the
// controller's port at once rather than at the watch's next tick. Wine sends no such report for
// its ports: the report is sent here as Windows sends it, to the real window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "GuiTestSupport.h"
#include "SimulatedController.h"
#include "Texts.h"
#include "Win32Api.h"
#include "Win32Window.h"
#include "WindowTesting.h"

#include <dbt.h>  // after windows.h (Win32Api.h)

namespace {

TEST(DeviceChange, APortArrivalReported_ConnectsTheControllerAtOnce) {
    SimulatedController sim;
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    bool plugged = false;
    CAssistantDlg dlg([&] {
        std::vector<SerialPortInfo> ports;
        if (plugged) ports.push_back({sim.SlavePath(), "STM32 Virtual ComPort (COM5)"});
        return ports;
    });
    dlg.Create();
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    ASSERT_TRUE(gui_test::WaitForStartUpAttempt(dlg));
    ASSERT_FALSE(dlg.m_bConnected);
    // Only the report can make the look now.
    ASSERT_TRUE(dlg.KillTimer(CAssistantDlg::kPortWatchTimer));
    plugged = true;

    DEV_BROADCAST_PORT_W port{};
    port.dbcp_size = sizeof port;
    port.dbcp_devicetype = DBT_DEVTYP_PORT;
    lstrcpyW(port.dbcp_name, L"COM5");
    // An arrival of another kind of message is no port's.
    SendMessageW(dlg.Native().Handle(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    EXPECT_FALSE(dlg.m_bConnected);
    SendMessageW(dlg.Native().Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                 reinterpret_cast<LPARAM>(&port));
    EXPECT_TRUE(dlg.m_bConnected);
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              std::string(texts::Text(texts::TextId::Connected)));
    EXPECT_TRUE(gui_test::WaitUntil([&] { return sim.Recorder().Total() >= 23; }));
}

}  // namespace
