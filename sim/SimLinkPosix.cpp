// The POSIX device of the simulated controller's link: the master side of a pseudo-terminal, or
// a descriptor handed over; waited on with poll, woken through an eventfd.

#include "SimLink.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

struct SimLink::Device {
    int fd = -1;
};

namespace {

bool Fail(std::string* error, const char* what, int err) {
    if (error != nullptr) *error = std::string(what) + ": " + std::strerror(err);
    return false;
}

bool MakeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1) return false;
    if (::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1) return false;
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) != -1;
}

}  // namespace

SimWake::~SimWake() {
    if (m_handle != kNone) ::close(static_cast<int>(m_handle));
}

bool SimWake::Create(std::string* error) {
    if (m_handle != kNone) return true;
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd == -1) return Fail(error, "eventfd", errno);
    m_handle = fd;
    return true;
}

void SimWake::Set() const {
    if (m_handle == kNone) return;
    const std::uint64_t one = 1;
    // Fails only with EAGAIN, when the counter is already non-zero: the loop wakes anyway.
    const ssize_t ignored = ::write(static_cast<int>(m_handle), &one, sizeof one);
    static_cast<void>(ignored);
}

SimLink::SimLink(Options options) : m_options(std::move(options)), m_device(new Device) {}

SimLink::~SimLink() { Close(); }

bool SimLink::IsOpen() const { return m_device->fd >= 0; }

bool SimLink::OpenDevice(std::string* error) {
    Close();
    termios raw{};
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    // The assistant sets its own line settings on open; raw from the start means no line
    // discipline echoes or translates a byte before it does.
    if (::cfsetspeed(&raw, B115200) == -1) return Fail(error, "cfsetspeed", errno);
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, &raw, nullptr) == -1) return Fail(error, "openpty", errno);
    // Only the master is kept: holding the slave would let output pile up in the terminal while
    // nobody has the port open, and the next user would read seconds-old telemetry.
    ::close(slave);
    if (!MakeNonBlocking(master)) {
        const int err = errno;
        ::close(master);
        return Fail(error, "fcntl", err);
    }
    m_device->fd = master;
    m_slavePath = name;
    m_peerPresent = false;
    if (!CreateSymlink(error)) {
        Close();
        return false;
    }
    return true;
}

bool SimLink::Adopt(int fd, std::string* error) {
    Close();
    if (fd < 0) return Fail(error, "adopt", EBADF);
    if (!MakeNonBlocking(fd)) {
        const int err = errno;
        ::close(fd);
        return Fail(error, "fcntl", err);
    }
    m_device->fd = fd;
    m_peerPresent = true;
    return true;
}

void SimLink::Close() {
    CloseDevice();
    RemoveSymlink();
    m_slavePath.clear();
    m_peerPresent = false;
    Discard();
}

void SimLink::CloseDevice() {
    if (m_device->fd >= 0) {
        ::close(m_device->fd);  // nothing to do about a failing close of a descriptor we give up
        m_device->fd = -1;
    }
}

bool SimLink::CreateSymlink(std::string* error) {
    if (m_options.symlinkPath.empty()) return true;
    const std::string& path = m_options.symlinkPath;
    // Only a symbolic link is ever replaced: a path that names anything else is refused, so a
    // mistyped --link cannot overwrite a file.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        if (error != nullptr) *error = path + " exists and is not a symbolic link";
        return false;
    }
    // A link to a terminal that is still there is in use (another simulator, or a real port):
    // only a stale link, whose terminal is gone, is replaced.
    struct stat target {};
    if (S_ISLNK(existing.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISCHR(target.st_mode)) {
        if (error != nullptr)
            *error = path + " is in use: it links to a terminal that is still there (another "
                            "orvel-sim?). Stop that one, or choose another --link";
        return false;
    }
    // Made beside the target under a name of this process and renamed over it, so that a stale
    // link is replaced in one step.
    const std::string temporary = path + ".orvel-sim-" + std::to_string(::getpid());
    if (::symlink(m_slavePath.c_str(), temporary.c_str()) == -1)
        return Fail(error, "symlink", errno);
    if (::rename(temporary.c_str(), path.c_str()) == -1) {
        const int err = errno;
        ::unlink(temporary.c_str());  // our own temporary link; nothing else to do if it fails
        return Fail(error, "rename", err);
    }
    return true;
}

void SimLink::RemoveSymlink() {
    if (m_options.symlinkPath.empty() || m_slavePath.empty()) return;
    char target[PATH_MAX] = {};
    const ssize_t n = ::readlink(m_options.symlinkPath.c_str(), target, sizeof target - 1);
    // Only our own link goes: another process may have taken the path since.
    if (n > 0 && m_slavePath == std::string(target, static_cast<std::size_t>(n)))
        ::unlink(m_options.symlinkPath.c_str());
}

namespace {

// A pty master reports POLLHUP while no process has the slave open; it clears when one opens
// it. A socket's hang-up is final, but looking again costs nothing.
bool PeerThere(short revents) { return (revents & (POLLHUP | POLLERR | POLLNVAL)) == 0; }

}  // namespace

void SimLink::RefreshPeer() {
    if (m_device->fd < 0) return;
    pollfd p{m_device->fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == -1) return;  // EINTR: look again on the next pass
    m_peerPresent = PeerThere(p.revents);
}

bool SimLink::SuspendOutput(bool suspended) {
    return m_device->fd >= 0 && ::tcflow(m_device->fd, suspended ? TCOOFF : TCOON) == 0;
}

void SimLink::PrepareWait(WaitSet& set, std::int64_t nowUs) {
    if (m_device->fd < 0 || !m_peerPresent || set.count >= WaitSet::kMax) return;
    short events = POLLIN;
    if (NextWriteUs(nowUs) <= nowUs) events |= POLLOUT;
    set.object[set.count] = m_device->fd;
    set.want[set.count] = events;
    ++set.count;
}

void SimLink::Wait(WaitSet& set, const SimWake& wake, int timeoutMs) {
    pollfd fds[1 + WaitSet::kMax] = {{static_cast<int>(wake.m_handle), POLLIN, 0}};
    for (int i = 0; i < set.count; ++i)
        fds[1 + i] = {static_cast<int>(set.object[i]), set.want[i], 0};
    if (::poll(fds, static_cast<nfds_t>(1 + set.count), timeoutMs) == -1 && errno != EINTR) {
        // Only EFAULT/EINVAL/ENOMEM remain, none of which waiting would cure; pace the loop.
        ::poll(nullptr, 0, timeoutMs);
    }
    for (int i = 0; i < set.count; ++i) set.got[i] = fds[1 + i].revents;
    if ((fds[0].revents & POLLIN) != 0) {
        std::uint64_t wakeups;
        // Fails only with EAGAIN, when another wait consumed it first.
        const ssize_t ignored = ::read(static_cast<int>(wake.m_handle), &wakeups, sizeof wakeups);
        static_cast<void>(ignored);
    }
}

bool SimLink::TakeWaitResult(const WaitSet& set) {
    for (int i = 0; i < set.count; ++i) {
        if (set.object[i] != m_device->fd) continue;
        m_peerPresent = PeerThere(set.got[i]);
        return (set.got[i] & POLLIN) != 0;
    }
    return false;
}

SimLink::ReadResult SimLink::Read(std::vector<std::uint8_t>& out) {
    if (m_device->fd < 0) return ReadResult::PeerAbsent;
    std::uint8_t buffer[4096];
    ReadResult result = ReadResult::Nothing;
    for (;;) {
        const ssize_t n = ::read(m_device->fd, buffer, sizeof buffer);
        if (n > 0) {
            out.insert(out.end(), buffer, buffer + n);
            result = ReadResult::Data;
            continue;
        }
        if (n == -1 && errno == EINTR) continue;
        if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) return result;
        // 0 from a socket or pipe, EIO from a pty master whose slave was closed.
        m_peerPresent = false;
        return result == ReadResult::Data ? result : ReadResult::PeerAbsent;
    }
}

std::size_t SimLink::WriteSome(const std::uint8_t* bytes, std::size_t length) {
    std::size_t written = 0;
    while (written < length) {
        const ssize_t n = ::write(m_device->fd, bytes + written, length - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n == -1 && errno == EINTR) continue;
        if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        m_peerPresent = false;  // EIO or EPIPE: nobody at the other end any more
        break;
    }
    return written;
}
