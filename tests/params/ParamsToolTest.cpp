// orvel-params as a process against the simulated controller on a pseudo-terminal: what it
// prints, how it exits, and what the controller received and holds afterwards.

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include "ParamsFixture.h"
#include "ParamValues.h"

namespace {

using std::chrono::steady_clock;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "NAME VALUE TYPE" lines of the whole table, as list prints it.
std::string ListingOf(const std::vector<SimParameter>& table) {
    std::string text;
    for (const SimParameter& p : table) {
        const auto type = static_cast<std::uint8_t>(p.type);
        text += p.name + " " + FormatParamValue(p.value, type) + " " + ParamTypeName(type) + "\n";
    }
    return text;
}

std::vector<simwire::ParamSet> ParamSets(const SimulatedController& sim) {
    std::vector<simwire::ParamSet> sets;
    for (const RecordedFrame& f : sim.Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_SET)))
        sets.push_back(std::get<simwire::ParamSet>(f.message));
    return sets;
}

TEST_F(ParamsToolTest, SaveThenLoad_PutsTheSavedValuesBackInTheControllersOwnTypes) {
    StartSim(55);
    const auto original = sim->ParameterTable();
    ASSERT_EQ(original.size(), 100u);
    const std::string file = Path("backup.params");
    const ToolResult saved = Run({"save", file});
    ASSERT_EQ(saved.status, 0) << Explain(saved);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("# FWVERSION 326\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# KAVOVERSION 123\n"), std::string::npos);
    EXPECT_NE(text.find("# 100 parameters\n"), std::string::npos);
    EXPECT_NE(text.find("\nRATE_RLL_D 0.004\nRATE_PIT_P 0.15\n"), std::string::npos);
    EXPECT_NE(text.find("\nRTL_ALT 1500\n"), std::string::npos);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup.params"}) << "no temporary file";

    // A bad calibration, or a user's experiments.
    const std::map<std::string, float> changed = {
        {"RTL_ALT", 3000}, {"RC1_MIN", 982}, {"FRAME", 0}, {"RATE_RLL_D", 0.0123f},
        {"PID2_P", 1.5f},  {"SERVO3_REV", 1}, {"BATT_VOLT_MULT", -0.0f}};
    for (const auto& [name, value] : changed) ASSERT_TRUE(sim->SetParameter(name, value)) << name;

    const ToolResult loaded = Run({"load", file});
    ASSERT_EQ(loaded.status, 0) << Explain(loaded);
    std::set<std::string> shown;
    for (const std::string& line : Lines(loaded.out)) shown.insert(line.substr(0, line.find(' ')));
    std::set<std::string> expected;
    for (const auto& [name, value] : changed) expected.insert(name);
    EXPECT_EQ(shown, expected) << loaded.out;
    EXPECT_NE(loaded.out.find("RTL_ALT 3000 -> 1500\n"), std::string::npos) << loaded.out;
    EXPECT_NE(loaded.out.find("BATT_VOLT_MULT -0 -> 10.1\n"), std::string::npos) << loaded.out;

    const auto restored = sim->ParameterTable();
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(restored[i].value, original[i].value) << restored[i].name;
        EXPECT_EQ(std::signbit(restored[i].value), std::signbit(original[i].value)) << restored[i].name;
    }
    // Only the changed parameters were written, each in the type the controller keeps it in.
    const auto sets = ParamSets(*sim);
    ASSERT_EQ(sets.size(), changed.size());
    for (const simwire::ParamSet& set : sets) {
        SCOPED_TRACE(set.id);
        const SimParameter* p = nullptr;
        for (const SimParameter& q : original)
            if (q.name == set.id) p = &q;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(set.type, static_cast<std::uint8_t>(p->type));
        EXPECT_EQ(set.value, p->value);
        if (p->type != SimParamType::Real32) {
            EXPECT_EQ(set.value, std::trunc(set.value));
        }
    }
}

TEST_F(ParamsToolTest, Download_CompletesEveryValueThroughLostAnswersNoiseAndBadChecksums) {
    const struct {
        const char* fault;
        void (*apply)(SimFaults&);
    } cases[] = {
        {"every 20th answer lost", [](SimFaults& f) { f.SetDropEveryNthAnswer(20); }},
        {"noise before every 3rd frame", [](SimFaults& f) { f.SetNoiseBetweenFrames(40, 3); }},
        {"every 15th checksum spoilt", [](SimFaults& f) { f.SetCorruptChecksums(15); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        StartSim(955);
        c.apply(sim->Faults());
        const ToolResult listed = Run({"list"});
        ASSERT_EQ(listed.status, 0) << Explain(listed);
        EXPECT_EQ(listed.out, ListingOf(sim->ParameterTable()));
        const auto byIndex = sim->Recorder().Matching([](const RecordedFrame& f) {
            const auto* read = std::get_if<simwire::ParamRequestRead>(&f.message);
            return read != nullptr && read->index >= 0;
        });
        if (sim->Counters().answersDropped + sim->Counters().checksumsCorrupted > 0) {
            EXPECT_FALSE(byIndex.empty()) << "what was lost is asked for by index";
        }
        sim->Stop();
    }
}

TEST_F(ParamsToolTest, BadFiles_AreRefusedWithTheirLineBeforeAnythingIsSent) {
    const struct {
        const char* label;
        const char* text;
        const char* where;  ///< ":LINE: " or ": " for the whole file
        const char* message;
    } cases[] = {
        {"syntax", "RTL_ALT 1500\nFRAME\n", ":2: ", "expected NAME VALUE, found \"FRAME\""},
        {"comma", "RTL_ALT,1500\n", ":1: ", "expected NAME VALUE"},
        {"three words", "RTL_ALT 1500 cm\n", ":1: ", "expected NAME VALUE, found more after the value: \"RTL_ALT 1500 cm\""},
        {"duplicate", "RTL_ALT 1500\n# again\nRTL_ALT 1600\n", ":3: ",
         "RTL_ALT is given twice (first on line 1)"},
        {"NaN with a bad payload", "\nRATE_RLL_D nan(0x800000)\n", ":2: ", "the value \"nan(0x800000)\" of RATE_RLL_D is not a number"},
        {"1e39 for a float", "BATT_VOLT_MULT 1e39\n", ":1: ", "the value \"1e39\" of BATT_VOLT_MULT is not a number a 32-bit float can hold"},
        {"not a number", "RTL_ALT 15OO\n", ":1: ", "the value \"15OO\" of RTL_ALT is not a number"},
        {"NaN for an integer", "RTL_ALT nan\n", ":1: ", "RTL_ALT is of type int32 (-2147483648 to 2147483647) and cannot hold nan"},
        {"17 characters", "SERIAL2_PROTOCOLX 1\n", ":1: ",
         "the name \"SERIAL2_PROTOCOLX\" has 17 characters; a parameter name has at most 16"},
        {"odd characters", "RTL-ALT 1\n", ":1: ", "the name \"RTL-ALT\" has characters other than letters, digits and '_'"},
        {"empty", "", ": ", "no parameters in the file"},
        {"only comments", "# saved\n\n   # nothing else\n", ": ", "no parameters in the file"},
        {"out of the type's range", "RTL_ALT 2000\nFRAME 300\n", ":2: ",
         "FRAME is of type int8 (-128 to 127) and cannot hold 300"},
    };
    StartSim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = Path(std::string(c.label) + ".params");
        WriteText(file, c.text);
        for (const char* command : {"load", "diff"}) {
            const ToolResult r = Run({command, file});
            EXPECT_EQ(r.status, std::string(command) == "load" ? 1 : 2) << Explain(r);
            EXPECT_NE(r.err.find(file + c.where + c.message), std::string::npos) << Explain(r);
            EXPECT_NE(r.err.find("Nothing was written"), std::string::npos) << Explain(r);
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(ParamSetsReceived(), 0u);
    }
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 1500.0f);
}

TEST_F(ParamsToolTest, UnplugDuringLoad_ReportsWhatWasAndWasNotWrittenAndExitsAtOnce) {
    StartSim(455, true);  // 500 parameters at 115200 baud: the writes take over a second
    const auto table = sim->ParameterTable();
    std::string text;
    std::map<std::string, float> wanted;
    for (const SimParameter& p : table) {
        float value = p.value;
        if (p.name.rfind("SERVO", 0) == 0 || p.name.rfind("PID", 0) == 0) {
            value = p.type == SimParamType::Real32 ? p.value * 2 + 0.5f : p.value + 1;
            wanted[p.name] = value;
        }
        text += p.name + " " + FormatParamValue(value, static_cast<std::uint8_t>(p.type)) + "\n";
    }
    ASSERT_GT(wanted.size(), 400u);
    const std::string file = Path("many.params");
    WriteText(file, text);

    auto tool = Spawn({"load", file});
    ASSERT_TRUE(WaitForParamSets(40));
    ASSERT_TRUE(sim->Unplug());
    const auto unplugged = steady_clock::now();
    const ToolResult r = tool->Wait(10000);
    EXPECT_LT(steady_clock::now() - unplugged, std::chrono::seconds(2)) << "reported at once";
    ASSERT_TRUE(r.exited) << Explain(r);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("hung up: the controller was unplugged"), std::string::npos) << r.err;

    // The report's lists, name by name.
    std::map<std::string, std::vector<std::string>> lists;
    for (const std::string& line : Lines(r.err)) {
        for (const char* what : {"written and confirmed", "sent, no confirmation came", "not written"}) {
            const std::string head = std::string("orvel-params: ") + what + " (";
            if (line.rfind(head, 0) != 0) continue;
            std::string names = line.substr(line.find("): ") + 3);
            for (std::size_t at = 0; at <= names.size();) {
                const std::size_t comma = std::min(names.find(", ", at), names.size());
                lists[what].push_back(names.substr(at, comma - at));
                at = comma + 2;
            }
        }
    }
    const auto& confirmed = lists["written and confirmed"];
    const auto& unconfirmed = lists["sent, no confirmation came"];
    const auto& notWritten = lists["not written"];
    EXPECT_GE(confirmed.size(), 30u) << r.err;
    EXPECT_FALSE(notWritten.empty()) << r.err;
    EXPECT_EQ(confirmed.size() + unconfirmed.size() + notWritten.size(), wanted.size()) << r.err;
    std::set<std::string> received;
    for (const simwire::ParamSet& set : ParamSets(*sim)) received.insert(set.id);
    for (const std::string& name : confirmed) EXPECT_EQ(sim->Parameter(name), wanted.at(name)) << name;
    for (const std::string& name : notWritten) {
        EXPECT_EQ(received.count(name), 0u) << name << " was sent";
        EXPECT_NE(sim->Parameter(name), wanted.at(name)) << name;
    }
}

TEST_F(ParamsToolTest, Load_SendsAWriteAgainWhenItsEchoIsLost) {
    StartSim(55);
    const std::string file = Path("servos.params");
    std::string text;
    std::size_t changes = 0;
    for (const SimParameter& p : sim->ParameterTable()) {
        if (p.name.rfind("SERVO", 0) != 0) continue;
        text += p.name + " " + FormatParamValue(p.value + 7, static_cast<std::uint8_t>(p.type)) + "\n";
        ++changes;
    }
    WriteText(file, text);
    sim->Faults().SetDropEveryNthAnswer(4);  // the download's answers and the echoes alike
    const ToolResult r = Run({"load", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_NE(r.err.find(std::to_string(changes) + " changes written and confirmed"), std::string::npos)
        << r.err;
    for (const SimParameter& p : sim->ParameterTable()) {
        if (p.name.rfind("SERVO", 0) == 0) {
            EXPECT_EQ(p.value, p.factoryValue + 7) << p.name;
        }
    }
    EXPECT_GT(ParamSetsReceived(), changes) << "the writes whose echo was lost went again";
    EXPECT_LE(ParamSetsReceived(), 3 * changes);
}

TEST_F(ParamsToolTest, InterruptedSave_LeavesThePreviousFileWholeAndNoTemporaryFile) {
    const std::string file = Path("backup.params");
    auto tool = SaveUnderWay(file, 500);
    ASSERT_TRUE(tool->Signal(SIGINT));
    const auto interrupted = steady_clock::now();
    const ToolResult r = tool->Wait(10000);
    EXPECT_LT(steady_clock::now() - interrupted, std::chrono::seconds(1));
    ASSERT_TRUE(r.exited) << Explain(r);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("interrupted; run the command again"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was saved."), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(file), "RTL_ALT 1234\n");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup.params"});
}

TEST_F(ParamsToolTest, DiffExitsOneOnChangesAndDryRunSendsNoParamSet) {
    StartSim();
    const std::string file = Path("same.params");
    ASSERT_EQ(Run({"--quiet", "save", file}).status, 0);

    ToolResult r = Run({"diff", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "");

    ASSERT_TRUE(sim->SetParameter("RTL_ALT", 2200));
    ASSERT_TRUE(sim->SetParameter("RATE_YAW_P", 0.25f));
    r = Run({"diff", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_EQ(r.out, "RATE_YAW_P 0.25 -> 0.2\nRTL_ALT 2200 -> 1500\n");

    r = Run({"load", file, "--dry-run"});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "RATE_YAW_P 0.25 -> 0.2\nRTL_ALT 2200 -> 1500\n");
    EXPECT_NE(r.err.find("dry run: 2 changes not written"), std::string::npos) << r.err;
    EXPECT_EQ(ParamSetsReceived(), 0u);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 2200.0f);

    // A name the controller lacks is reported and skipped, and is no difference.
    WriteText(file, "RTL_ALT 2200\nRATE_YAW_P 0.25\nNOT_ON_THIS_FC 3\n");
    r = Run({"diff", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_NE(r.err.find(":3: NOT_ON_THIS_FC: the controller has no such parameter; skipped"),
              std::string::npos) << r.err;

    // diff tells a failure (2) from a difference (1); load fails with 1.
    r = Run({"--port", MissingPort(), "diff", file});
    EXPECT_EQ(r.status, 2) << Explain(r);
    r = Run({"--port", MissingPort(), "load", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("no such device. Check the cable"), std::string::npos) << r.err;
}

TEST_F(ParamsToolTest, GetAndSet_ReadAndWriteOneParameterInItsType) {
    StartSim();
    ToolResult r = Run({"set", "RC3_TRIM", "1499.6"});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "RC3_TRIM 1500 -> 1500\n");
    r = Run({"set", "RTL_ALT", "-25"});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), -25.0f);
    const auto sets = ParamSets(*sim);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].type, static_cast<std::uint8_t>(SimParamType::Int16));
    EXPECT_EQ(sets[1].type, static_cast<std::uint8_t>(SimParamType::Int32));

    r = Run({"get", "RTL_ALT", "RATE_RLL_D", "NO_SUCH_PARAM", "FRAME"});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_EQ(r.out, "RTL_ALT -25\nRATE_RLL_D 0.004\nFRAME 1\n");
    EXPECT_NE(r.err.find("NO_SUCH_PARAM: the controller has no parameter of that name"),
              std::string::npos) << r.err;

    r = Run({"set", "FRAME", "128"});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("FRAME is of type int8 and cannot hold 128. Nothing was written."),
              std::string::npos) << r.err;
    EXPECT_EQ(ParamSetsReceived(), 2u);
}

TEST_F(ParamsToolTest, Errors_SayWhatHappenedAndWhatToDoWithoutHanging) {
    StartSim();
    const std::string backup = Path("backup.params");

    // Another program holds the port, as the assistant does.
    const int holder = ::open(sim->SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    ToolResult r = Run({"list"});
    ::close(holder);
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("another program is using it. Close the assistant"), std::string::npos) << r.err;

    // A file that cannot be written fails before the controller is asked anything.
    r = Run({"save", Path("no-folder/backup.params")});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("cannot write " + Path("no-folder/backup.params") +
                         ": its folder does not exist. Check the folder's name, or make the folder first."),
              std::string::npos) << r.err;
    EXPECT_EQ(sim->Recorder().Total(), 0u);
    sim.reset();

    // A port where nobody answers.
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", name, "save", backup},
          std::vector<std::string>{"--port", name, "get", "RTL_ALT"}}) {
        const auto start = steady_clock::now();
        r = Run(args);
        EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_EQ(r.status, 1) << Explain(r);
        EXPECT_NE(r.err.find(std::string("no answer from the controller on ") + name +
                             " within "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Check that it is powered"), std::string::npos) << r.err;
    }
    ::close(master);
    ::close(slave);
    EXPECT_TRUE(FolderContents().empty()) << "save wrote nothing, not even a temporary file";
}

TEST_F(ParamsToolTest, CommandLine_HelpVersionAndUsageErrorsFollowTheConventions) {
    ToolResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: orvel-params", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("speaks English in every locale"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    r = Run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("orvel-params ", 0), 0u) << r.out;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"frobnicate"}, std::vector<std::string>{"set", "RTL_ALT"},
          std::vector<std::string>{"list", "--dry-run"}, std::vector<std::string>{}}) {
        r = Run(args);
        EXPECT_EQ(r.status, 2) << Explain(r);
        EXPECT_EQ(r.out, "");
        const auto lines = Lines(r.err);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("orvel-params: ", 0), 0u) << r.err;
        EXPECT_EQ(lines[1].rfind("usage: orvel-params", 0), 0u) << r.err;
    }
}

TEST_F(ParamsToolTest, Progress_PlainLinesWhenNotATerminalAndNothingWhenQuiet) {
    StartSim();
    ToolResult r = Run({"list"});
    ASSERT_EQ(r.status, 0) << Explain(r);
    const std::size_t count = sim->ParameterTable().size();
    EXPECT_NE(r.err.find("orvel-params: downloading: " + std::to_string(count) + " of " +
                         std::to_string(count) + " in "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "no bar on a file";
    r = Run({"--quiet", "list"});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Lines(r.out).size(), count);
}

}  // namespace
