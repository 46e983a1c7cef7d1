#pragma once
// The main window connected to the simulated flight controller on a pseudo-terminal through the
// real serial link, for the settings pages: what a write sent is what the simulator recorded,
// and the controller's answers reach the pages as they do from the hardware.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ButtonST.h"
#include "ControllerWindow.h"
#include "GuiTestSupport.h"
#include "RtnDlg.h"
#include "SimulatedController.h"
#include "Texts.h"

namespace settings_test {

/// One parameter frame the assistant sent: "SET NAME" with the value and MAV_PARAM_TYPE, or
/// "READ NAME".
struct SentFrame {
    std::string what;
    float value = 0;
    std::uint8_t type = 0;
};

constexpr std::uint8_t kInt32 = 6;   ///< MAV_PARAM_TYPE_INT32
constexpr std::uint8_t kReal32 = 9;  ///< MAV_PARAM_TYPE_REAL32

class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimOptions options;
        options.link.lineRateBytesPerSecond = 0;  // unpaced: the tests wait for answers only
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
    }

    /// Creates and shows the window, which connects to the simulator, and waits until the
    /// answers to the connection burst have arrived (the last one, SERIAL2_PROTOCOL, marks a
    /// protocol button of the return-home page).
    void Open() {
        ASSERT_TRUE(gui_test::OpenConnectedWindow(*sim, dlg));
        ASSERT_TRUE(gui_test::WaitUntil([&] { return sim->Recorder().Total() >= 23; }));
        ASSERT_TRUE(sim->Sync());
        const std::int32_t protocol = static_cast<std::int32_t>(*sim->Parameter("SERIAL2_PROTOCOL"));
        const int marked =
            protocol == 2 ? CRtnDlg::kTransmitterProtocolButton : CRtnDlg::kMavlinkProtocolButton;
        ASSERT_TRUE(gui_test::WaitUntil([&] { return IsMarked(Rtn(), marked); }));
    }

    /// Every box a write opens is answered at once; the texts are kept.
    gui_test::ScriptedMessageBoxes writeBoxes;

    CBasicsDlg& Basics() { return *dlg->m_pBasicsDlg; }
    CAdvDlg& Advanced() { return *dlg->m_pAdvDlg; }
    CRtnDlg& Rtn() { return *Advanced().m_pRtnDlg; }

    /// Shows a task page through its menu, the way the main window's navigation does.
    void ShowBasicsTab(int tab) {
        dlg->ShowBasicsPage();
        Basics().SelectTab(tab);
    }
    void ShowAdvancedTab(int tab) {
        dlg->ShowAdvancedPage();
        Advanced().SelectTab(tab);
    }

    /// Presses "DownLoad" and returns the parameter frames it sent, once the simulator has read
    /// them and answered.
    std::vector<SentFrame> DownLoad() { return Sending([&] { dlg->OnCommand(CAssistantDlg::kWriteButton); }); }

    /// Runs act on the window thread and returns the parameter frames it sent, once the
    /// simulator has read them and sent its answers.
    template <class Act>
    std::vector<SentFrame> Sending(Act act) {
        const std::uint64_t mark = sim->Recorder().Total();
        act();
        // Everything a handler sends is on the port before it returns.
        EXPECT_TRUE(sim->Sync());
        EXPECT_TRUE(sim->Sync());
        return SentSince(mark);
    }

    std::vector<SentFrame> SentSince(std::uint64_t mark) const {
        std::vector<SentFrame> frames;
        for (const RecordedFrame& f : sim->Recorder().Frames()) {
            if (f.number < mark) continue;
            if (const auto* set = std::get_if<simwire::ParamSet>(&f.message))
                frames.push_back({"SET " + set->id, set->value, set->type});
            else if (const auto* read = std::get_if<simwire::ParamRequestRead>(&f.message))
                frames.push_back({"READ " + read->id});
            else
                frames.push_back({"message " + std::to_string(f.frame.msgid)});
        }
        return frames;
    }

    static std::vector<std::string> Names(const std::vector<SentFrame>& frames) {
        std::vector<std::string> names;
        for (const SentFrame& f : frames) names.push_back(f.what);
        return names;
    }

    /// Waits (dispatching) until control id of page shows text; true when it did.
    static bool WaitForText(const ui::Dialog& page, int id, const std::string& text) {
        return gui_test::WaitUntil([&] { return page.GetDlgItemText(id) == text; });
    }

    /// Announces a parameter from the controller's side and waits until the window has handled
    /// the report (a settled pass of the simulator, then the events that carry it).
    void Report(const char* name, float value) {
        ASSERT_TRUE(sim->SetParameter(name, value));
        Settle();
    }
    void ReportRaw(const char* name, float value) {
        ASSERT_TRUE(sim->AnnounceParameterValue(name, value));
        Settle();
    }
    /// Waits until everything the simulator has sent by now has reached the window's handlers:
    /// the notifications run in order, so once a following KAVOVERSION report shows in the
    /// status bar, every earlier one has run.
    void Settle() {
        const int marker = ++settleMarker_;
        ASSERT_TRUE(sim->SetParameter("KAVOVERSION", static_cast<float>(marker)));
        // The status bar's text up to the firmware's number, in the language of the run.
        std::string version = texts::Format(texts::TextId::FirmwareVersion, marker * 0.01, 0);
        version.erase(version.rfind(' ') + 1);
        ASSERT_TRUE(gui_test::WaitUntil([&] {
            return dlg->GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel).starts_with(version);
        }));
    }

    /// Whether colour button id of page shows the selected colours.
    static bool IsMarked(const ui::Dialog& page, int id) {
        const auto* button = page.Item<CButtonST>(id);
        return button != nullptr && button->RestBackground() == ui::kBlack &&
               button->RestText() == ui::kWhite;
    }
    static bool IsUnmarked(const ui::Dialog& page, int id) {
        const auto* button = page.Item<CButtonST>(id);
        return button != nullptr && button->RestBackground() == ui::kPowderBlue &&
               button->RestText() == ui::kBlack && button->ActiveBackground() == ui::kBlack &&
               button->ActiveText() == ui::kWhite;
    }

    int settleMarker_ = 1000;
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<CAssistantDlg> dlg;  // declared after the simulator: closes its port first
};

}  // namespace settings_test
