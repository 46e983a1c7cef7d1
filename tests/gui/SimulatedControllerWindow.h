#pragma once
// The main window connected to the simulated flight controller on a pseudo-terminal, as a user
// has it after plugging the controller in: the connection burst sent and answered, the streams
// running. What the window sent is what the simulator recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ControllerWindow.h"
#include "GuiTestSupport.h"
#include "OverviewDlg.h"
#include "RCSetupDlg.h"
#include "SimulatedController.h"

namespace gui_test {

/// One PARAM_SET as the simulator received it.
struct RecordedParamSet {
    std::string name;
    float value;
    std::uint8_t type;  ///< MAV_PARAM_TYPE: 6 int32, 9 float
    bool operator==(const RecordedParamSet&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RecordedParamSet& set) {
    return out << set.name << "=" << set.value << " (type " << int(set.type) << ")";
}

class SimulatedControllerWindow : public ::testing::Test {
protected:
    static constexpr std::uint64_t kBurstFrames = 23;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
        ASSERT_TRUE(OpenConnectedWindow(sim, dlg));
        // The burst is answered (RTL_ALT is among the last) and the sticks stream.
        ASSERT_TRUE(WaitUntil([&] { return sim.Recorder().Total() >= kBurstFrames; }));
        ASSERT_TRUE(WaitUntil([&] { return dlg->m_nRtlAltMetres != 0; }));
    }

    COverviewDlg* Overview() const { return dlg->m_pOverviewDlg; }
    CRCSetupDlg* RcPage() const { return dlg->m_pBasicsDlg->m_pRcDlg; }

    /// Sets channel (1..8) on the transmitter and waits until the window shows it.
    bool MoveStick(int channel, std::uint16_t us) {
        return sim.SetChannel(channel, us) && WaitForShown(channel, us);
    }
    /// Waits until the value field of channel shows us: on the RC setup page while it is
    /// visible, else on the Overview (channels 1 to 4). The handler that set it has returned.
    bool WaitForShown(int channel, std::uint16_t us) {
        // Value fields of channels 1..8 on the RC setup page; channel 6 has none.
        static constexpr int kValueFields[] = {
            CRCSetupDlg::kRollValue, CRCSetupDlg::kPitchValue, CRCSetupDlg::kThrottleValue, CRCSetupDlg::kYawValue,
            CRCSetupDlg::kModeValue, 0, CRCSetupDlg::kReturnSwitchValue, CRCSetupDlg::kFeelValue};
        static_assert(CRCSetupDlg::kRollValue == COverviewDlg::kRollValue && CRCSetupDlg::kYawValue == COverviewDlg::kYawValue);
        const ui::Dialog* page = RcPage()->IsWindowVisible() ? static_cast<ui::Dialog*>(RcPage())
                                                             : Overview();
        const int field = kValueFields[channel - 1];
        if (field == 0) return false;
        return WaitUntil([&] { return page->GetDlgItemText(field) == std::to_string(us); });
    }

    /// Takes the four sticks to both ends and back to the centre, each step shown by the window.
    bool SwingSticks() {
        for (const std::uint16_t us : {1000, 2000, 1500}) {
            for (int channel = 1; channel <= 4; ++channel) sim.SetChannel(channel, us);
            for (int channel = 1; channel <= 4; ++channel)
                if (!WaitForShown(channel, us)) return false;
        }
        return true;
    }
    /// The RC setup page's calibration button: starts the stick calibration, or ends it.
    void ClickCalibrate() { RcPage()->Item<ui::Control>(CRCSetupDlg::kCalibrationButton)->Click(); }

    /// The PARAM_SETs the simulator recorded from frame number from on.
    std::vector<RecordedParamSet> ParamSets(std::uint64_t from = 0) const {
        std::vector<RecordedParamSet> sets;
        for (const RecordedFrame& frame : sim.Recorder().Frames()) {
            if (frame.number < from) continue;
            if (const auto* set = std::get_if<simwire::ParamSet>(&frame.message))
                sets.push_back({set->id, set->value, set->type});
        }
        return sets;
    }

    /// Waits until the simulator has recorded total frames and has read everything written.
    bool WaitForRecorded(std::uint64_t total) {
        const bool arrived = WaitUntil([&] { return sim.Recorder().Total() >= total; });
        return sim.Sync() && arrived;
    }

    SimulatedController sim;
    std::unique_ptr<CAssistantDlg> dlg;  // after the simulator: closes its port first

};

}  // namespace gui_test
