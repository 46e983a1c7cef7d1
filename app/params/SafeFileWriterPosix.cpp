// The POSIX side of CSafeFileWriter. On Linux the new file is made with O_TMPFILE: it has no
// name while it is written and flushed, which may take long on a slow disk, so that a process
// killed then leaves nothing. Once it is complete it is linked in (linkat) under the target's
// name when there is no target yet, or under a temporary name that a rename puts over the
// target at once. A file system without unnamed files gets the named temporary file
// "NAME.orvel-XXXXXX" from the start. Either temporary file is locked (flock) by its writer, so
// that the next save, finding one unlocked, knows its writer was killed and removes it.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "SafeFileWriter.h"

namespace {

// "NAME.orvel-" and six of these characters.
constexpr char kTemporaryMark[] = ".orvel-";
constexpr std::size_t kRandomLength = 6;
constexpr char kRandomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The longest file name of the common file systems (ext4, XFS, Btrfs, FAT's long names).
constexpr std::size_t kLongestName = 255;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveFailure Failure(int code) {
    const SaveProblem problem = SaveProblemOfErrno(code);
    return DescribeSaveProblem(problem, problem == SaveProblem::Other ? std::strerror(code) : "");
}

SaveProblem KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return SaveProblem::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return SaveProblem::Device;
    if (S_ISFIFO(mode)) return SaveProblem::Fifo;
    if (S_ISSOCK(mode)) return SaveProblem::Socket;
    return SaveProblem::NotAFile;
}

// The file path stands for: the end of its chain of symbolic links (which need not exist yet).
// 0, or the error code.
int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) == -1) return errno == ENOENT ? 0 : errno;  // a new file
        if (!S_ISLNK(link.st_mode)) return 0;
        std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
        const ssize_t length = ::readlink(target.c_str(), text.data(), text.size());
        if (length == -1) return errno;
        const std::string to(text.data(), static_cast<std::size_t>(length));
        target = to.starts_with('/') ? to : FolderOf(target) + "/" + to;
    }
    return ELOOP;
}

std::string UserName(uid_t uid) {
    std::vector<char> buffer(4096);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    return "number " + std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    std::vector<char> buffer(4096);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->gr_name;
    return "number " + std::to_string(gid);
}

bool InGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// What a temporary name of target starts with: the target's own name, shortened so that the
// whole temporary name fits in a file name.
std::string TemporaryPrefix(const std::string& target) {
    const std::string name = NameOf(target);
    const std::size_t room = kLongestName - (sizeof kTemporaryMark - 1) - kRandomLength;
    return FolderOf(target) + "/" + name.substr(0, std::min(name.size(), room)) + kTemporaryMark;
}

std::string RandomName(const std::string& prefix) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kRandomCharacters - 2);
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLength; ++i) name.push_back(kRandomCharacters[pick(random)]);
    return name;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefixName) {
    if (entry.size() != prefixName.size() + kRandomLength || !entry.starts_with(prefixName)) return false;
    for (std::size_t i = prefixName.size(); i < entry.size(); ++i)
        if (std::strchr(kRandomCharacters, entry[i]) == nullptr) return false;
    return true;
}

// Removes the temporary files of target whose writers are gone: a writer holds its lock until
// its file has the target's name, so a temporary file that can be locked was left by a save that
// was killed (or a machine that went down). The lock is taken before the name is checked
// again, so that a file another save has just made and not yet locked is never removed.
void RemoveLeftovers(const std::string& target) {
    const std::string prefix = TemporaryPrefix(target);
    const std::string folder = FolderOf(prefix);
    const std::string prefixName = NameOf(prefix);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;  // the save itself reports what is wrong with the folder
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (IsTemporaryOf(entry->d_name, prefixName)) found.emplace_back(entry->d_name);
    ::closedir(listing);
    for (const std::string& name : found) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd == -1) continue;
        struct stat opened {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            (void)::unlink(path.c_str());  // best effort: another save may remove it first
        (void)::close(fd);
    }
}

// A new named temporary file of target, locked; -1 with errno set.
int OpenNamed(const std::string& target, std::string& name) {
    const std::string prefix = TemporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName(prefix);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd == -1) {
            if (errno == EEXIST) continue;
            // FAT's answer to a name with a character it does not take, such as ':'.
            if (errno == EINVAL) errno = EILSEQ;
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        // Another save found it unlocked in the instant before the lock and removes it.
        (void)::close(fd);
    }
    errno = EEXIST;
    return -1;
}

#ifdef O_TMPFILE
// True for the answers of a file system (or an older kernel) without unnamed files.
bool UnnamedNotOffered(int code) { return code == EOPNOTSUPP || code == EISDIR || code == EINVAL; }

// Gives the unnamed file fd the name name; 0 or the error code.
int LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int code = errno;
    if (code != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return code;
    // No /proc: the file itself, which needs the privilege to look up files by handle.
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}
#endif

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n == -1) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

SaveProblem SaveProblemOfErrno(int code) {
    switch (code) {
    case EACCES:
    case EPERM: return SaveProblem::PermissionDenied;
    case EROFS: return SaveProblem::ReadOnly;
    case ENAMETOOLONG: return SaveProblem::NameTooLong;
    case EILSEQ: return SaveProblem::InvalidName;
    case ENOSPC: return SaveProblem::NoSpace;
    case EDQUOT: return SaveProblem::Quota;
    case EFBIG: return SaveProblem::TooLarge;
    case EIO: return SaveProblem::InputOutput;
    case ELOOP: return SaveProblem::LinkLoop;
    case ENOENT: return SaveProblem::NoFolder;
    case ENOTDIR: return SaveProblem::PathNotAFolder;
    case EISDIR: return SaveProblem::Folder;
    case ETXTBSY:
    case EBUSY: return SaveProblem::InUse;
    default: return SaveProblem::Other;
    }
}

bool CSafeFileWriter::Prepare(const std::string& path, SaveFailure& failure) {
    m_target.clear();
    std::string target;
    if (const int code = ResolveLinks(path, target); code != 0) {
        failure = Failure(code);
        return false;
    }
    struct stat file {};
    if (::stat(target.c_str(), &file) == 0) {
        if (!S_ISREG(file.st_mode)) {
            failure = DescribeSaveProblem(KindOf(file.st_mode));
            return false;
        }
        // The new file takes the old one's owner and group, which only the superuser may give
        // to another user, and any user only to a group of his own.
        const bool superuser = ::geteuid() == 0;
        if (!superuser && file.st_uid != ::geteuid()) {
            failure = DescribeSaveProblem(SaveProblem::NotOwner,
                                          "it belongs to the user " + UserName(file.st_uid) +
                                              ", whom a new file of this user cannot have as owner");
            return false;
        }
        if (!superuser && !InGroup(file.st_gid)) {
            failure = DescribeSaveProblem(SaveProblem::NotOwner,
                                          "its group " + GroupName(file.st_gid) +
                                              " is not one of this user's, so a new file cannot keep it");
            return false;
        }
    } else if (errno != ENOENT) {
        failure = Failure(errno);
        return false;
    }
    // The new file is made in the folder, and renamed there.
    if (::access(FolderOf(target).c_str(), W_OK | X_OK) == -1) {
        failure = Failure(errno);
        return false;
    }
    m_target = target;
    return true;
}

bool CSafeFileWriter::Commit(const std::string& text, SaveFailure& failure) {
    m_wroteUnnamed = false;
    if (m_target.empty()) {
        failure = DescribeSaveProblem(SaveProblem::Other, "no file was prepared");
        return false;
    }
    RemoveLeftovers(m_target);

    int fd = -1;
    std::string named;  // the temporary name, once the file has one
    const auto fail = [&](int code) {
        failure = Failure(code);
        struct stat folder {};
        if (code == ENOENT && ::stat(FolderOf(m_target).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
            failure = DescribeSaveProblem(SaveProblem::Other, "its folder takes no new files (such as /proc)");
        if (fd != -1) (void)::close(fd);              // already failed; the file goes anyway
        if (!named.empty()) (void)::unlink(named.c_str());  // best effort: it may be gone already
        return false;
    };
#ifdef O_TMPFILE
    if (m_method == Method::UnnamedWhereOffered) {
        fd = ::open(FolderOf(m_target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd == -1 && !UnnamedNotOffered(errno)) return fail(errno);
        if (fd != -1) (void)::flock(fd, LOCK_EX);  // nobody else can see it yet
    }
#endif
    const bool unnamed = fd != -1;
    if (!unnamed) {
        fd = OpenNamed(m_target, named);
        if (fd == -1) {
            named.clear();
            return fail(errno);
        }
    }

    // The target's owner, group and mode; a new file gets the mode any new file of this user
    // would get (the temporary file is made readable by its owner only).
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists) {
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(fd, existing.st_uid, existing.st_gid) == -1) {
            const int code = errno;
            fail(code);
            if (code == EPERM) failure = DescribeSaveProblem(SaveProblem::NotOwner);
            return false;
        }
        if (::fchmod(fd, existing.st_mode & 07777) == -1) return fail(errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0644 & ~mask) == -1) return fail(errno);
    }
    if (!WriteAll(fd, text) || ::fsync(fd) == -1) return fail(errno);

#ifdef O_TMPFILE
    if (unnamed) {
        m_wroteUnnamed = true;
        int code = exists ? EEXIST : LinkUnnamed(fd, m_target);
        // A target (now or made meanwhile by another program) is replaced by a rename, from a
        // name the file has for the two system calls.
        for (int attempt = 0; code == EEXIST && attempt < 100; ++attempt) {
            named = RandomName(TemporaryPrefix(m_target));
            code = LinkUnnamed(fd, named);
        }
        if (code != 0) {
            named.clear();
            if (code != ENOENT && code != EPERM) return fail(code);
            // The system gives unnamed files no name (no /proc, no privilege): the named way.
            (void)::close(fd);
            m_method = Method::Named;
            return Commit(text, failure);
        }
    }
#endif
    if (!named.empty() && ::rename(named.c_str(), m_target.c_str()) == -1) return fail(errno);
    named.clear();
    (void)::close(fd);  // flushed already; the lock ends with it
    // The new name is on the disk once the folder is; a failure here loses nothing already
    // renamed.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder != -1) {
        (void)::fsync(folder);
        (void)::close(folder);
    }
    return true;
}
