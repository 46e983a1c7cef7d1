#include "SimLink.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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

bool SimLink::OpenPty(std::string* error) {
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
    m_fd = master;
    m_isPty = true;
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
    m_fd = fd;
    m_isPty = false;
    m_peerPresent = true;
    return true;
}

void SimLink::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);  // nothing to do about a failing close of a descriptor we give up
        m_fd = -1;
    }
    RemoveSymlink();
    m_slavePath.clear();
    m_peerPresent = false;
    Discard();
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

void SimLink::RefreshPeer() {
    if (m_fd < 0) return;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == -1) return;  // EINTR: look again on the next pass
    OnPollEvents(p.revents);
}

void SimLink::OnPollEvents(short revents) {
    // A pty master reports POLLHUP while no process has the slave open; it clears when one
    // opens it. A socket's hang-up is final, but looking again costs nothing.
    m_peerPresent = (revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

SimLink::ReadResult SimLink::Read(std::vector<std::uint8_t>& out) {
    if (m_fd < 0) return ReadResult::PeerAbsent;
    std::uint8_t buffer[4096];
    ReadResult result = ReadResult::Nothing;
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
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

bool SimLink::Enqueue(const std::uint8_t* bytes, std::size_t length, bool unpaced) {
    if (m_fd < 0 || !m_peerPresent) return false;
    if (!unpaced && Pending() + length > m_options.txCapacityBytes) return false;
    if (m_head > 0 && m_head >= m_tx.size() / 2) {
        m_tx.erase(m_tx.begin(), m_tx.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    m_tx.insert(m_tx.end(), bytes, bytes + length);
    if (unpaced) m_allowance += static_cast<double>(length);
    return true;
}

double SimLink::Cap() const {
    // Up to 50 ms of line time saved up while idle, so a frame after a pause leaves at once
    // but a long pause does not turn into a burst.
    const double rate = m_options.lineRateBytesPerSecond;
    return rate / 20.0 > 64.0 ? rate / 20.0 : 64.0;
}

void SimLink::Refill(std::int64_t nowUs) {
    if (m_options.lineRateBytesPerSecond == 0) return;
    if (!m_refilled) {
        m_refilled = true;
        m_lastRefillUs = nowUs;
    }
    if (nowUs <= m_lastRefillUs) return;
    const double rate = m_options.lineRateBytesPerSecond;
    const double cap = Cap();
    const double earned = static_cast<double>(nowUs - m_lastRefillUs) * rate / 1e6;
    if (m_allowance < cap) m_allowance = m_allowance + earned < cap ? m_allowance + earned : cap;
    m_lastRefillUs = nowUs;
}

std::size_t SimLink::Flush(std::int64_t nowUs) {
    if (m_fd < 0 || Pending() == 0) return 0;
    Refill(nowUs);
    std::size_t budget = Pending();
    if (m_options.lineRateBytesPerSecond != 0) {
        const auto allowed = static_cast<std::size_t>(m_allowance);
        if (allowed < budget) budget = allowed;
    }
    std::size_t written = 0;
    while (written < budget) {
        const ssize_t n = ::write(m_fd, m_tx.data() + m_head, budget - written);
        if (n > 0) {
            m_head += static_cast<std::size_t>(n);
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n == -1 && errno == EINTR) continue;
        if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        m_peerPresent = false;  // EIO or EPIPE: nobody at the other end any more
        break;
    }
    if (m_options.lineRateBytesPerSecond != 0) m_allowance -= static_cast<double>(written);
    if (m_head == m_tx.size()) {
        m_tx.clear();
        m_head = 0;
    }
    return written;
}

std::size_t SimLink::Discard() {
    const std::size_t dropped = Pending();
    m_tx.clear();
    m_head = 0;
    // Credit left by a discarded burst must not let later paced frames through unpaced.
    if (m_allowance > Cap()) m_allowance = Cap();
    return dropped;
}

std::int64_t SimLink::NextWriteUs(std::int64_t nowUs) const {
    if (Pending() == 0) return INT64_MAX;
    if (m_options.lineRateBytesPerSecond == 0 || m_allowance >= 1.0) return nowUs;
    const double missing = 1.0 - m_allowance;
    return nowUs + static_cast<std::int64_t>(missing * 1e6 / m_options.lineRateBytesPerSecond) + 1;
}
