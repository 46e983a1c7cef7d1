// Whether the controller is answering is judged from when its frames arrived, not from when the
// window thread got round to them: a window thread held for seconds just before the stick
// calibration's write (a slow box, a busy PC) still writes what the user recorded from a live
// controller, while a controller that has been silent for more than a second is still refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MavSerial.h"
#include "MessageBox.h"
#include "SimulatedControllerWindow.h"
#include "Texts.h"

namespace {

// The window's texts, taken as a case runs: in the language its run speaks.
std::string Succeeded() { return texts::Text(texts::TextId::RcCalibrated); }
std::string Refused() { return texts::Text(texts::TextId::RcNotAnswering); }

class BusyWindow : public gui_test::SimulatedControllerWindow {
protected:
    void SetUp() override {
        SimulatedControllerWindow::SetUp();
        if (HasFatalFailure()) return;
        dlg->ShowBasicsPage();
        ASSERT_TRUE(RcPage()->IsWindowVisible());
    }
    void TearDown() override { ui::SetMessageBoxPresenter(previous_); }

    /// Answers every box at once, except that the calibration's summary holds the window
    /// thread for holdMs without dispatching anything, as a box that is slow to go away does.
    void AnswerBoxes(int holdMs) {
        previous_ = ui::SetMessageBoxPresenter([this, holdMs](ui::Dialog*, const std::string& text) {
            texts_.push_back(text);
            if (text.starts_with(texts::Text(texts::TextId::RcSummaryHeader)))
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        });
    }
    std::vector<std::string> RcWrites(std::uint64_t from) const {
        std::vector<std::string> names;
        for (const gui_test::RecordedParamSet& set : ParamSets(from))
            if (set.name.rfind("RC", 0) == 0) names.push_back(set.name);
        return names;
    }

    std::vector<std::string> texts_;
    ui::MessageBoxPresenter previous_;
};

TEST_F(BusyWindow, StickCalibration_WindowHeldBeforeTheWrite_LiveControllerWritten_SilentOneRefused) {
    const struct {
        const char* what;
        bool silent;     // the controller stops sending before the user ends the calibration
        int holdMs;      // how long the summary box holds the window thread
        bool written;
    } cases[] = {
        {"live controller, window held 3 s", false, 3000, true},
        {"controller silent for 1.5 s, window free", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        texts_.clear();
        AnswerBoxes(c.holdMs);
        ClickCalibrate();
        ASSERT_TRUE(SwingSticks());
        if (c.silent) {
            sim.Faults().SetSilent(true);
            gui_test::Pause(CAssistantDlg::kFreshMs + 500);
        }
        ASSERT_TRUE(sim.Sync());
        const std::uint64_t from = sim.Recorder().Total();
        ClickCalibrate();
        ASSERT_FALSE(texts_.empty());
        ASSERT_TRUE(WaitForRecorded(from));
        if (c.written) {
            EXPECT_TRUE(texts_.back().starts_with(Succeeded())) << texts_.back();
            const std::vector<std::string> writes = RcWrites(from);
            for (const char* name : {"RC1_MIN", "RC1_MAX", "RC1_TRIM", "RC4_MIN", "RC4_MAX", "RC4_TRIM"})
                EXPECT_NE(std::find(writes.begin(), writes.end(), name), writes.end()) << name;
            EXPECT_EQ(sim.Parameter("RC1_MIN"), 1000.0f);
            EXPECT_EQ(sim.Parameter("RC4_MAX"), 2000.0f);
        } else {
            EXPECT_EQ(texts_.back(), Refused());
            EXPECT_TRUE(RcWrites(from).empty());
        }
        sim.Faults().SetSilent(false);
        ui::SetMessageBoxPresenter(previous_);
        ASSERT_TRUE(gui_test::WaitUntil([&] { return dlg->m_pSerial->LastFrameTime() >
                                                     std::chrono::steady_clock::now() -
                                                         std::chrono::milliseconds(200); }));
    }
}

}  // namespace
