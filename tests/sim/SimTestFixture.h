#pragma once
// A simulated controller on a real pseudo-terminal with the assistant's parser and bridge on the
// other side.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MavLinkBridge.h"
#include "PtyPeer.h"
#include "SimulatedController.h"

class SimPty : public ::testing::Test {
protected:
    /// On a clock the test moves, unpaced, so that what a stretch of time produces is exact.
    void StartManual(SimOptions options = {}) {
        options.clock = &clock;
        options.link.lineRateBytesPerSecond = 0;
        Start(options);
    }

    /// On a clock the test moves, paced to 115200 baud: the line time is that clock's too.
    void StartManualPaced(SimOptions options = {}) {
        options.clock = &clock;
        Start(options);
    }

    void Start(SimOptions options = {}) {
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        Connect();
    }

    void Connect() {
        peer = std::make_unique<PtyPeer>(sim->SlavePath());
        ASSERT_TRUE(peer->IsOpen()) << peer->OpenError();
        ASSERT_TRUE(Eventually([&] { return sim->PeerPresent(); }));
    }

    void TearDown() override {
        peer.reset();
        if (sim) sim->Stop();
    }

    /// Writes the bridge's last packed frame and waits until the controller has recorded and
    /// handled it.
    void Send() {
        const std::uint64_t before = sim->Recorder().Total();
        ASSERT_TRUE(peer->Send(bridge));
        ASSERT_TRUE(sim->Recorder().WaitFor([](const RecordedFrame&) { return true; }, 10000,
                                            nullptr, before));
        ASSERT_TRUE(sim->Sync());
    }

    void SendBytes(const std::vector<std::uint8_t>& bytes) {
        const std::uint64_t before = sim->Recorder().Total();
        ASSERT_TRUE(peer->SendBytes(bytes));
        ASSERT_TRUE(sim->Recorder().WaitFor([](const RecordedFrame&) { return true; }, 10000,
                                            nullptr, before));
        ASSERT_TRUE(sim->Sync());
    }

    /// Moves the manual clock by ms in steps, the controller finishing a pass after each.
    void Advance(std::int64_t ms, std::int64_t stepMs = 10) {
        for (std::int64_t done = 0; done < ms; done += stepMs) {
            clock.AdvanceMs(std::min(stepMs, ms - done));
            ASSERT_TRUE(sim->Sync());
        }
    }

    /// Waits until the controller's transmit queue is empty and the peer has read every byte
    /// written (the queue drains as the peer reads; with pacing, only as far as the clock
    /// allows).
    void Drain() {
        ASSERT_TRUE(Eventually([&] {
            return sim->Sync() && sim->Counters().bytesPending == 0;
        })) << sim->Counters().bytesPending << " bytes still queued";
        const std::uint64_t written = sim->Counters().bytesSent;
        ASSERT_TRUE(peer->WaitForBytes(written))
            << "read " << peer->BytesReceived() << " of " << written;
    }

    ManualSimClock clock{1000000};
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<PtyPeer> peer;
    CMavLinkBridge bridge;
};
