#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "SafeFileWriter.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a file that is not a regular file is, for the message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

// The file path stands for: the end of its chain of symbolic links (which need not exist yet).
bool ResolveLinks(const std::string& path, std::string& target, std::string& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) == -1) {
            if (errno == ENOENT) return true;  // a new file
            error = std::strerror(errno);
            return false;
        }
        if (!S_ISLNK(link.st_mode)) return true;
        std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
        const ssize_t length = ::readlink(target.c_str(), text.data(), text.size());
        if (length == -1) {
            error = std::strerror(errno);
            return false;
        }
        const std::string to(text.data(), static_cast<std::size_t>(length));
        target = to.starts_with('/') ? to : FolderOf(target) + "/" + to;
    }
    error = std::strerror(ELOOP);
    return false;
}

}  // namespace

bool CSafeFileWriter::Prepare(const std::string& path, std::string& error) {
    m_target.clear();
    std::string target;
    if (!ResolveLinks(path, target, error)) return false;
    struct stat file {};
    if (::stat(target.c_str(), &file) == 0) {
        if (!S_ISREG(file.st_mode)) {
            error = KindOf(file.st_mode);
            return false;
        }
    } else if (errno != ENOENT) {
        error = std::strerror(errno);
        return false;
    }
    // The new file is made in the folder, and renamed there.
    if (::access(FolderOf(target).c_str(), W_OK | X_OK) == -1) {
        error = std::strerror(errno);
        return false;
    }
    m_target = target;
    return true;
}

bool CSafeFileWriter::Commit(const std::string& text, std::string& error) {
    if (m_target.empty()) {
        error = "no file was prepared";
        return false;
    }
    std::string pattern = m_target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd == -1) {
        error = std::strerror(errno);
        return false;
    }
    const std::string temporary = name.data();
    const auto fail = [&](int code) {
        error = std::strerror(code);
        (void)::close(fd);                     // already failed; the file goes anyway
        (void)::unlink(temporary.c_str());     // best effort: it may be gone already
        return false;
    };

    // The target's owner, group and mode; a new file gets the mode any new file of this user
    // would get (mkstemp makes it readable by its owner only).
    struct stat existing {};
    if (::stat(m_target.c_str(), &existing) == 0) {
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(fd, existing.st_uid, existing.st_gid) == -1) {
            const int code = errno;
            fail(code);
            error = std::string("its owner or group cannot be kept (") + std::strerror(code) + ")";
            return false;
        }
        if (::fchmod(fd, existing.st_mode & 07777) == -1) return fail(errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0644 & ~mask) == -1) return fail(errno);
    }

    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n == -1) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) == -1) return fail(errno);
    if (::close(fd) == -1) {
        error = std::strerror(errno);
        (void)::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), m_target.c_str()) == -1) {
        error = std::strerror(errno);
        (void)::unlink(temporary.c_str());
        return false;
    }
    // The rename is on the disk once the folder is; a failure here loses nothing already renamed.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder != -1) {
        (void)::fsync(folder);
        (void)::close(folder);
    }
    return true;
}
