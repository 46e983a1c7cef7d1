#pragma once
// A pseudo-terminal for tests of the serial link: the code under test opens the slave by its
// path, the test plays the device on the master. Closing the master is an unplug.
//
// The test keeps its own slave descriptor open for the terminal's whole life, so the master
// never reports a hang-up between the code's connections; the slave starts raw so that nothing
// written before a connection is echoed back.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

/// Writes every byte to fd, going on after short writes and EINTR; false on any other failure.
inline bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n == -1 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

class PseudoTerminal {
public:
    PseudoTerminal() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) == -1) return;
        // Programs the test starts (and the servers they start) must not hold the master: the
        // last close of the master is the unplug.
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
        char name[128];
        if (::ttyname_r(slave_, name, sizeof name) != 0) return;
        path_ = name;
        termios tio{};
        if (::tcgetattr(slave_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(slave_, TCSANOW, &tio);
        }
    }
    ~PseudoTerminal() {
        CloseMaster();
        CloseSlave();
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return master_ != -1 && !path_.empty(); }
    const std::string& SlavePath() const { return path_; }
    int Master() const { return master_; }
    int Slave() const { return slave_; }

    /// Writes every byte to the master in one write call where the terminal takes them.
    bool Write(const std::vector<std::uint8_t>& bytes) const { return WriteAll(master_, bytes); }

    /// Reads from the master until count bytes arrived or timeout passed.
    std::vector<std::uint8_t> Read(std::size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        std::vector<std::uint8_t> got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            std::uint8_t buffer[4096];
            const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
            if (n == 0 || (n == -1 && errno != EINTR && errno != EAGAIN)) break;
        }
        return got;
    }

    /// Bytes waiting on the slave side, not yet read by the code under test.
    int QueuedForSlave() const {
        int count = -1;
        ::ioctl(slave_, FIONREAD, &count);
        return count;
    }

    /// Unplug: the slave side hangs up and the slave's path disappears.
    void CloseMaster() {
        if (master_ != -1) ::close(master_);
        master_ = -1;
    }
    void CloseSlave() {
        if (slave_ != -1) ::close(slave_);
        slave_ = -1;
    }
    /// Hang-up of every slave descriptor; the master stays and the path can be opened again.
    bool HangUpSlave() const { return ::ioctl(slave_, TIOCVHANGUP) == 0; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace testing_support
