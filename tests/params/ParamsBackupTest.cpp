// orvel-params' backups as a process against the simulated controller: every backup it writes
// restores exactly, save writes the file its name stands for and nothing else, and a load ends
// with its report however it is stopped.

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BitExactController.h"
#include "MavLinkBridge.h"
#include "ParamsFixture.h"
#include "ParamValues.h"

namespace {

using std::chrono::steady_clock;
namespace fs = std::filesystem;

bool RunningAsRoot() { return ::geteuid() == 0; }

TEST_F(ParamsToolTest, ValuesAtTheEndsOfTheirTypes_SaveLoadAndDiffExactly) {
    StartSim();
    // 2147483647 travels as the float 2147483648, which an int32 cannot hold.
    const ToolResult set = Run({"set", "RTL_ALT", "2147483647"});
    ASSERT_EQ(set.status, 0) << Explain(set);
    ASSERT_TRUE(sim->SetParameter("RC1_MIN", -2147483648.0f));
    const std::string file = Path("ends.params");
    ToolResult r = Run({"save", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\nRTL_ALT 2147483647\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# saved as the end of their type's range, which the controller holds: "
                        "RTL_ALT (reported as 2147483648)"),
              std::string::npos) << text;
    r = Run({"diff", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "");
    r = Run({"load", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_NE(r.err.find("no changes"), std::string::npos) << r.err;
    EXPECT_EQ(ParamSetsReceived(), 1u) << "only the set of the start";
}

// A controller holding NaN (with its sign and payload) and infinities, in a float and, by a
// firmware's fault, in an integer: the backup keeps the 32 bits, compares equal and writes
// nothing; once the values have changed, load puts the very bits back.
TEST_F(ParamsToolTest, NonFiniteValues_SaveCompareAndLoadBitForBit) {
    constexpr std::uint8_t kReal32 = MAV_PARAM_TYPE_REAL32, kInt16 = MAV_PARAM_TYPE_INT16;
    BitExactController controller({
        {"R_NAN", 0x7FC00000u, kReal32},    {"R_SNAN", 0xFF800001u, kReal32},
        {"R_INF", 0x7F800000u, kReal32},    {"R_NINF", 0xFF800000u, kReal32},
        {"R_FLOAT", 0x3E800000u /* 0.25 */, kReal32}, {"R_INT_NAN", 0x7FC00000u, kInt16},
        {"RTL_ALT", 0x44BB8000u /* 1500 */, MAV_PARAM_TYPE_INT32},
    });
    ASSERT_TRUE(controller.Start());
    const std::string port = PortName(controller.SlavePath());
    const std::string file = Path("odd.params");
    ToolResult r = Run({"--port", port, "save", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\nR_NAN nan\nR_SNAN -nan(0x000001)\nR_INF inf\nR_NINF -inf\nR_FLOAT 0.25\n"
                        "R_INT_NAN nan\nRTL_ALT 1500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# no finite numbers, saved bit for bit as the controller holds them: R_NAN nan, "
                        "R_SNAN -nan(0x000001), R_INF inf, R_NINF -inf, R_INT_NAN nan\n"),
              std::string::npos) << text;
    for (const char* command : {"diff", "load"}) {
        r = Run({"--port", port, command, file});
        EXPECT_EQ(r.status, 0) << command << Explain(r);
        EXPECT_EQ(r.out, "") << command;
    }
    EXPECT_TRUE(controller.Sets().empty());

    controller.SetBits("R_NAN", 0x3FC00000u);   // 1.5
    controller.SetBits("R_SNAN", 0xFFC00000u);  // the same NaN but quiet: other bits
    controller.SetBits("R_INF", 0x7F800002u);
    controller.SetBits("R_FLOAT", 0x7FC00000u);
    const std::string changes =
        "R_NAN 1.5 -> nan\nR_SNAN -nan -> -nan(0x000001)\nR_INF nan(0x000002) -> inf\nR_FLOAT nan -> 0.25\n";
    r = Run({"--port", port, "diff", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_EQ(r.out, changes);
    r = Run({"--port", port, "load", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, changes);
    EXPECT_NE(r.err.find("writing values that are no finite number, as " + file +
                         " has them: R_NAN nan, R_SNAN -nan(0x000001), R_INF inf"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("4 changes written and confirmed"), std::string::npos) << r.err;
    EXPECT_EQ(controller.Bits("R_NAN"), 0x7FC00000u);
    EXPECT_EQ(controller.Bits("R_SNAN"), 0xFF800001u) << "a signalling NaN stays signalling";
    EXPECT_EQ(controller.Bits("R_INF"), 0x7F800000u);
    EXPECT_EQ(controller.Bits("R_FLOAT"), 0x3E800000u);
    EXPECT_EQ(Run({"--port", port, "diff", file}).status, 0);

    // An integer holds no NaN: a file cannot ask for one where the controller has a number.
    controller.SetBits("R_INT_NAN", 0x40400000u);  // 3
    const std::size_t setsBefore = controller.Sets().size();
    r = Run({"--port", port, "load", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find(file + ":10: R_INT_NAN is of type int16 (-32768 to 32767) and cannot hold nan"),
              std::string::npos) << r.err;
    EXPECT_EQ(controller.Sets().size(), setsBefore);
}

TEST_F(ParamsToolTest, SetOfANonFiniteValue_AsksForForceAndSaysThatTheControllerIgnoredIt) {
    StartSim();
    ToolResult r = Run({"set", "RATE_RLL_D", "nan"});
    EXPECT_EQ(r.status, 2) << Explain(r);
    EXPECT_NE(r.err.find("nan is no finite number: the controller's code that reads RATE_RLL_D may "
                         "not expect it, and many controllers refuse it. Add --force to write it all "
                         "the same."), std::string::npos) << r.err;
    EXPECT_EQ(ParamSetsReceived(), 0u);

    // The simulated firmware drops a PARAM_SET of a value that is no finite number.
    r = Run({"set", "RATE_RLL_D", "-inf", "--force"});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_EQ(r.out, "RATE_RLL_D 0.004 -> -inf\n");
    EXPECT_NE(r.err.find("sent, no confirmation came (1): RATE_RLL_D"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("many controllers ignore or refuse a value that is no finite number: "
                         "RATE_RLL_D -inf."), std::string::npos) << r.err;
    ASSERT_GE(ParamSetsReceived(), 1u);
    const auto set = std::get<simwire::ParamSet>(
        sim->Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_SET)).front().message);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(set.value), 0xFF800000u);
    EXPECT_EQ(sim->Parameter("RATE_RLL_D"), 0.004f);

    r = Run({"set", "FRAME", "nan", "--force"});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("FRAME is of type int8 and cannot hold nan. Nothing was written."),
              std::string::npos) << r.err;
}

// The command line reads a value as a file does: the same texts are taken, with blanks around
// them, and the same are refused.
TEST_F(ParamsToolTest, OneGrammar_SetAndLoadTakeAndRefuseTheSameValues) {
    StartSim();
    const struct {
        const char* text;
        std::optional<float> stored;  ///< RTL_ALT afterwards; empty: refused by both
    } cases[] = {
        {" 2001", 2001.0f}, {"2002 ", 2002.0f}, {"\t2003\r", 2003.0f}, {"2.004e3", 2004.0f},
        {"+-7", {}}, {"5 6", {}}, {"15OO", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const std::string file = Path("one.params");
        ASSERT_TRUE(sim->SetParameter("RTL_ALT", 1500));
        WriteText(file, std::string("RTL_ALT ") + c.text + "\n");
        const ToolResult loaded = Run({"load", file});
        EXPECT_EQ(loaded.status, c.stored ? 0 : 1) << Explain(loaded);
        EXPECT_EQ(sim->Parameter("RTL_ALT"), c.stored.value_or(1500.0f));
        ASSERT_TRUE(sim->SetParameter("RTL_ALT", 1500));
        const ToolResult set = Run({"set", "RTL_ALT", c.text});
        EXPECT_EQ(set.status, c.stored ? 0 : 2) << Explain(set);
        EXPECT_EQ(sim->Parameter("RTL_ALT"), c.stored.value_or(1500.0f));
        if (!c.stored) {
            EXPECT_NE(set.err.find("is not a number a 32-bit float can hold."), std::string::npos) << set.err;
        }
    }
    const ToolResult r = Run({"set", " RTL_ALT\t", "2100"});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 2100.0f) << "blanks around a name too, as in a file";
}

TEST_F(ParamsToolTest, NumbersWithTwoSignsAreRefusedOnTheCommandLineAndInFiles) {
    StartSim();
    // "-+7" and "--7" read as options, and are refused as such.
    for (const char* value : {"+-7", "-+7", "--7"}) {
        const ToolResult r = Run({"set", "RTL_ALT", value});
        EXPECT_EQ(r.status, 2) << value << Explain(r);
    }
    const ToolResult refused = Run({"set", "RTL_ALT", "+-7"});
    EXPECT_NE(refused.err.find("\"+-7\" is not a number a 32-bit float can hold."), std::string::npos) << refused.err;
    const std::string file = Path("signs.params");
    WriteText(file, "RTL_ALT +-5\n");
    const ToolResult r = Run({"load", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find(":1: the value \"+-5\" of RTL_ALT is not a number a 32-bit float can hold"), std::string::npos)
        << r.err;
    EXPECT_EQ(ParamSetsReceived(), 0u);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 1500.0f);
}

TEST_F(ParamsToolTest, Save_WritesTheFileItsNameStandsForAndRefusesWhatIsNoFile) {
    StartSim();
    // Through a link: the target is written, the link stays a link.
    const std::string target = Path("real.params");
    WriteText(target, "old\n");
    ASSERT_EQ(::symlink("real.params", Path("link.params").c_str()), 0);
    ToolResult r = Run({"save", Path("link.params")});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_TRUE(fs::is_symlink(Path("link.params")));
    EXPECT_NE(ReadText(target).find("\nRTL_ALT 1500\n"), std::string::npos);

    // An existing file keeps its mode, and (as root, who can make one) another user's owner.
    const std::string kept = Path("kept.params");
    WriteText(kept, "old\n");
    ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    const uid_t otherUser = 65534;  // nobody
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown(kept.c_str(), otherUser, otherUser), 0);
    }
    r = Run({"save", kept});
    ASSERT_EQ(r.status, 0) << Explain(r);
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (RunningAsRoot()) {
        EXPECT_EQ(st.st_uid, otherUser);
        EXPECT_EQ(st.st_gid, otherUser);
    }
    EXPECT_NE(ReadText(kept).find("\nRTL_ALT 1500\n"), std::string::npos);

    // What is no file is refused before the controller is asked anything.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_directory(Path("folder"));
    struct Refused {
        std::string name;
        const char* says;
    };
    std::vector<Refused> cases = {
        {Path("fifo"), "it is a named pipe (FIFO), not a file"},
        {Path("folder"), "it is a folder, not a file"},
        {"/dev/null", "it is a device, not a file"},
    };
    if (RunningAsRoot() && ::mknod(Path("device").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0)
        cases.push_back({Path("device"), "it is a device, not a file"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last run's frames are in
    const std::size_t framesBefore = sim->Recorder().Total();
    for (const auto& c : cases) {
        r = Run({"save", c.name});
        EXPECT_EQ(r.status, 1) << c.name << Explain(r);
        EXPECT_NE(r.err.find("cannot write " + c.name + ": " + c.says +
                             ". Choose a file in a folder you may write to."),
                  std::string::npos) << r.err;
    }
    EXPECT_EQ(sim->Recorder().Total(), framesBefore) << "refused before the download";
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode)) << "the system's /dev/null is still the device";
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
}

TEST_F(ParamsToolTest, Save_KilledDuringTheDownloadLeavesNoFileBehind) {
    const std::string file = Path("backup.params");
    auto tool = SaveUnderWay(file, 500);
    ASSERT_TRUE(tool->Signal(SIGKILL));
    tool->Wait(10000);
    EXPECT_EQ(ReadText(file), "RTL_ALT 1234\n");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup.params"}) << "no temporary file";
}

TEST_F(ParamsToolTest, SaveToStandardOutput_PutsTheTableIntoAPipe) {
    StartSim();
    // The shell's pipe is the tool's standard output; cat puts what came through into a file.
    const std::string file = Path("piped.params");
    auto tool = std::make_unique<ToolProcess>(
        "/bin/sh", std::vector<std::string>{"-c", std::string("\"$0\" --port \"$1\" save - | cat > \"$2\""),
                                            ORVEL_PARAMS_PATH, sim->SlavePath(), file},
        Path("run-pipe"));
    const ToolResult r = tool->Wait(30000);
    ASSERT_EQ(r.status, 0) << Explain(r);
    const std::string text = ReadText(file);
    EXPECT_EQ(text.rfind("# orvel-params: parameters of the flight controller\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nRTL_ALT 1500\n"), std::string::npos);
    EXPECT_NE(r.err.find("saved " + std::to_string(sim->ParameterTable().size()) +
                         " parameters to standard output"), std::string::npos) << r.err;
    WriteText(Path("copy.params"), text);
    EXPECT_EQ(Run({"diff", Path("copy.params")}).status, 0);
}

TEST_F(ParamsToolTest, HangUpOrSilenceDuringLoad_EndsWithTheReportOfWhatWasWritten) {
    const struct {
        const char* how;
        bool hangUp;  ///< SIGHUP; otherwise the controller stops answering
        const char* says;
    } cases[] = {
        {"the terminal closed (SIGHUP)", true, "interrupted; run the command again to finish it."},
        {"the controller silent", false, "stopped answering: nothing came back for 3.0 s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        StartSim(455, true);  // 500 parameters at 115200 baud: the writes take over a second
        std::string text;
        std::size_t wanted = 0;
        for (const SimParameter& p : sim->ParameterTable()) {
            const bool change = p.name.rfind("SERVO", 0) == 0 || p.name.rfind("PID", 0) == 0;
            wanted += change ? 1 : 0;
            const float value = change ? p.value + 1 : p.value;
            text += p.name + " " + FormatParamValue(value, static_cast<std::uint8_t>(p.type)) + "\n";
        }
        const std::string file = Path("many.params");
        WriteText(file, text);
        auto tool = Spawn({"load", file});
        ASSERT_TRUE(WaitForParamSets(40));
        if (c.hangUp) {
            ASSERT_TRUE(tool->Signal(SIGHUP));
        } else {
            sim->Faults().SetDropEveryNthAnswer(1);
        }
        const auto stopped = steady_clock::now();
        const ToolResult r = tool->Wait(20000);
        EXPECT_LT(steady_clock::now() - stopped, std::chrono::seconds(c.hangUp ? 1 : 5));
        ASSERT_TRUE(r.exited) << Explain(r);
        EXPECT_EQ(r.status, 1) << Explain(r);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("written and confirmed ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not written ("), std::string::npos) << r.err;
        // About 40 before and 50 in the seconds of silence, not each of the changes three times.
        EXPECT_LT(ParamSetsReceived(), 150u) << "written blind, of " << wanted << " changes";
        sim->Stop();
        sim.reset();
    }
}

TEST_F(ParamsToolTest, FilesThatAreNoParameterFile_AreRefusedAtOnce) {
    StartSim();
    const std::string big = Path("big.params");
    {
        std::ofstream out(big, std::ios::binary);
        const std::string line = "RTL_ALT 1500                                              \n";
        for (std::size_t written = 0; written < (17u << 20); written += line.size()) out << line;
    }
    fs::create_directory(Path("folder"));
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {big, "it is larger than 16 MB, far more than any controller's table: it is not a parameter file"},
        {"/dev/zero", "it is larger than 16 MB"},
        {Path("folder"), "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        const ToolResult r = Run({"load", c.file});
        EXPECT_EQ(r.status, 1) << c.file << Explain(r);
        EXPECT_NE(r.err.find("cannot read " + c.file + ": " + c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(sim->Recorder().Total(), 0u) << "refused before the controller is asked";

    const ToolResult r = Run({"--port", Path("folder"), "list"});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("it is not a serial port"), std::string::npos) << r.err;
}

TEST_F(ParamsToolTest, TheFirmwaresVersionAndType_AreComparedButNeverWrittenByLoad) {
    StartSim();
    const std::string file = Path("older.params");
    WriteText(file, "FWVERSION 400\nKAVOVERSION 99\nRTL_ALT 2000\n");
    ToolResult r = Run({"diff", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.out.find("FWVERSION 326 -> 400\n"), std::string::npos) << r.out;
    r = Run({"load", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "RTL_ALT 1500 -> 2000\n");
    EXPECT_NE(r.err.find("left as the controller has them, as the firmware's version and type are "
                         "facts of the controller, not settings: FWVERSION 326 (the file has 400), "
                         "KAVOVERSION 123 (the file has 99)"), std::string::npos) << r.err;
    EXPECT_EQ(sim->Parameter("FWVERSION"), 326.0f);
    EXPECT_EQ(sim->Parameter("KAVOVERSION"), 123.0f);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 2000.0f);

    r = Run({"set", "FWVERSION", "400"});
    EXPECT_EQ(r.status, 2) << Explain(r);
    EXPECT_NE(r.err.find("Add --force to write it all the same."), std::string::npos) << r.err;
    EXPECT_EQ(sim->Parameter("FWVERSION"), 326.0f);
    r = Run({"set", "FWVERSION", "400", "--force"});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(sim->Parameter("FWVERSION"), 400.0f);
}

}  // namespace
