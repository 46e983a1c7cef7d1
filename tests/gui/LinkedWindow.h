#pragma once
// A fixture for the pages that talk to the controller: the real main window connected through
// the real serial link to the simulated controller on a pseudo-terminal, the controller on a
// clock the test advances by hand, so that every calibration step comes when the test says.

#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AssistantDlg.h"
#include "ControllerWindow.h"
#include "GuiTestSupport.h"
#include "MavSerial.h"
#include "MessageCatalogue.h"
#include "SimulatedController.h"

namespace gui_test {

class LinkedWindow : public ::testing::Test {
protected:
    /// The 23 frames of the connection burst.
    static constexpr std::uint64_t kBurstFrames = 23;

    /// The controller's options before SetUp starts it: unpaced, on the test's clock, its
    /// sensors calibrated and its attitude still.
    LinkedWindow() {
        options.clock = &clock;
        options.link.lineRateBytesPerSecond = 0;
        options.accelCalibrated = true;
        options.compassCalibrated = true;
        options.vehicle.wobbleDeg = 0;
    }

    void SetUp() override { Connect(); }

    /// Starts the controller and opens the window on it; waits for the connection burst.
    void Connect() {
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        ASSERT_TRUE(OpenConnectedWindow(*sim, dlg));
        ASSERT_TRUE(WaitForRecorded(kBurstFrames));
    }

    void TearDown() override {
        dlg.reset();  // closes the port before the controller goes
        sim.reset();
    }

    /// Moves the controller's clock on by ms and lets it send everything due by then.
    void Advance(std::int64_t ms) {
        clock.AdvanceMs(ms);
        ASSERT_TRUE(sim->Sync());
    }

    /// Waits, dispatching, until the controller has recorded total frames in all.
    bool WaitForRecorded(std::uint64_t total) {
        const bool arrived = WaitUntil([&] { return sim->Recorder().Total() >= total; });
        return sim->Sync() && arrived;
    }

    /// The frames the controller received from number from on whose message is M.
    template <class M>
    std::vector<M> Received(std::uint64_t from) const {
        std::vector<M> out;
        for (const RecordedFrame& frame : sim->Recorder().Frames())
            if (frame.number >= from)
                if (const auto* message = std::get_if<M>(&frame.message)) out.push_back(*message);
        return out;
    }

    /// What the window sent from frame number from on, one line a frame, telemetry requests and
    /// heartbeats left out: "set NAME=VALUE/TYPE", "command C p2=.. p5=.. p6=..", "ack C/R",
    /// "stream S@R".
    std::vector<std::string> Sent(std::uint64_t from) const {
        std::vector<std::string> lines;
        for (const RecordedFrame& frame : sim->Recorder().Frames()) {
            if (frame.number < from) continue;
            if (const auto* set = std::get_if<simwire::ParamSet>(&frame.message)) {
                lines.push_back("set " + set->id + "=" + Number(set->value) + "/" +
                                std::to_string(set->type));
            } else if (const auto* command = std::get_if<simwire::CommandLong>(&frame.message)) {
                lines.push_back("command " + std::to_string(command->command) +
                                " p2=" + Number(command->param[1]) +
                                " p5=" + Number(command->param[4]) +
                                " p6=" + Number(command->param[5]));
            } else if (const auto* ack = std::get_if<simwire::CommandAck>(&frame.message)) {
                lines.push_back("ack " + std::to_string(ack->command) + "/" +
                                std::to_string(ack->result));
            } else if (const auto* stream = std::get_if<simwire::RequestDataStream>(&frame.message)) {
                lines.push_back("stream " + std::to_string(stream->streamId) + "@" +
                                std::to_string(stream->rateHz));
            }
        }
        return lines;
    }

    /// Waits until the window has handled everything the controller sent so far: the
    /// controller announces a new FWVERSION, which travels behind all of it.
    bool Settle() {
        const int marker = ++m_settleMarker;
        if (!sim->SetParameter("FWVERSION", static_cast<float>(marker)) || !sim->Sync()) return false;
        return WaitUntil([&] { return dlg->m_nFwVersion == marker; });
    }

    std::uint64_t Recorded() const { return sim->Recorder().Total(); }

    std::string Text(const ui::Dialog* page, int id) const {
        return std::string(page->GetDlgItemText(id));
    }

    static std::string Number(float value) { return ui::Format("%g", value); }

    ManualSimClock clock;
    SimOptions options;
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<CAssistantDlg> dlg;

private:
    int m_settleMarker = 1000;
};

/// MAV_PARAM_TYPE_INT32, the type of INS_CAL_TYPE and COMPASS_CAL_TYPE on the wire.
inline constexpr int kParamInt32 = 6;

}  // namespace gui_test
