// The named failure modes, the recording of what the assistant sent, and orvel-sim, through real
// pseudo-terminals.

#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "FrameBuilder.h"
#include "SimTestFixture.h"

extern char** environ;

namespace {

using testing_support::BuildFrame;
using testing_support::Payload;

// The parameters of the assistant's connection burst, in its order.
const char* const kBurstNames[] = {"FWVERSION",      "FRAME",           "SHAPE",
                                   "KAVOVERSION",    "RC_TYPE",         "RATE_RLL_D",
                                   "RATE_PIT_D",     "RATE_YAW_P",      "FS_BATT_VOLTAGE",
                                   "FS_BATT_WARNING", "FS_BATT_ENABLE", "BATT_VOLT_MULT",
                                   "MOT_SPIN_ARMED", "RTL_ALT",         "SERIAL2_PROTOCOL"};

TEST_F(SimPty, Fault_NoiseBetweenFramesIsSkippedAndEveryAnswerArrives) {
    StartManual();  // nothing but the answers is sent while the clock stands still
    const std::uint64_t before = sim->Counters().framesSent;
    sim->Faults().SetNoiseBetweenFrames(7, 1);
    for (const char* name : kBurstNames) {
        bridge.RequestParameter(1, name);
        Send();
    }
    ASSERT_TRUE(peer->WaitForCount(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE), std::size(kBurstNames)));
    const SimCounters c = sim->Counters();
    EXPECT_EQ(c.framesSent - before, std::size(kBurstNames));
    EXPECT_EQ(c.noiseBytesQueued, 7 * std::size(kBurstNames));
    Drain();
    EXPECT_EQ(peer->BytesReceived(), sim->Counters().bytesSent);
    EXPECT_EQ(peer->ChecksumErrors(), 0u);
    for (const char* name : kBurstNames) EXPECT_EQ(peer->Matching(peer::ParamValueOf(name)).size(), 1u);
}

TEST_F(SimPty, Fault_CorruptedChecksumsLoseExactlyThoseFrames) {
    StartManual();
    sim->Faults().SetCorruptChecksums(3);
    bridge.EnableRCChannelDataTransmission(20);
    Send();
    Advance(2000, 50);
    Drain();
    const SimCounters c = sim->Counters();
    EXPECT_EQ(c.checksumsCorrupted, c.framesSent / 3);
    EXPECT_EQ(peer->ChecksumErrors(), c.checksumsCorrupted);
    EXPECT_EQ(peer->Count(), c.framesSent - c.checksumsCorrupted);
}

TEST_F(SimPty, Fault_LostFramesNeverArrive_AndASilentControllerSendsNothing) {
    StartManual();
    const std::uint64_t sentBefore = sim->Counters().framesSent;
    sim->Faults().SetDropEveryNthFrame(4);
    bridge.EnableRCChannelDataTransmission(20);
    Send();
    Advance(2000, 50);
    Drain();
    SimCounters c = sim->Counters();
    EXPECT_GT(c.framesDropped, 0u);
    EXPECT_EQ(c.framesDropped, (c.framesSent - sentBefore + c.framesDropped) / 4);
    EXPECT_EQ(peer->Count(), c.framesSent);
    EXPECT_EQ(peer->ChecksumErrors(), 0u);

    sim->Faults().SetSilent(true);
    const std::size_t heard = peer->Count();
    Advance(2000, 50);
    Drain();
    EXPECT_EQ(peer->Count(), heard);
    EXPECT_GT(sim->Counters().framesWithheld, 0u);
}

TEST_F(SimPty, Fault_WithheldAcknowledgements_TheSelfTestStillRunsAndReports) {
    StartManual();
    sim->Faults().SetWithholdAcknowledgements(true);
    sim->Faults().SetPreArmFault(PreArmCheck::BaroNotHealthy, true);
    bridge.DoPreCalibration(2);
    Send();
    Advance(3000, 50);
    Drain();
    EXPECT_TRUE(peer->Matching(peer::Id(MAVLINK_MSG_ID_COMMAND_ACK)).empty());
    EXPECT_EQ(sim->Counters().acksWithheld, 1u);
    EXPECT_FALSE(peer->Matching(peer::Id(MAVLINK_MSG_ID_STATUSTEXT)).empty());
}

TEST_F(SimPty, Fault_DroppedAnswersNeverArriveAndTheNextOnesDo) {
    Start();
    sim->Faults().DropNextAnswers(2);
    for (const char* name : {"FRAME", "SHAPE", "RTL_ALT"}) {
        bridge.RequestParameter(1, name);
        Send();
    }
    ASSERT_TRUE(peer->WaitFor(peer::ParamValueOf("RTL_ALT")));
    EXPECT_TRUE(peer->Matching(peer::ParamValueOf("FRAME")).empty());
    EXPECT_TRUE(peer->Matching(peer::ParamValueOf("SHAPE")).empty());
    EXPECT_EQ(sim->Counters().answersDropped, 2u);
    EXPECT_EQ(sim->Recorder().Matching(simmatch::ParamReadOf("FRAME")).size(), 1u) << "it was asked";
}

TEST_F(SimPty, Link_PacesOutputToTheLineRate) {
    StartManualPaced();
    Advance(100);  // the boot heartbeat leaves, 50 ms of line time are saved up
    Drain();
    const std::uint64_t start = sim->Counters().bytesSent;
    SendBytes(BuildFrame({MAVLINK_MSG_ID_PARAM_REQUEST_LIST,
                          Payload(2).Put<std::uint8_t>(0, 1).Put<std::uint8_t>(1, 1), 0, 255, 0}));
    const std::size_t answerBytes = sim->ParameterTable().size() * (MAVLINK_MSG_LEN_PARAM_VALUE + 8);
    // 11520 bytes per second: 576 bytes at once, 576 more per 50 ms of the clock.
    EXPECT_LE(sim->Counters().bytesSent - start, 576u);
    Advance(50);
    EXPECT_LE(sim->Counters().bytesSent - start, 576u + 576u + 1u);
    EXPECT_LT(sim->Counters().bytesSent - start, answerBytes);
    Advance(450);
    EXPECT_EQ(sim->Counters().bytesSent - start, answerBytes);
    ASSERT_TRUE(peer->WaitForCount(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE), sim->ParameterTable().size()));
}

TEST_F(SimPty, Fault_BurstFarAboveTheLineRateArrivesWhole) {
    StartManualPaced();
    Advance(100);
    Drain();
    const std::size_t from = peer->Count();
    const std::uint64_t start = sim->Counters().bytesSent;
    sim->SendBurst(2000);  // about 60 kB, five seconds of line time, while the clock stands still
    Drain();
    EXPECT_EQ(sim->Counters().burstFramesSent, 2000u);
    EXPECT_GT(sim->Counters().bytesSent - start, 50000u);
    EXPECT_EQ(peer->Count() - from, 2000u);
    EXPECT_EQ(peer->ChecksumErrors(), 0u);
    EXPECT_EQ(sim->Counters().framesDroppedQueueFull, 0u);
}

TEST_F(SimPty, Fault_UnplugHangsUpThePortAndReplugBootsOnANewOne) {
    StartManual();
    ASSERT_TRUE(bridge.SetParameter(1, "RTL_ALT", CVariant(2500)));
    Send();
    bridge.EnableRCChannelDataTransmission(10);
    Send();

    ASSERT_TRUE(sim->Unplug());
    EXPECT_TRUE(peer->WaitForHangUp());
    EXPECT_FALSE(sim->Plugged());
    EXPECT_TRUE(sim->SlavePath().empty());
    EXPECT_FALSE(sim->Unplug());
    peer.reset();

    std::string error;
    ASSERT_TRUE(sim->Replug(&error)) << error;
    EXPECT_FALSE(sim->Replug(&error));
    Connect();
    Advance(1000, 50);  // the next heartbeat after the boot
    const auto beat = peer->WaitFor(peer::Id(MAVLINK_MSG_ID_HEARTBEAT));
    ASSERT_TRUE(beat);
    EXPECT_EQ(sim->StreamRateHz(3), 0) << "a boot stops the streams";
    bridge.RequestParameter(1, "RTL_ALT");
    Send();
    const auto answer = peer->WaitFor(peer::ParamValueOf("RTL_ALT"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(mavwire::Get<float>(answer->payload(), 0), 2500) << "parameters survive";
    const SimCounters c = sim->Counters();
    EXPECT_EQ(c.unplugs, 1u);
    EXPECT_EQ(c.replugs, 1u);
}

TEST_F(SimPty, Fault_NothingIsQueuedForAPortNobodyHasOpen) {
    StartManual();
    bridge.EnableRCChannelDataTransmission(10);
    Send();
    peer.reset();
    ASSERT_TRUE(Eventually([&] { return !sim->PeerPresent(); }));
    const std::uint64_t heard = sim->Counters().framesSent;
    Advance(2000, 50);
    const SimCounters c = sim->Counters();
    EXPECT_EQ(c.framesSent, heard);
    EXPECT_GE(c.framesUnheard, 20u);
    Connect();
    Advance(200, 50);
    EXPECT_TRUE(peer->WaitFor(peer::Id(MAVLINK_MSG_ID_RC_CHANNELS_RAW)));
    EXPECT_EQ(peer->ChecksumErrors(), 0u) << "no stale half frame";
}

TEST_F(SimPty, Recorder_KeepsEveryFrameInOrderWithItsTimeAndDecoding) {
    Start();
    for (const char* name : kBurstNames) {
        bridge.RequestParameter(1, name);
        ASSERT_TRUE(peer->Send(bridge));
    }
    bridge.EnableExtendedSystemStatusTransmission(1);
    ASSERT_TRUE(peer->Send(bridge));
    bridge.EnableRCChannelDataTransmission(10);
    ASSERT_TRUE(peer->Send(bridge));
    ASSERT_TRUE(bridge.SetParameter(1, "RTL_ALT", CVariant(1800.0f)));
    ASSERT_TRUE(peer->Send(bridge));
    // A PARAM_SET cut short, and a frame with a wrong checksum: the first is recorded but not
    // acted on, the second not recorded at all.
    ASSERT_TRUE(peer->SendBytes(BuildFrame({MAVLINK_MSG_ID_PARAM_SET, Payload(10), 0, 255, 0})));
    auto bad = BuildFrame({MAVLINK_MSG_ID_PARAM_SET, Payload(23), 0, 255, 0});
    bad.back() ^= 0x01;
    ASSERT_TRUE(peer->SendBytes(bad));
    bridge.DoPreCalibration(2);
    ASSERT_TRUE(peer->Send(bridge));

    ASSERT_TRUE(sim->Recorder().WaitFor(simmatch::CommandLongOf(241), 5000));
    const auto frames = sim->Recorder().Frames();
    ASSERT_EQ(frames.size(), std::size(kBurstNames) + 5);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].number, i);
        if (i > 0) {
            EXPECT_GE(frames[i].timeUs, frames[i - 1].timeUs);
        }
    }
    for (std::size_t i = 0; i < std::size(kBurstNames); ++i) {
        const auto* read = std::get_if<simwire::ParamRequestRead>(&frames[i].message);
        ASSERT_NE(read, nullptr) << i;
        EXPECT_EQ(read->id, kBurstNames[i]);
        EXPECT_EQ(read->index, -1);
        EXPECT_EQ(read->targetSystem, 1);
        EXPECT_EQ(read->targetComponent, 1);
    }
    std::size_t i = std::size(kBurstNames);
    const auto* status = std::get_if<simwire::RequestDataStream>(&frames[i++].message);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->streamId, 2);
    EXPECT_EQ(status->rateHz, 1);
    EXPECT_EQ(status->startStop, 1);
    const auto* rc = std::get_if<simwire::RequestDataStream>(&frames[i++].message);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->streamId, 3);
    EXPECT_EQ(rc->rateHz, 10);
    const auto* set = std::get_if<simwire::ParamSet>(&frames[i++].message);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->id, "RTL_ALT");
    EXPECT_EQ(set->value, 1800.0f);
    EXPECT_EQ(set->type, 9);
    EXPECT_EQ(simwire::ToString(frames[i - 1].message), "PARAM_SET RTL_ALT=1800 type=9 target=1/1");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(frames[i++].message));
    const auto* command = std::get_if<simwire::CommandLong>(&frames[i++].message);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->param[5], 2.0f);
    EXPECT_EQ(frames[i - 1].frame.sysid, 255);

    ASSERT_TRUE(sim->Sync());
    const SimCounters c = sim->Counters();
    EXPECT_EQ(c.framesReceived, frames.size());
    EXPECT_EQ(c.framesNotUnderstood, 1u);
    EXPECT_EQ(c.checksumErrors, 1u);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 1800.0f);
}

TEST(OrvelSim, PrintsTheSlavePathServesItAndStopsCleanlyOnSigterm) {
    const std::string link = "/tmp/orvel-sim-test-" + std::to_string(::getpid());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {ORVEL_SIM_PATH, "--link", link.c_str(), "--rc-script", "set 5 1800",
                          nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, ORVEL_SIM_PATH, &actions, nullptr, const_cast<char**>(argv),
                          environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // An assertion that ends the test early must not leave the program running: it would hold
    // the test's output open and stall the test runner.
    struct KillUnlessReaped {
        pid_t& pid;
        ~KillUnlessReaped() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } guard{pid};
    std::FILE* output = ::fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
    std::string path(line);
    if (!path.empty() && path.back() == '\n') path.pop_back();
    EXPECT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(path, target);

    {
        PtyPeer peer(link);
        ASSERT_TRUE(peer.IsOpen()) << peer.OpenError();
        CMavLinkBridge bridge;
        bridge.EnableRCChannelDataTransmission(10);
        ASSERT_TRUE(peer.Send(bridge));
        const auto rc = peer.WaitFor(peer::Id(MAVLINK_MSG_ID_RC_CHANNELS_RAW));
        ASSERT_TRUE(rc);
        CMavLinkBridge decoder;
        decoder.HandleMessage(&*rc);
        EXPECT_EQ(decoder.m_RcRaw[4], 1800);
        EXPECT_TRUE(peer.WaitFor(peer::Id(MAVLINK_MSG_ID_HEARTBEAT)));
    }

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    pid = -1;  // reaped
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(::access(link.c_str(), F_OK), 0) << "the link is removed";
    std::fclose(output);
}

TEST(OrvelSim, RefusesToReplaceAFileThatIsNotASymbolicLink) {
    const std::string path = "/tmp/orvel-sim-file-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("keep me\n", f);
    std::fclose(f);
    const std::string command = std::string(ORVEL_SIM_PATH) + " --link " + path + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    char text[32] = {};
    f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(std::fgets(text, sizeof text, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(text, "keep me\n");
    std::remove(path.c_str());
}

TEST(OrvelSim, SaysWhatIsWrongWithAnOptionsValueAndGivesTheScriptGrammar) {
    const std::string errors = "/tmp/orvel-sim-errors-" + std::to_string(::getpid());
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--compass xyz", "orvel-sim: --compass: \"xyz\" is not good, normal, bad, xy-error or z-error"},
        {"--drop -3", "orvel-sim: --drop: \"-3\" is not a whole number"},
        {"--ins-cal-type 2", "orvel-sim: --ins-cal-type: \"2\" is not 0 or 1"},
        {"--prearm gps", "orvel-sim: --prearm: \"gps\" is not a check of the list in --help"},
        {"--extra-params many", "orvel-sim: --extra-params: \"many\" is not a count of parameters"},
    };
    for (const auto& c : cases) {
        const std::string command = std::string(ORVEL_SIM_PATH) + " " + c.arguments + " 2>" + errors;
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.arguments;
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
    }
    std::remove(errors.c_str());
    const std::string help = std::string(ORVEL_SIM_PATH) + " --help > " + errors;
    ASSERT_EQ(std::system(help.c_str()), 0);
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const char* step : {"rest ", "set CH US", "hold MS", "sweep MS", "repeat "})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    std::remove(errors.c_str());
}

TEST(OrvelSim, RefusesALinkToATerminalThatIsStillThere) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const std::string link = "/tmp/orvel-sim-in-use-" + std::to_string(::getpid());
    ASSERT_EQ(::symlink(name, link.c_str()), 0);
    const std::string command = std::string(ORVEL_SIM_PATH) + " --link " + link + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, name) << "the other's link is left alone";
    ::unlink(link.c_str());
    ::close(master);
    ::close(slave);
}

}  // namespace
