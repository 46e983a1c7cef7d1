// The POSIX side of the link's log file. Anything that is not a regular file is refused by its
// kind before it is opened (opening a FIFO would wait for a reader, opening a terminal may
// change its lines), and again by the descriptor's kind, should the name have changed between.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "LogFile.h"

namespace log_file {
namespace {

const char* KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string SystemProblem(int code) {
    const char* name = ::strerrorname_np(code);
    return std::string(std::strerror(code)) + " (" + (name != nullptr ? name : "errno") + " " +
           std::to_string(code) + ")";
}

// Opens name with flags, checks that it is a regular file; -1 with why otherwise.
int OpenRegular(const std::string& name, int flags, std::string& why) {
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) {
        why = SystemProblem(errno);
        return -1;
    }
    struct stat opened {};
    const bool statted = ::fstat(fd, &opened) == 0;
    if (!statted || !S_ISREG(opened.st_mode)) {
        why = statted ? KindProblem(opened.st_mode) : SystemProblem(errno);
        (void)::close(fd);  // nothing was written to it
        return -1;
    }
    return fd;
}

}  // namespace

bool Open(const std::string& path, Handle& file, std::string& target, std::string& why) {
    file = kNone;
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) {
        if (!S_ISREG(named.st_mode)) {
            why = KindProblem(named.st_mode);
            return false;
        }
    } else if (errno != ENOENT) {
        why = SystemProblem(errno);
        return false;
    }
    const int fd = OpenRegular(path, O_CREAT, why);
    if (fd == -1) return false;
    if (::ftruncate(fd, 0) == -1) {
        why = SystemProblem(errno);
        (void)::close(fd);  // the open itself changed nothing
        return false;
    }
    char resolved[PATH_MAX];
    target = ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
    file = fd;
    return true;
}

bool Write(Handle file, const char* data, std::size_t length, std::string& why) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(static_cast<int>(file), data + done, length - done);
        if (n == -1) {
            if (errno == EINTR) continue;
            why = SystemProblem(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Close(Handle file) {
    // Linux releases the descriptor even when close reports an error.
    if (file != kNone) (void)::close(static_cast<int>(file));
}

bool Roll(const std::string& target, Handle& file, std::string& why) {
    const std::string older = target + ".1";
    if (::rename(target.c_str(), older.c_str()) == -1) {
        why = "renaming it to " + older + " failed: " + SystemProblem(errno);
        return false;
    }
    Close(file);
    file = kNone;
    // The name was ours a moment ago: whatever holds it now (a link somebody made) is left alone.
    const int fd = OpenRegular(target, O_CREAT | O_EXCL | O_NOFOLLOW, why);
    if (fd == -1) return false;
    file = fd;
    return true;
}

}  // namespace log_file
