#include "PtyPeer.h"

#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "MavlinkParser.h"

PtyPeer::PtyPeer(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd == -1) {
        m_error = "open " + path + ": " + std::strerror(errno);
        return;
    }
    termios t{};
    if (::tcgetattr(m_fd, &t) == -1) {
        m_error = std::string("tcgetattr: ") + std::strerror(errno);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B115200);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // No flush after opening: the controller writes nothing until it sees the port open, so
    // everything here is current, and a flush would race with its first frames.
    if (::tcsetattr(m_fd, TCSANOW, &t) == -1) {
        m_error = std::string("tcsetattr: ") + std::strerror(errno);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // The application's parser has one state for the whole process: end whatever frame an
    // earlier peer left half read, so that this peer's first frame is parsed from its start.
    __mavlink_message unused;
    MavlinkParseStatus status;
    for (std::size_t i = 0; i < kMavlinkMaxFrame; ++i) ParseMavlinkByte(0, &unused, &status);
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    m_reader = std::thread(&PtyPeer::Read, this);
}

PtyPeer::~PtyPeer() { Close(); }

void PtyPeer::Close() {
    if (m_reader.joinable()) {
        const std::uint64_t one = 1;
        if (::write(m_stopFd, &one, sizeof one) != sizeof one) std::abort();
        m_reader.join();
    }
    if (m_stopFd >= 0) ::close(m_stopFd);
    if (m_fd >= 0) ::close(m_fd);
    m_stopFd = m_fd = -1;
}

void PtyPeer::Read() {
    std::uint8_t buffer[4096];
    __mavlink_message message;
    MavlinkParseStatus status{};
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) == -1) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents == 0) continue;
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n == -1 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {  // EIO or end of file: the controller's side is gone
            std::lock_guard lock(m_mutex);
            m_hungUp = true;
            m_changed.notify_all();
            return;
        }
        std::lock_guard lock(m_mutex);
        m_bytes += static_cast<std::uint64_t>(n);
        for (ssize_t i = 0; i < n; ++i) {
            if (ParseMavlinkByte(buffer[i], &message, &status) == 1) m_frames.push_back(message);
            m_checksumErrors += status.checksumErrors;
        }
        m_changed.notify_all();
    }
}

bool PtyPeer::Send(const CMavLinkBridge& bridge) {
    return SendBytes({bridge.m_TxBuffer, bridge.m_TxBuffer + bridge.m_TxLength});
}

bool PtyPeer::SendBytes(const std::vector<std::uint8_t>& bytes) {
    return testing_support::WriteAll(m_fd, bytes);
}

std::optional<__mavlink_message> PtyPeer::WaitFor(const Predicate& match, int timeoutMs,
                                                  std::size_t from) {
    std::optional<__mavlink_message> found;
    std::size_t next = from;
    WaitUntil(
        [&] {
            for (; next < m_frames.size(); ++next) {
                if (match(m_frames[next])) {
                    found = m_frames[next];
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool PtyPeer::WaitForCount(const Predicate& match, std::size_t count, int timeoutMs,
                           std::size_t from) {
    return WaitUntil(
        [&] {
            std::size_t n = 0;
            for (std::size_t i = from; i < m_frames.size(); ++i) n += match(m_frames[i]) ? 1 : 0;
            return n >= count;
        },
        timeoutMs);
}

bool PtyPeer::WaitForBytes(std::uint64_t bytes, int timeoutMs) {
    return WaitUntil([&] { return m_bytes >= bytes; }, timeoutMs);
}

bool PtyPeer::WaitForHangUp(int timeoutMs) {
    return WaitUntil([&] { return m_hungUp; }, timeoutMs);
}

bool PtyPeer::WaitUntil(const std::function<bool()>& cond, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), cond);
}

std::vector<__mavlink_message> PtyPeer::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::size_t PtyPeer::Count() const {
    std::lock_guard lock(m_mutex);
    return m_frames.size();
}

std::vector<__mavlink_message> PtyPeer::Matching(const Predicate& match, std::size_t from) const {
    std::lock_guard lock(m_mutex);
    std::vector<__mavlink_message> result;
    for (std::size_t i = from; i < m_frames.size(); ++i)
        if (match(m_frames[i])) result.push_back(m_frames[i]);
    return result;
}

std::uint64_t PtyPeer::BytesReceived() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::uint64_t PtyPeer::ChecksumErrors() const {
    std::lock_guard lock(m_mutex);
    return m_checksumErrors;
}

bool PtyPeer::HungUp() const {
    std::lock_guard lock(m_mutex);
    return m_hungUp;
}

namespace peer {

PtyPeer::Predicate Id(std::uint8_t msgid) {
    return [msgid](const __mavlink_message& m) { return m.msgid == msgid; };
}

std::string TextOf(const __mavlink_message& m) {
    const char* text = reinterpret_cast<const char*>(m.payload() + 1);
    return std::string(text, strnlen(text, kMavlinkStatusTextLength));
}

std::string ParamIdOf(const __mavlink_message& m) {
    const char* id = reinterpret_cast<const char*>(m.payload() + 8);
    return std::string(id, strnlen(id, kMavlinkParamIdLength));
}

PtyPeer::Predicate ParamValueOf(const std::string& name) {
    return [name](const __mavlink_message& m) {
        return m.msgid == MAVLINK_MSG_ID_PARAM_VALUE && ParamIdOf(m) == name;
    };
}

PtyPeer::Predicate StatusText(std::uint8_t severity, const std::string& text) {
    return [severity, text](const __mavlink_message& m) {
        return m.msgid == MAVLINK_MSG_ID_STATUSTEXT && m.payload()[0] == severity &&
               TextOf(m) == text;
    };
}

PtyPeer::Predicate CommandAck(std::uint16_t command, std::uint8_t result) {
    return [command, result](const __mavlink_message& m) {
        return m.msgid == MAVLINK_MSG_ID_COMMAND_ACK &&
               mavwire::Get<std::uint16_t>(m.payload(), 0) == command && m.payload()[2] == result;
    };
}

}  // namespace peer

bool Eventually(const std::function<bool()>& cond, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return cond();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
