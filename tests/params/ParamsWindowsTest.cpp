// orvel-params.exe under Wine against the simulated controller: what only Windows has, a user's
// folder with a Chinese name in the system's wide file names, and the controller lost in the
// middle of a download. The Windows build's CTest runs these (tests/windows/CMakeLists.txt); the
// Linux run has no Windows program to run and skips them.

#include <algorithm>
#include <chrono>
#include <thread>

#include "ParamsFixture.h"

namespace {

namespace fs = std::filesystem;

class ParamsOnWindowsTest : public ParamsToolTest {
protected:
    void SetUp() override {
        if (WindowsTool::FromEnvironment().exe.empty())
            GTEST_SKIP() << "for the Windows program under Wine (scripts/test.sh windows)";
        ParamsToolTest::SetUp();
    }
};

TEST_F(ParamsOnWindowsTest, SavesLoadsAndComparesAFileInAUsersFolderWithAChineseName) {
    StartSim(955);
    const char* prefix = std::getenv("WINEPREFIX");
    ASSERT_NE(prefix, nullptr);
    const fs::path userFolder = fs::path(prefix) / "drive_c" / "users" / "张三";
    fs::remove_all(userFolder);
    fs::create_directories(userFolder);
    const std::string file = "C:\\users\\张三\\备份.txt";

    ToolResult r = Run({"save", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    EXPECT_NE(r.err.find("saved 1000 parameters to " + file), std::string::npos)
        << "the name as typed, in UTF-8:\n" << r.err;
    const std::string text = ReadText((userFolder / "备份.txt").string());
    EXPECT_NE(text.find("# 1000 parameters\n"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("\nRTL_ALT 1500\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end in LF, as on Linux";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(userFolder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"备份.txt"}) << "no temporary file is left";

    ASSERT_TRUE(sim->SetParameter("RTL_ALT", 3000));
    r = Run({"diff", file});
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.out.find("RTL_ALT 3000 -> 1500"), std::string::npos) << r.out;
    r = Run({"load", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(sim->Parameter("RTL_ALT"), 1500.0f);
    r = Run({"diff", file});
    EXPECT_EQ(r.status, 0) << Explain(r);
    fs::remove_all(userFolder);
}

TEST_F(ParamsOnWindowsTest, ControllerGoneMidDownload_KeepsThePreviousBackupWhole) {
    const std::string file = Path("backup.params");
    auto tool = SaveUnderWay(file, 800);
    ASSERT_TRUE(sim->Unplug());
    const ToolResult r = tool->Wait(20000);
    ASSERT_TRUE(r.exited) << Explain(r);
    EXPECT_EQ(r.status, 1) << Explain(r);
    EXPECT_NE(r.err.find("hung up: the controller was unplugged or restarted"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("nothing was saved."), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(file), "RTL_ALT 1234\n");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup.params"});
}

// Windows names the new file from its creation: a save ended while it writes leaves it, and the
// next save removes it once nothing has written to it for 10 s; a younger one may be another
// save's, under way, and other files are no leftovers at all.
TEST_F(ParamsOnWindowsTest, Save_RemovesWhatAKilledSaveLeftAndNothingElse) {
    StartSim();
    const std::string file = Path("backup.params");
    WriteText(file, "RTL_ALT 1234\n");
    const std::vector<std::string> kept = {"backup.params.orvel-4D5E6F", "backup.params.orvel-notes",
                                           "backup.params.bak"};
    for (const std::string& name : kept) WriteText(Path(name), "x\n");
    const std::string left = Path("backup.params.orvel-1A2B3C");
    WriteText(left, "RTL_ALT 1\n");
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    const ToolResult r = Run({"save", file});
    ASSERT_EQ(r.status, 0) << Explain(r);
    std::vector<std::string> names = FolderContents();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = kept;
    expected.push_back("backup.params");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_NE(ReadText(file).find("\nRTL_ALT 1500\n"), std::string::npos);
}

TEST_F(ParamsOnWindowsTest, Save_RefusalsBeforeTheDownloadNameTheirCause) {
    StartSim();
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"NUL", "it is a device, not a file. Choose a file in a folder you may write to."},
        {"C:\\windows", "it is a folder, not a file. Choose a file in a folder you may write to."},
        {"C:\\no-such-folder\\backup.params", "its folder does not exist. Check the folder's name"},
        {"C:\\users\\a<b>.params", "its name has characters the file system does not take. Choose a name"},
    };
    for (const auto& c : cases) {
        const ToolResult r = Run({"save", c.name});
        EXPECT_EQ(r.status, 1) << Explain(r);
        EXPECT_NE(r.err.find(std::string("cannot write ") + c.name + ": " + c.says), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(sim->Recorder().Total(), 0u) << "refused before the controller is asked";
}

}  // namespace
