// The safe file writer on the real file system: the file appears whole or not at all, killed at
// any moment; what killed saves left behind goes with the next save; and a save that cannot be
// made names its real cause. Where a cause needs another user, a read-only or a full disk, the
// case runs in a child process that drops to the user nobody or mounts a small file system of
// its own (which needs the superuser; elsewhere those cases are skipped, and say so).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "SafeFileWriter.h"

namespace {

namespace fs = std::filesystem;
using Method = CSafeFileWriter::Method;

constexpr Method kMethods[] = {Method::UnnamedWhereOffered, Method::Named};

const char* NameOf(Method method) { return method == Method::Named ? "named" : "unnamed"; }

bool RunningAsRoot() { return ::geteuid() == 0; }

class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvel-safe-writer.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // the user nobody looks in, in some cases
        path = folder + "/table.params";
        Write(path, "old table\n");
    }
    void TearDown() override { fs::remove_all(folder); }

    static void Write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder, path;
};

TEST_F(SafeFileWriterTest, CommitReplacesTheFileWholeAndNothingIsMadeBeforeIt) {
    for (const Method method : kMethods) {
        SCOPED_TRACE(NameOf(method));
        Write(path, "old table\n");
        SaveFailure failure;
        {
            CSafeFileWriter writer(method);
            ASSERT_TRUE(writer.Prepare(path, failure)) << failure.cause;
            EXPECT_EQ(Names(), std::vector<std::string>{"table.params"}) << "nothing before the text is there";
        }  // interrupted: never committed
        EXPECT_EQ(Read(path), "old table\n");

        CSafeFileWriter writer(method);
        ASSERT_TRUE(writer.Prepare(path, failure)) << failure.cause;
        ASSERT_TRUE(writer.Commit("RTL_ALT 1500\n", failure)) << failure.cause;
        // /tmp is a file system with unnamed files here (ext4 or tmpfs); the test must not pass
        // through the named way by accident.
        EXPECT_EQ(writer.WroteUnnamed(), method == Method::UnnamedWhereOffered);
        EXPECT_EQ(Read(path), "RTL_ALT 1500\n");
        EXPECT_EQ(Names(), std::vector<std::string>{"table.params"});

        const std::string fresh = folder + "/new.params";
        fs::remove(fresh);
        CSafeFileWriter newFile(method);
        ASSERT_TRUE(newFile.Prepare(fresh, failure)) << failure.cause;
        ASSERT_TRUE(newFile.Commit("RTL_ALT 1\n", failure)) << failure.cause;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()) & 0777, 0644 & ~mask)
            << "the mode of any new file, not the temporary file's 0600";
        fs::remove(fresh);

        // A name as long as a file name may be: the temporary name is shortened to fit.
        const std::string longest = folder + "/" + std::string(255 - 7, 'n') + ".params";
        Write(longest, "old\n");
        CSafeFileWriter longName(method);
        ASSERT_TRUE(longName.Prepare(longest, failure)) << failure.cause;
        ASSERT_TRUE(longName.Commit("RTL_ALT 2\n", failure)) << failure.cause;
        EXPECT_EQ(Read(longest), "RTL_ALT 2\n");
        fs::remove(longest);
    }
    CSafeFileWriter nothing;
    SaveFailure failure;
    EXPECT_FALSE(nothing.Commit("x\n", failure)) << "nothing prepared";
}

// True when process holds a file of folder open: the file a save is writing.
bool HoldsAFileIn(pid_t process, const std::string& folder) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (!error && target.rfind(folder + "/", 0) == 0) return true;
    }
    return false;
}

// A child saves a large table and is killed at moments spread over its save, until several
// kills have come while it held the new file open: the folder then holds the old file or the
// new one, whole, and no other name; with the named way a temporary file stays, and the next
// save removes it.
TEST_F(SafeFileWriterTest, KilledAtAnyMoment_LeavesTheOldFileOrTheNewOneAndNothingElse) {
    std::string table;
    for (int i = 0; table.size() < (24u << 20); ++i) table += "PARAM_" + std::to_string(i) + " 0.125\n";
    for (const Method method : kMethods) {
        SCOPED_TRACE(NameOf(method));
        // Starts a save; returns its process once it has prepared.
        const auto start = [&] {
            Write(path, "old table\n");
            int ready[2];
            EXPECT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                CSafeFileWriter writer(method);
                SaveFailure failure;
                const bool prepared = writer.Prepare(path, failure);
                (void)!::write(ready[1], "r", 1);
                ::_exit(prepared && writer.Commit(table, failure) ? 0 : 1);
            }
            ::close(ready[1]);
            char byte = 0;
            EXPECT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            return child;
        };
        // How long a whole save takes here.
        const auto began = std::chrono::steady_clock::now();
        int status = -1;
        ::waitpid(start(), &status, 0);
        const auto whole = std::chrono::steady_clock::now() - began;
        ASSERT_EQ(status, 0);
        ASSERT_EQ(Read(path), table);

        int killedWhileWriting = 0;
        for (int attempt = 0; attempt < 60 && killedWhileWriting < 3; ++attempt) {
            const double fraction = 0.05 + 0.9 * ((attempt * 7) % 20) / 20.0;
            SCOPED_TRACE("killed after " + std::to_string(fraction) + " of a save");
            const pid_t child = start();
            std::this_thread::sleep_for(whole * fraction);
            const bool writing = HoldsAFileIn(child, folder);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            killedWhileWriting += writing ? 1 : 0;

            std::vector<std::string> others;
            for (const std::string& name : Names())
                if (name != "table.params") others.push_back(name);
            const std::string text = Read(path);
            EXPECT_TRUE(text == "old table\n" || text == table) << text.size() << " bytes";
            if (method == Method::UnnamedWhereOffered) {
                EXPECT_TRUE(others.empty()) << others.front();
                continue;
            }
            // The file was looked at just before the kill: a save that ended in between has put
            // the new table in place and left nothing.
            if (writing && text != table) {
                EXPECT_EQ(others.size(), 1u) << "the named way leaves its temporary file";
            }
            if (others.empty()) continue;
            ASSERT_EQ(others.size(), 1u);
            EXPECT_EQ(others[0].rfind("table.params.orvel-", 0), 0u) << others[0];
            CSafeFileWriter next(method);
            SaveFailure failure;
            ASSERT_TRUE(next.Prepare(path, failure));
            ASSERT_TRUE(next.Commit("RTL_ALT 3\n", failure)) << failure.cause;
            EXPECT_EQ(Names(), std::vector<std::string>{"table.params"}) << "the next save removed it";
        }
        EXPECT_GE(killedWhileWriting, 1) << "no kill came while the file was written";
    }
}

TEST_F(SafeFileWriterTest, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
    const std::vector<std::string> kept = {"table.params", "table.params.bak", "table.params.orvel-notes",
                                           "table.params.orvel-HELD12", "table.params.orvel-Ab1"};
    for (const std::string& name : kept) Write(folder + "/" + name, "x\n");
    Write(folder + "/table.params.orvel-Ab12Cd", "RTL_ALT 1\n");  // left by a killed save
    Write(folder + "/other.params.orvel-Ab12Cd", "x\n");          // another file's
    // A save under way holds its temporary file locked.
    const int held = ::open((folder + "/table.params.orvel-HELD12").c_str(), O_RDONLY);
    ASSERT_NE(held, -1);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    for (const Method method : kMethods) {
        CSafeFileWriter writer(method);
        SaveFailure failure;
        ASSERT_TRUE(writer.Prepare(path, failure));
        ASSERT_TRUE(writer.Commit("RTL_ALT 4\n", failure)) << failure.cause;
    }
    ::close(held);
    std::vector<std::string> expected = kept;
    expected.push_back("other.params.orvel-Ab12Cd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// Each cause as the system produces it, and the words the user reads.
TEST_F(SafeFileWriterTest, RefusalsNameTheirRealCause) {
    const std::string open = folder + "/open";  // everyone may write here
    const std::string closed = folder + "/closed";
    fs::create_directory(open);
    fs::create_directory(closed);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
    Write(open + "/roots.params", "old\n");  // the superuser's, in a folder everyone may write
    ASSERT_EQ(::symlink("loop-b", (folder + "/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (folder + "/loop-b").c_str()), 0);
    const std::string mounted = folder + "/mounted";
    fs::create_directory(mounted);

    // NotSuperuser: this user, or nobody when this user is the superuser, whom no permission
    // stops.
    enum class As { ThisUser, NotSuperuser, Nobody, ReadOnlyDisk, FullDisk };
    const struct {
        const char* label;
        As as;
        std::string file;
        const char* cause;
        const char* advice;
    } cases[] = {
        {"no folder", As::ThisUser, folder + "/missing/table.params", "its folder does not exist",
         "Check the folder's name, or make the folder first."},
        {"a file in the path", As::ThisUser, path + "/table.params", "a part of its path is a file, not a folder",
         "Check the folder's name."},
        {"name too long", As::ThisUser, folder + "/" + std::string(300, 'n'),
         "its name is longer than the file system allows", "Choose a shorter name, or a folder nearer the top."},
        {"links in a circle", As::ThisUser, folder + "/loop-a", "its symbolic links go round in a circle",
         "Check the links, or name the file itself."},
        {"a folder", As::ThisUser, open, "it is a folder, not a file", "Choose a file in a folder you may write to."},
        {"permission", As::NotSuperuser, closed + "/table.params", "permission denied: this user may not write there",
         "Choose a file in a folder you may write to, such as your home folder."},
        {"not the owner", As::Nobody, open + "/roots.params",
         "it belongs to the user root, whom a new file of this user cannot have as owner",
         "Save it as its owner, or choose another file."},
        {"read-only disk", As::ReadOnlyDisk, mounted + "/table.params", "the disk is read-only",
         "Choose a file on a disk that can be written to"},
        {"full disk", As::FullDisk, mounted + "/table.params", "the disk is full",
         "Free some space on it, or choose another disk."},
    };
    const std::string table(256 * 1024, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.as != As::ThisUser && c.as != As::NotSuperuser && !RunningAsRoot()) {
            std::fprintf(stderr, "note: \"%s\" needs the superuser to make its condition; skipped\n", c.label);
            continue;
        }
        int result[2];
        ASSERT_EQ(::pipe(result), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(result[0]);
            const auto say = [&](const std::string& text) {
                (void)!::write(result[1], text.data(), text.size());
                ::_exit(0);
            };
            const bool dropToNobody = c.as == As::Nobody || (c.as == As::NotSuperuser && RunningAsRoot());
            if (dropToNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) say("setuid failed");
            if (c.as == As::ReadOnlyDisk || c.as == As::FullDisk) {
                // A file system of this process's own, gone with it.
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
                    say("mount failed");
                Write(mounted + "/table.params", "old\n");
                if (c.as == As::ReadOnlyDisk &&
                    ::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    say("read-only mount failed");
            }
            CSafeFileWriter writer;
            SaveFailure failure;
            if (writer.Prepare(c.file, failure) && writer.Commit(table, failure)) say("saved");
            std::string text = failure.cause + "|" + failure.advice;
            if (c.as == As::FullDisk) text += "|" + Read(mounted + "/table.params") + "|" +
                                              std::to_string(std::distance(fs::directory_iterator(mounted), {}));
            say(text);
        }
        ::close(result[1]);
        std::string text;
        char buffer[1024];
        for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(result[0]);
        ::waitpid(child, nullptr, 0);
        EXPECT_EQ(text.substr(0, text.find('|')), c.cause) << text;
        EXPECT_NE(text.find(std::string("|") + c.advice), std::string::npos) << text;
        if (c.as == As::FullDisk) {
            EXPECT_NE(text.find("|old\n|1"), std::string::npos) << "the old file whole, and nothing else: " << text;
        }
    }
}

}  // namespace
