#pragma once
// The main window opened on the simulated flight controller as a user has it after plugging the
// controller in: the simulator's pseudo-terminal is the one serial device of the machine, under
// the name the real controller's USB port has, and the window finds and opens it at start-up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AssistantDlg.h"
#include "GuiTestSupport.h"
#include "PortDiscovery.h"
#include "SimulatedController.h"

namespace gui_test {

/// The display name of the real controller's port on Linux, which the window's search picks.
inline constexpr const char* kControllerPortName =
    "STMicroelectronics STM32 Virtual ComPort (ttyACM0)";

/// A machine whose one serial device is sim's terminal under the controller's port name. sim
/// must outlive the lister.
inline PortLister PortOf(const SimulatedController& sim) {
    return [&sim] { return std::vector<SerialPortInfo>{{sim.SlavePath(), kControllerPortName}}; };
}

/// Creates dlg on sim's port, shows it and waits until it is on screen and its start-up attempt
/// has opened the port. The connection burst may still be on its way.
inline ::testing::AssertionResult OpenConnectedWindow(const SimulatedController& sim,
                                                      std::unique_ptr<CAssistantDlg>& dlg) {
    dlg = std::make_unique<CAssistantDlg>(PortOf(sim));
    dlg->Create();
    // The tests move the simulated controller's clock by hand, so it is silent between their
    // steps: the watch for a silent controller is stepped by the tests of it alone.
    dlg->KillTimer(CAssistantDlg::kLinkWatchTimer);
    if (::testing::AssertionResult shown = ShowOnScreen(*dlg); !shown) return shown;
    if (!WaitForStartUpAttempt(*dlg))
        return ::testing::AssertionFailure() << "the start-up attempt never ran";
    if (!dlg->m_bConnected)
        return ::testing::AssertionFailure() << "the window did not connect to the simulator";
    return ::testing::AssertionSuccess();
}

}  // namespace gui_test
