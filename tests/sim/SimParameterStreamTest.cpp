// Parameters, streams and the transmitter through a real pseudo-terminal, decoded by the
// application's parser and bridge.

#include <cmath>
#include <map>

#include "FrameBuilder.h"
#include "SimTestFixture.h"

namespace {

using mavwire::Get;
using testing_support::BuildFrame;
using testing_support::Payload;

std::uint8_t TypeOf(const __mavlink_message& m) { return m.payload()[24]; }
std::uint16_t CountOf(const __mavlink_message& m) { return Get<std::uint16_t>(m.payload(), 4); }
std::uint16_t IndexOf(const __mavlink_message& m) { return Get<std::uint16_t>(m.payload(), 6); }
float ValueOf(const __mavlink_message& m) { return Get<float>(m.payload(), 0); }

std::vector<std::uint8_t> ParamRequestByIndex(std::int16_t index, std::uint8_t targetSystem = 1) {
    return BuildFrame({MAVLINK_MSG_ID_PARAM_REQUEST_READ,
                       Payload(20).Put<std::int16_t>(0, index).Put<std::uint8_t>(2, targetSystem)
                           .Put<std::uint8_t>(3, 1),
                       0, 255, 0});
}

std::size_t TableIndex(SimulatedController& sim, const std::string& name) {
    const auto table = sim.ParameterTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return i;
    ADD_FAILURE() << name << " not in the table";
    return 0;
}

TEST_F(SimPty, Parameters_ConnectionReadsAnswerWithValueTypeIndexAndCount) {
    struct Expected {
        const char* name;
        std::uint8_t type;
        float value;
        UpdateKind kind;
    };
    const Expected expected[] = {
        {"FWVERSION", 4, 326, UK_FWVERSION},
        {"FRAME", 2, 1, UK_FRAME},
        {"SHAPE", 2, 1, UK_SHAPE},
        {"KAVOVERSION", 4, 123, UK_VENDOR_VERSION},
        {"RC_TYPE", 2, 2, UK_RC_TYPE},
        {"RATE_RLL_D", 9, 0.004f, UK_RATE_RLL_D},
        {"RATE_PIT_D", 9, 0.004f, UK_RATE_PIT_D},
        {"RATE_YAW_P", 9, 0.2f, UK_RATE_YAW_P},
        {"FS_BATT_VOLTAGE", 9, 10.0f, UK_FS_BATT_VOLTAGE},
        {"FS_BATT_WARNING", 9, 10.5f, UK_FS_BATT_WARNING},
        {"FS_BATT_ENABLE", 2, 0, UK_FS_BATT_ENABLE},
        {"BATT_VOLT_MULT", 9, 10.1f, UK_BATT_VOLT_MULT},
        {"MOT_SPIN_ARMED", 4, 70, UK_MOT_SPIN_ARMED},
        {"RTL_ALT", 6, 1500, UK_RTL_ALT},
        {"SERIAL2_PROTOCOL", 2, 1, UK_SERIAL2_PROTOCOL},
    };
    Start();
    const std::size_t count = sim->ParameterTable().size();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const std::size_t from = peer->Count();
        bridge.RequestParameter(1, e.name);
        Send();
        const auto answer = peer->WaitFor(peer::ParamValueOf(e.name), 5000, from);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->sysid, 1);
        EXPECT_EQ(answer->compid, 1);
        EXPECT_EQ(TypeOf(*answer), e.type);
        EXPECT_EQ(CountOf(*answer), count);
        EXPECT_EQ(IndexOf(*answer), TableIndex(*sim, e.name));
        CMavLinkBridge decoder;
        decoder.HandleMessage(&*answer);
        EXPECT_EQ(decoder.m_UpdateKind, e.kind);
        EXPECT_FLOAT_EQ(decoder.m_ParamValue.ToFloat(0), e.value);
    }
}

TEST_F(SimPty, Parameters_ReadByIndexAnswersThatParameter) {
    Start();
    const std::size_t rtl = TableIndex(*sim, "RTL_ALT");
    SendBytes(ParamRequestByIndex(static_cast<std::int16_t>(rtl)));
    const auto answer = peer->WaitFor(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE));
    ASSERT_TRUE(answer);
    EXPECT_EQ(peer::ParamIdOf(*answer), "RTL_ALT");
    EXPECT_EQ(IndexOf(*answer), rtl);
    EXPECT_FLOAT_EQ(ValueOf(*answer), 1500);
}

// Answers leave in the order the requests were handled, so when the last request's answer is
// there, an answer to an earlier request would be there too.
TEST_F(SimPty, Parameters_UnknownNameIndexOrTargetGetsNoAnswer) {
    Start();
    bridge.RequestParameter(1, "NO_SUCH_PARAM");
    Send();
    SendBytes(ParamRequestByIndex(999));
    SendBytes(ParamRequestByIndex(0, 7));  // another system's parameter
    bridge.RequestParameter(1, "RTL_ALT");
    Send();
    ASSERT_TRUE(peer->WaitFor(peer::ParamValueOf("RTL_ALT")));
    const auto values = peer->Matching(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(sim->Counters().framesNotForUs, 1u);
    EXPECT_EQ(sim->Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_REQUEST_READ)).size(), 4u);
}

TEST_F(SimPty, Parameters_SetStoresTheValueConvertedToTheParametersTypeAndAnswers) {
    struct Case {
        const char* name;
        CVariant value;
        float stored;
        std::uint8_t type;
    };
    const Case cases[] = {
        {"RTL_ALT", CVariant(1234.7f), 1234, 6},       // centimetres, integer
        {"RC1_MIN", CVariant(999.996f), 1000, 4},      // a float just under a whole number
        {"FRAME", CVariant(300), 127, 2},              // clamped to int8
        {"MOT_SPIN_ARMED", CVariant(-5), -5, 4},
        {"BATT_VOLT_MULT", CVariant(10.435f), 10.435f, 9},
        {"SERIAL2_PROTOCOL", CVariant(2), 2, 2},       // 16 characters, no NUL on the wire
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = peer->Count();
        ASSERT_TRUE(bridge.SetParameter(1, c.name, c.value));
        Send();
        const auto answer = peer->WaitFor(peer::ParamValueOf(c.name), 5000, from);
        ASSERT_TRUE(answer);
        EXPECT_EQ(ValueOf(*answer), c.stored);
        EXPECT_EQ(TypeOf(*answer), c.type);
        EXPECT_EQ(sim->Parameter(c.name), c.stored);
    }
}

TEST_F(SimPty, Parameters_SetOfUnknownNameOrNonFiniteValueChangesNothingAndGetsNoAnswer) {
    Start();
    ASSERT_TRUE(bridge.SetParameter(1, "NO_SUCH_PARAM", CVariant(1.0f)));
    Send();
    ASSERT_TRUE(bridge.SetParameter(1, "RTL_ALT", CVariant(std::nanf(""))));
    Send();
    ASSERT_TRUE(bridge.SetParameter(1, "RTL_ALT", CVariant(INFINITY)));
    Send();
    bridge.RequestParameter(1, "RTL_ALT");
    Send();
    const auto answer = peer->WaitFor(peer::ParamValueOf("RTL_ALT"));
    ASSERT_TRUE(answer);
    EXPECT_FLOAT_EQ(ValueOf(*answer), 1500);
    EXPECT_EQ(peer->Matching(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE)).size(), 1u);
}

TEST_F(SimPty, Parameters_RequestListSendsEveryParameterOnceInIndexOrder) {
    Start();
    SendBytes(BuildFrame({MAVLINK_MSG_ID_PARAM_REQUEST_LIST,
                          Payload(2).Put<std::uint8_t>(0, 1).Put<std::uint8_t>(1, 1), 0, 255, 0}));
    const auto table = sim->ParameterTable();
    ASSERT_TRUE(peer->WaitForCount(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE), table.size()));
    const auto values = peer->Matching(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE));
    ASSERT_EQ(values.size(), table.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(IndexOf(values[i]), i);
        EXPECT_EQ(peer::ParamIdOf(values[i]), table[i].name);
        EXPECT_EQ(CountOf(values[i]), table.size());
    }
}

TEST_F(SimPty, Parameters_AFullSizeListLeavesAsTheLineTakesItWithoutOverflowingTheQueue) {
    SimOptions options;
    options.extraParameters = 955;
    Start(options);  // paced at 115200 baud on the steady clock: about three seconds of line
    SendBytes(BuildFrame({MAVLINK_MSG_ID_PARAM_REQUEST_LIST,
                          Payload(2).Put<std::uint8_t>(0, 1).Put<std::uint8_t>(1, 1), 0, 255, 0}));
    const auto table = sim->ParameterTable();
    ASSERT_EQ(table.size(), 1000u);
    ASSERT_TRUE(peer->WaitForCount(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE), table.size(), 20000));
    const auto values = peer->Matching(peer::Id(MAVLINK_MSG_ID_PARAM_VALUE));
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(IndexOf(values[i]), i);
        EXPECT_EQ(CountOf(values[i]), 1000u);
    }
    EXPECT_EQ(sim->Counters().framesDroppedQueueFull, 0u);
}

TEST_F(SimPty, Streams_StartAtTheRequestedRateAndStop) {
    StartManual();
    bridge.EnableRCChannelDataTransmission(10);
    Send();  // the stream sends at once
    EXPECT_EQ(sim->StreamRateHz(3), 10);
    const auto rc = [&] { return sim->Counters().sentById[MAVLINK_MSG_ID_RC_CHANNELS_RAW]; };
    EXPECT_EQ(rc(), 1u);
    Advance(1000);
    EXPECT_EQ(rc(), 11u);  // ten periods of 100 ms
    Drain();
    EXPECT_EQ(peer->Matching(peer::Id(MAVLINK_MSG_ID_RC_CHANNELS_RAW)).size(), 11u);

    bridge.EnableRCChannelDataTransmission(0);
    Send();
    const auto heartbeats = sim->Counters().sentById[MAVLINK_MSG_ID_HEARTBEAT];
    Advance(3000, 50);
    EXPECT_EQ(rc(), 11u);
    EXPECT_EQ(sim->Counters().sentById[MAVLINK_MSG_ID_HEARTBEAT], heartbeats + 3);  // 1 Hz
    EXPECT_EQ(sim->StreamRateHz(3), 0);
}

TEST_F(SimPty, Streams_RcRateOptionOverridesTheRequestedRateAndAStopStillStops) {
    SimOptions options;
    options.rcRateHz = 40;
    StartManual(options);
    bridge.EnableRCChannelDataTransmission(10);
    Send();
    EXPECT_EQ(sim->StreamRateHz(3), 40);
    bridge.EnableExtra1Transmission(5);  // another stream leaves the RC stream's rate alone
    Send();
    EXPECT_EQ(sim->StreamRateHz(3), 40);
    EXPECT_EQ(sim->StreamRateHz(10), 5);
    bridge.EnableRCChannelDataTransmission(0);
    Send();
    EXPECT_EQ(sim->StreamRateHz(3), 0);
    SendBytes(BuildFrame({MAVLINK_MSG_ID_REQUEST_DATA_STREAM,  // stream 0 at 2 Hz starts it too
                          Payload(6).Put<std::uint16_t>(0, 2).Put<std::uint8_t>(2, 1)
                              .Put<std::uint8_t>(4, 0).Put<std::uint8_t>(5, 1),
                          0, 255, 0}));
    EXPECT_EQ(sim->StreamRateHz(3), 40);
    EXPECT_EQ(sim->StreamRateHz(1), 2);
}

TEST_F(SimPty, Streams_GroupTheirMessagesAndStreamZeroStartsAndStopsAll) {
    StartManual();
    const std::uint8_t messages[] = {MAVLINK_MSG_ID_SYS_STATUS, MAVLINK_MSG_ID_GPS_RAW_INT,
                                     MAVLINK_MSG_ID_RC_CHANNELS_RAW, MAVLINK_MSG_ID_ATTITUDE,
                                     MAVLINK_MSG_ID_SCALED_PRESSURE};
    const auto sent = [&](std::uint8_t id) { return sim->Counters().sentById[id]; };
    // One stream at a time: only its own messages start.
    const struct {
        void (CMavLinkBridge::*enable)(int);
        std::vector<std::uint8_t> ids;
    } groups[] = {
        {&CMavLinkBridge::EnableRawSensorDataTransmission, {MAVLINK_MSG_ID_SCALED_PRESSURE}},
        {&CMavLinkBridge::EnableExtendedSystemStatusTransmission,
         {MAVLINK_MSG_ID_SYS_STATUS, MAVLINK_MSG_ID_GPS_RAW_INT}},
        {&CMavLinkBridge::EnableRCChannelDataTransmission, {MAVLINK_MSG_ID_RC_CHANNELS_RAW}},
        {&CMavLinkBridge::EnableExtra1Transmission, {MAVLINK_MSG_ID_ATTITUDE}},
        {&CMavLinkBridge::EnablePositionTransmission, {}},
        {&CMavLinkBridge::EnableExtra2Transmission, {}},
        {&CMavLinkBridge::EnableExtra3Transmission, {}},
    };
    for (const auto& group : groups) {
        std::map<std::uint8_t, std::uint64_t> before;
        for (const std::uint8_t id : messages) before[id] = sent(id);
        (bridge.*group.enable)(5);
        Send();
        Advance(1000, 50);
        for (const std::uint8_t id : messages) {
            const bool member = std::find(group.ids.begin(), group.ids.end(), id) != group.ids.end();
            EXPECT_EQ(sent(id) - before[id], member ? 6u : 0u) << simwire::MessageName(id);
        }
        (bridge.*group.enable)(0);
        Send();
    }

    bridge.EnableAllDataTransmission(0);
    Send();
    SendBytes(BuildFrame({MAVLINK_MSG_ID_REQUEST_DATA_STREAM,
                          Payload(6).Put<std::uint16_t>(0, 4).Put<std::uint8_t>(2, 1)
                              .Put<std::uint8_t>(4, 0).Put<std::uint8_t>(5, 1),
                          0, 255, 0}));
    for (const std::uint8_t stream : {1, 2, 3, 4, 6, 10, 11, 12}) EXPECT_EQ(sim->StreamRateHz(stream), 4);
    Advance(500, 50);
    for (const std::uint8_t id : messages) EXPECT_GT(sent(id), 0u) << simwire::MessageName(id);
    bridge.EnableAllDataTransmission(0);
    Send();
    for (const std::uint8_t stream : {1, 2, 3, 4, 6, 10, 11, 12}) EXPECT_EQ(sim->StreamRateHz(stream), 0);
}

TEST_F(SimPty, Streams_ReportedBatteryVoltageFollowsBattVoltMult) {
    Start();
    bridge.EnableExtendedSystemStatusTransmission(5);
    Send();
    auto status = peer->WaitFor(peer::Id(MAVLINK_MSG_ID_SYS_STATUS));
    ASSERT_TRUE(status);
    CMavLinkBridge decoder;
    decoder.HandleMessage(&*status);
    const double trueVolts = sim->Vehicle().batteryVolts;
    const double shown = decoder.m_BatteryVoltage;
    EXPECT_NEAR(shown, trueVolts / 10.5 * 10.1, 0.002);  // the factory multiplier is off

    // The assistant's voltage calibration: measured / shown x old multiplier.
    const float corrected = static_cast<float>(trueVolts / shown * 10.1);
    ASSERT_TRUE(bridge.SetParameter(1, "BATT_VOLT_MULT", CVariant(corrected)));
    const std::size_t from = peer->Count();
    Send();
    ASSERT_TRUE(peer->WaitFor(peer::ParamValueOf("BATT_VOLT_MULT"), 5000, from));
    status = peer->WaitFor(peer::Id(MAVLINK_MSG_ID_SYS_STATUS), 5000, peer->Count());
    ASSERT_TRUE(status);
    decoder.HandleMessage(&*status);
    EXPECT_NEAR(decoder.m_BatteryVoltage, trueVolts, 0.002);
}

TEST_F(SimPty, Transmitter_SwitchesTakeTheirPositionsAndASweepReachesBothEnds) {
    StartManual();
    bridge.EnableRCChannelDataTransmission(10);
    Send();
    ASSERT_TRUE(sim->SetChannel(5, 1700));
    ASSERT_TRUE(sim->SetChannel(7, 1900));
    ASSERT_TRUE(sim->SetChannel(8, 1100));
    Advance(100);
    Drain();
    const auto last = peer->Matching(peer::Id(MAVLINK_MSG_ID_RC_CHANNELS_RAW)).back();
    CMavLinkBridge decoder;
    decoder.HandleMessage(&last);
    const std::uint16_t positioned[8] = {1500, 1500, 1500, 1500, 1700, 1500, 1900, 1100};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(decoder.m_RcRaw[i], positioned[i]) << "channel " << i + 1;

    const std::size_t from = peer->Count();
    sim->SweepSticks(4000);
    Advance(4200, 50);
    Drain();
    const auto frames = peer->Matching(peer::Id(MAVLINK_MSG_ID_RC_CHANNELS_RAW), from);
    ASSERT_GE(frames.size(), 40u);
    for (int ch = 0; ch < 8; ++ch) {
        std::uint16_t low = 65535, high = 0;
        for (const auto& f : frames) {
            decoder.HandleMessage(&f);
            low = std::min(low, decoder.m_RcRaw[ch]);
            high = std::max(high, decoder.m_RcRaw[ch]);
        }
        EXPECT_EQ(low, 1000) << "channel " << ch + 1;
        EXPECT_EQ(high, 2000) << "channel " << ch + 1;
        EXPECT_EQ(decoder.m_RcRaw[ch], 1500) << "channel " << ch + 1 << " rests at the centre";
    }
}

TEST_F(SimPty, Transmitter_ScriptDrivesTheChannelsOnTheControllersClock) {
    StartManual();
    std::string error;
    EXPECT_FALSE(sim->RunTransmitterScript("set 9 1500", &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(sim->RunTransmitterScript("set 5 1300; hold 1000; set 5 1900; set 7 2000", &error))
        << error;
    EXPECT_EQ(sim->Channels()[4], 1300);
    Advance(990);
    EXPECT_EQ(sim->Channels()[4], 1300);
    Advance(20);
    EXPECT_EQ(sim->Channels()[4], 1900);
    EXPECT_EQ(sim->Channels()[6], 2000);
}

}  // namespace
