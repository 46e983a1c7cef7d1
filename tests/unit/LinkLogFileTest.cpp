// The link's log file: what it refuses to open, and its bound on the disk.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LinkLogFile.h"

namespace {

namespace fs = std::filesystem;

class LinkLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("orvel-link-log-" + std::string(info->name()) + "-" + std::to_string(std::rand()));
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directories(folder));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
};

TEST_F(LinkLogFileTest, RefusesWhatIsNoRegularFile_AndLeavesItAlone) {
    struct Case {
        std::string path;
        std::string why;
    };
    std::vector<Case> cases = {{folder.string(), "it is a folder, not a file"}};
#ifdef _WIN32
    cases.push_back({"NUL", "it is a device or a pipe, not a file"});
#else
    cases.push_back({"/dev/null", "it is a device, not a file"});
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo.string(), "it is a named pipe (FIFO), not a file"});
#endif
    cases.push_back({(folder / "no-such-folder" / "log.txt").string(), ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(CLinkLogFile::Open(c.path, "Orvel test", why), nullptr);
        if (!c.why.empty()) {
            EXPECT_EQ(why, c.why);
        }
        EXPECT_FALSE(why.empty());
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST_F(LinkLogFileTest, AnExistingFileIsEmptiedAndEveryLineStartsWithItsTime) {
    const fs::path file = folder / "log.txt";
    std::ofstream(file) << "an older log\nof two lines\n";
    {
        std::string why;
        auto log = CLinkLogFile::Open(file.string(), "Orvel test", why);
        ASSERT_NE(log, nullptr) << why;
        const auto start = std::chrono::steady_clock::now();
        log->Record(start + std::chrono::microseconds(1500), "first event");
        log->Record(start + std::chrono::milliseconds(20), "a name with\na line break");
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Orvel test link log, started "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("first event"), std::string::npos);
    EXPECT_NE(lines[2].find("a name with a line break"), std::string::npos) << "one event a line";
    EXPECT_NE(lines[3].find("log closed; lines dropped because the disk was slow: 0"), std::string::npos);
    for (const std::string& line : lines) {
        double ms = -1;
        char space = 0;
        EXPECT_EQ(std::sscanf(line.c_str(), "%lf%c", &ms, &space), 2) << line;
        EXPECT_GE(ms, 0) << line;
    }
}

// While the log is open, a line reaches the file within the writer's period, also the first
// line after a spell with none (when the writer sleeps until one comes): a person reading the
// log of a running program, or a program that is killed, has its latest lines.
TEST_F(LinkLogFileTest, ALineReachesTheFileWhileOpen_AlsoAfterAnIdleSpell) {
    const fs::path file = folder / "log.txt";
    std::string why;
    auto log = CLinkLogFile::Open(file.string(), "Orvel test", why);
    ASSERT_NE(log, nullptr) << why;
    const auto written = [&file](const std::string& text) {
        // Generous against a loaded machine; the writer's period is far shorter.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& line : Lines(file))
                if (line.find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    log->Record(std::chrono::steady_clock::now(), "busy link");
    EXPECT_TRUE(written("busy link"));
    // Several of the writer's periods with nothing recorded.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * CLinkLogFile::kFlushMs));
    log->Record(std::chrono::steady_clock::now(), "after a quiet spell");
    EXPECT_TRUE(written("after a quiet spell"));
}

TEST_F(LinkLogFileTest, AFullFileRollsToDotOne_KeepingTheLatestLinesWithinTwiceTheLimit) {
    const fs::path file = folder / "log.txt";
    constexpr std::size_t kLimit = 4096;
    constexpr int kEvents = 1000;  // about 40 kB of lines: the file rolls many times
    {
        std::string why;
        auto log = CLinkLogFile::Open(file.string(), "Orvel test", why, kLimit);
        ASSERT_NE(log, nullptr) << why;
        for (int i = 0; i < kEvents; ++i)
            log->Record(std::chrono::steady_clock::now(), "event " + std::to_string(i));
    }
    const fs::path older = folder / "log.txt.1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(older), kLimit);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 2u) << "FILE and FILE.1 only";

    // FILE.1 then FILE: the numbered events run on without a gap up to the last one.
    std::vector<int> numbers;
    for (const fs::path& part : {older, file}) {
        const std::vector<std::string> lines = Lines(part);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find("log continues; the lines before are in "), std::string::npos)
            << lines.front();
        for (const std::string& line : lines) {
            const std::size_t at = line.find(" event ");
            if (at != std::string::npos) numbers.push_back(std::stoi(line.substr(at + 7)));
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), kEvents - 1);
    for (std::size_t i = 1; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << i;
    EXPECT_NE(Lines(file).back().find("log closed"), std::string::npos);
}

}  // namespace
