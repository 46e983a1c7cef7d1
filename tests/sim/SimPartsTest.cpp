// The simulator's parts on their own, on synthetic time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "FrameBuilder.h"
#include "SimCalibrations.h"
#include "SimFrameParser.h"
#include "SimParameters.h"
#include "SimStreams.h"
#include "SimTransmitter.h"

namespace {

using testing_support::BuildFrame;
using testing_support::Payload;

std::vector<SimReceivedFrame> ParseAll(SimFrameParser& parser, const std::vector<std::uint8_t>& bytes) {
    std::vector<SimReceivedFrame> frames;
    SimReceivedFrame frame;
    for (const std::uint8_t b : bytes)
        if (parser.Push(b, frame)) frames.push_back(frame);
    return frames;
}

TEST(SimFrameParser, SkipsNoiseAndResynchronisesAfterABadChecksum) {
    const auto good = BuildFrame({MAVLINK_MSG_ID_COMMAND_ACK, Payload(3).Put<std::uint16_t>(0, 241), 7, 255, 0});
    auto bad = BuildFrame({MAVLINK_MSG_ID_PARAM_REQUEST_LIST, Payload(2), 1, 255, 0});
    bad[bad.size() - 2] = 0xFE;  // a wrong CK_A that is a start byte opens the next frame
    std::vector<std::uint8_t> stream = {0x00, 0x12, 0x55};
    testing_support::Append(stream, good);
    stream.insert(stream.end(), bad.begin(), bad.end() - 1);
    testing_support::Append(stream, std::vector<std::uint8_t>(good.begin() + 1, good.end()));
    testing_support::Append(stream, BuildFrame({MAVLINK_MSG_ID_HEARTBEAT, Payload(0), 3, 255, 0}));

    SimFrameParser parser;
    const auto frames = ParseAll(parser, stream);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].msgid, MAVLINK_MSG_ID_COMMAND_ACK);
    EXPECT_EQ(frames[0].seq, 7);
    EXPECT_EQ(frames[0].sysid, 255);
    EXPECT_EQ(mavwire::Get<std::uint16_t>(frames[0].payload.data(), 0), 241);
    EXPECT_EQ(frames[1].msgid, MAVLINK_MSG_ID_COMMAND_ACK) << "parsed from the 0xFE taken as CK_A";
    EXPECT_EQ(frames[2].len, 0);
    EXPECT_EQ(parser.ChecksumErrors(), 1u);
    EXPECT_EQ(parser.GoodFrames(), 3u);
}

TEST(SimFrameParser, TwoParsersKeepSeparateStates) {
    const auto frame = BuildFrame({MAVLINK_MSG_ID_COMMAND_ACK, Payload(3), 0, 255, 0});
    SimFrameParser a, b;
    SimReceivedFrame out;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        EXPECT_FALSE(a.Push(frame[i], out));
        EXPECT_FALSE(b.Push(frame[i], out));
    }
    EXPECT_TRUE(a.Push(frame.back(), out));
    b.Reset();
    EXPECT_FALSE(b.Push(frame.back(), out));
}

TEST(SimParameters, EveryParameterTheAssistantUsesIsThereWithAPlausibleType) {
    SimParameters p;
    std::vector<std::string> names = {
        "FWVERSION", "FRAME", "SHAPE", "KAVOVERSION", "RC_TYPE", "RATE_RLL_P", "RATE_RLL_I",
        "RATE_RLL_D", "RATE_PIT_P", "RATE_PIT_I", "RATE_PIT_D", "RATE_YAW_P", "BATT_VOLT_MULT",
        "FS_BATT_ENABLE", "FS_BATT_WARNING", "FS_BATT_VOLTAGE", "RTL_ALT", "MOT_SPIN_ARMED",
        "SERIAL2_PROTOCOL", "INS_CAL_TYPE", "COMPASS_CAL_TYPE"};
    for (int ch = 1; ch <= 8; ++ch)
        for (const char* suffix : {"_MIN", "_MAX", "_TRIM"})
            names.push_back("RC" + std::to_string(ch) + suffix);
    EXPECT_EQ(p.Count(), names.size());
    for (const std::string& name : names) {
        const SimParameter* param = p.Find(name);
        ASSERT_NE(param, nullptr) << name;
        EXPECT_LE(param->name.size(), kMavlinkParamIdLength);
        EXPECT_EQ(SimParameters::ConvertToType(param->value, param->type), param->value) << name;
        const bool gain = name.rfind("RATE_", 0) == 0 || name.rfind("FS_BATT_V", 0) == 0 ||
                          name == "FS_BATT_WARNING" || name == "BATT_VOLT_MULT";
        EXPECT_EQ(param->type == SimParamType::Real32, gain) << name;
    }
    EXPECT_EQ(p.Find("RTL_ALT")->type, SimParamType::Int32);
    EXPECT_EQ(p.Find("RTL_ALT")->value, 1500);
    EXPECT_EQ(p.Find("FRAME")->type, SimParamType::Int8);
    EXPECT_EQ(p.Find("rtl_alt"), nullptr) << "names are case-sensitive";
}

TEST(SimParameters, ExtraParametersFollowTheFirmwaresOwnWithUniqueShortNamesOfBothTypes) {
    const SimParameters base;
    for (const std::size_t extra : {std::size_t{1}, std::size_t{955}, std::size_t{70000}}) {
        SCOPED_TRACE(extra);
        const SimParameters table(extra);
        const std::size_t expected = std::min(base.Count() + extra, SimParameters::kMaxCount);
        ASSERT_EQ(table.Count(), expected);
        std::set<std::string> names;
        std::set<SimParamType> extraTypes;
        for (std::size_t i = 0; i < table.Count(); ++i) {
            const SimParameter& p = *table.At(i);
            if (i < base.Count()) {
                EXPECT_EQ(p.name, base.At(i)->name);
            } else {
                extraTypes.insert(p.type);
            }
            EXPECT_LE(p.name.size(), 16u) << p.name;
            EXPECT_TRUE(names.insert(p.name).second) << p.name << " twice";
            EXPECT_EQ(table.IndexOf(p.name), i);
        }
        if (extra > 1) {
            EXPECT_TRUE(extraTypes.count(SimParamType::Real32) && extraTypes.count(SimParamType::Int16));
        }
    }
}

TEST(SimParameters, ConvertsReceivedFloatsLikeArduPilot) {
    struct Case {
        float in;
        SimParamType type;
        float out;
    };
    const Case cases[] = {
        {2.9999998f, SimParamType::Int8, 3},     {-2.9999998f, SimParamType::Int8, -3},
        {3.7f, SimParamType::Int16, 3},          {-3.7f, SimParamType::Int16, -3},
        {1e9f, SimParamType::Int16, 32767},      {-1e9f, SimParamType::Int8, -128},
        {-5, SimParamType::Uint8, 0},            {70000, SimParamType::Uint16, 65535},
        {3e9f, SimParamType::Int32, 2147483648.0f},  // INT32_MAX as the nearest float
        {0.1234f, SimParamType::Real32, 0.1234f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimParameters::ConvertToType(c.in, c.type), c.out) << c.in;
    SimParameters p;
    EXPECT_FALSE(p.Set("RTL_ALT", std::nanf("")));
    EXPECT_FALSE(p.Set("NOPE", 1));
    EXPECT_TRUE(p.Set("RTL_ALT", 999.5f));
    EXPECT_EQ(p.Value("RTL_ALT"), 999);
    EXPECT_FALSE(p.AtFactoryValue("RTL_ALT"));
    p.ResetToFactory();
    EXPECT_TRUE(p.AtFactoryValue("RTL_ALT"));
}

int CountOver(SimStreams& s, SimTelemetry kind, std::int64_t fromUs, std::int64_t toUs,
              std::int64_t stepUs) {
    int n = 0;
    std::vector<SimTelemetry> due;
    for (std::int64_t t = fromUs; t <= toUs; t += stepUs) {
        due.clear();
        s.Collect(t, due);
        n += static_cast<int>(std::count(due.begin(), due.end(), kind));
    }
    return n;
}

TEST(SimStreams, SendAtTheirRateWithoutCatchingUpAfterAStall) {
    SimStreams s(0);
    EXPECT_EQ(CountOver(s, SimTelemetry::Heartbeat, 0, 9999999, 1000), 10);
    ASSERT_TRUE(s.Request(3, 10, 1, 10000000));
    EXPECT_EQ(CountOver(s, SimTelemetry::RcChannelsRaw, 10000000, 19999999, 1000), 100);
    // Five seconds without a pass: one message, then the period from there.
    std::vector<SimTelemetry> due;
    s.Collect(25000000, due);
    EXPECT_EQ(std::count(due.begin(), due.end(), SimTelemetry::RcChannelsRaw), 1);
    EXPECT_EQ(s.NextDueUs(), 25100000);
    ASSERT_TRUE(s.Request(3, 500, 1, 30000000));
    EXPECT_EQ(s.RateHz(3), SimStreams::kMaxRateHz);
    ASSERT_TRUE(s.Request(3, 10, 0, 30000000));
    EXPECT_EQ(s.RateHz(3), 0) << "start_stop 0 stops whatever the rate";
    EXPECT_EQ(CountOver(s, SimTelemetry::RcChannelsRaw, 30000000, 31000000, 1000), 0);
}

TEST(SimStreams, RejectsUnknownStreamsAndOddStartStopValues) {
    SimStreams s(0);
    EXPECT_FALSE(s.Request(5, 10, 1, 0));
    EXPECT_FALSE(s.Request(13, 10, 1, 0));
    EXPECT_FALSE(s.Request(3, 10, 2, 0));
    EXPECT_EQ(s.RateHz(3), 0);
    ASSERT_TRUE(s.Request(0, 4, 1, 0));
    for (const std::uint8_t id : {1, 2, 3, 4, 6, 10, 11, 12}) EXPECT_EQ(s.RateHz(id), 4);
    // ArduCopter takes the rate as sent: "start all at rate 0" stops them.
    ASSERT_TRUE(s.Request(0, 0, 1, 0));
    for (const std::uint8_t id : {1, 2, 3, 4, 6, 10, 11, 12}) EXPECT_EQ(s.RateHz(id), 0);
}

TEST(SimTransmitter, ScriptStepsRunInOrderOnTheClockAndRepeat) {
    SimTransmitter tx;
    std::string error;
    ASSERT_TRUE(tx.StartScript("set 7 1900\nhold 500; rest; hold 500; repeat", 0, &error)) << error;
    EXPECT_EQ(tx.ValuesAt(0)[6], 1900);
    EXPECT_EQ(tx.ValuesAt(499999)[6], 1900);
    EXPECT_EQ(tx.ValuesAt(500000)[6], 1500);
    EXPECT_EQ(tx.ValuesAt(1000000)[6], 1900) << "repeated";
    EXPECT_TRUE(tx.Busy());
    tx.Rest();
    EXPECT_FALSE(tx.Busy());
    for (const char* bad : {"", "jump 3", "set 0 1500", "set 9 1500", "hold -1", "sweep x",
                            "repeat", "repeat; rest", "set 5"}) {
        EXPECT_FALSE(tx.StartScript(bad, 0, &error)) << bad;
    }
}

TEST(SimTransmitter, SweepGoesToEachEndAndBackToTheCentre) {
    SimTransmitter tx;
    tx.StartSweep(0, 1000);
    EXPECT_EQ(tx.ValuesAt(100000)[0], 1250);
    EXPECT_EQ(tx.ValuesAt(250000)[3], 1000);
    EXPECT_EQ(tx.ValuesAt(500000)[7], 1500);
    EXPECT_EQ(tx.ValuesAt(750000)[2], 2000);
    EXPECT_EQ(tx.ValuesAt(1000000)[5], 1500);
    EXPECT_FALSE(tx.Busy());
}

TEST(SimCalibrations, ANewStartReplacesTheRunningDialogue) {
    SimCalibrations c;
    std::vector<SimStatusLine> lines;
    c.StartAccel(0, true, AccelOutcome::Succeed);
    c.Collect(0, lines);
    ASSERT_EQ(c.WaitingPosition(), 0);
    c.StartCompass(1000, CompassOutcome::Good);
    EXPECT_EQ(c.Running(), SimCalibrations::Kind::Compass);
    EXPECT_FALSE(c.Acknowledge(2000)) << "no position is asked any more";
    c.Collect(2000, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "compass-doing-xy");
    EXPECT_EQ(lines[1].severity, kSeverityPreArm);
}

}  // namespace
