// The POSIX terminal backend of CSerialEx2 (Linux: the wake-up is an eventfd).
//
// Every system call is checked in one shape, `if (call == -1) return Fail(errno);`, and every
// failure goes through the one errno map below. Errors ignored on purpose say why.

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "SerialPortBackend.h"

namespace serial_backend {
namespace {

SerialError Fail(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
        return SerialError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return SerialError::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK:  // flock's answer while another descriptor holds the device
        return SerialError::Busy;
    case ENOTTY:
    case EISDIR:  // a folder named as the port
        return SerialError::NotSerial;
    case EINVAL:
        return SerialError::UnsupportedSetting;
    case EIO:
    case EPIPE:
        return SerialError::DeviceGone;
    case ETIMEDOUT:
        return SerialError::Timeout;
    default:
        return SerialError::Other;
    }
}

// Pseudo-terminals and some adapters have no modem-control lines; the link works without DTR.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL; }

struct StandardRate {
    int baud;
    speed_t speed;
};

constexpr StandardRate kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedFor(int baud, speed_t& speed) {
    for (const StandardRate& rate : kRates) {
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

bool FrameBitsFor(const SerialLineSettings& line, tcflag_t& bits) {
    switch (line.dataBits) {
    case 5: bits = CS5; break;
    case 6: bits = CS6; break;
    case 7: bits = CS7; break;
    case 8: bits = CS8; break;
    default: return false;
    }
    switch (line.parity) {
    case 'N': break;
    case 'E': bits |= PARENB; break;
    case 'O': bits |= PARENB | PARODD; break;
    default: return false;
    }
    if (line.stopBits == 2) {
        bits |= CSTOPB;
    } else if (line.stopBits != 1) {
        return false;
    }
    return true;
}

constexpr tcflag_t kFrameMask = CSIZE | PARENB | PARODD | CSTOPB;

// Raw line at the given speed and frame. tcsetattr succeeds when any part of the request was
// applied, so what the driver kept is read back and compared.
SerialError ConfigureLine(int fd, speed_t speed, tcflag_t frameBits) {
    termios tio{};
    if (::tcgetattr(fd, &tio) == -1) return Fail(errno);
    ::cfmakeraw(&tio);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    tio.c_cflag &= ~(kFrameMask | CRTSCTS);
    tio.c_cflag |= frameBits | CLOCAL | CREAD;
    // Reads return what is queued at once; ReadForUpTo does the waiting.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) == -1) return Fail(errno);
    if (::cfsetospeed(&tio, speed) == -1) return Fail(errno);
    if (::tcsetattr(fd, TCSANOW, &tio) == -1) return Fail(errno);

    termios applied{};
    if (::tcgetattr(fd, &applied) == -1) return Fail(errno);
    if (::cfgetispeed(&applied) != speed || ::cfgetospeed(&applied) != speed ||
        (applied.c_cflag & kFrameMask) != frameBits) {
        return SerialError::UnsupportedSetting;
    }
    return SerialError::None;
}

// Everything after the lock: exclusive use, line settings, empty queues, DTR. The descriptor
// stays non-blocking in both modes: every wait is a poll() with a deadline, so that a device
// that stops taking bytes cannot hold a write in the kernel.
SerialError Configure(int fd, speed_t speed, tcflag_t frameBits) {
    if (::ioctl(fd, TIOCEXCL) == -1) return Fail(errno);
    const SerialError line = ConfigureLine(fd, speed, frameBits);
    if (line != SerialError::None) return line;
    if (::tcflush(fd, TCIOFLUSH) == -1) return Fail(errno);
    const int dtr = TIOCM_DTR;
    if (::ioctl(fd, TIOCMBIS, &dtr) == -1 && !NoModemLines(errno)) return Fail(errno);
    return SerialError::None;
}

using Clock = std::chrono::steady_clock;

// Milliseconds from now until deadline, rounded up, never negative.
int MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

SerialError Open(const std::string& device, const SerialLineSettings& line, PortHandle& port) {
    port = kNoPort;
    speed_t speed;
    tcflag_t frameBits;
    if (!SpeedFor(line.baud, speed) || !FrameBitsFor(line, frameBits)) {
        return SerialError::UnsupportedSetting;
    }

    // Opened non-blocking so that a port without carrier does not hold the open; CLOCAL then
    // makes the line independent of carrier.
    int fd;
    do {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) return Fail(errno);

    // The lock keeps out other port objects and cooperating programs, root included (root
    // passes TIOCEXCL); TIOCEXCL keeps out everybody else.
    if (::flock(fd, LOCK_EX | LOCK_NB) == -1) {
        const SerialError error = Fail(errno);
        // Nothing was changed on a device that somebody else holds; the descriptor is just let go.
        (void)::close(fd);
        return error;
    }
    const SerialError error = Configure(fd, speed, frameBits);
    if (error != SerialError::None) {
        Close(fd);
        return error;
    }
    port = fd;
    return SerialError::None;
}

void Close(PortHandle handle) {
    // An open that failed closes here; its caller may still want the failure's errno.
    const int failure = errno;
    const int port = static_cast<int>(handle);
    const int dtr = TIOCM_DTR;
    // Fails without modem lines or on a device that has gone; closing goes on regardless.
    (void)::ioctl(port, TIOCMBIC, &dtr);
    // Fails on a device that has gone, whose queues are gone with it.
    (void)::tcflush(port, TCIOFLUSH);
    // The exclusive flag belongs to the tty and outlives this descriptor while another one (a
    // pseudo-terminal's other users) keeps the tty open.
    (void)::ioctl(port, TIOCNXCL);
    // Linux releases the descriptor even when close reports an error.
    (void)::close(port);
    errno = failure;
}

SerialError CreateWake(PortHandle& wake) {
    wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake == -1) return Fail(errno);
    return SerialError::None;
}

void Wake(PortHandle wake) {
    const std::uint64_t one = 1;
    // Fails only when the counter is saturated, which leaves the wake-up pending all the same.
    // (A plain cast to void does not silence glibc's warn_unused_result under fortification.)
    [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(wake), &one, sizeof one);
}

void CloseWake(PortHandle wake) {
    // Linux releases the descriptor even when close reports an error.
    (void)::close(static_cast<int>(wake));
}

PortEvent WaitForEvent(PortHandle port, PortHandle wake) {
    pollfd fds[2] = {{static_cast<int>(port), POLLIN, 0}, {static_cast<int>(wake), POLLIN, 0}};
    if (::poll(fds, 2, -1) == -1) {
        return errno == EINTR || errno == EAGAIN ? PortEvent::Retry : PortEvent::HungUp;
    }
    if (fds[1].revents != 0) {
        std::uint64_t count;
        // Consumes the wake-up; if it failed, the next wait would only report it again.
        [[maybe_unused]] const ssize_t taken = ::read(static_cast<int>(wake), &count, sizeof count);
        return PortEvent::Woken;
    }
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return PortEvent::HungUp;
    if ((fds[0].revents & POLLIN) != 0) return PortEvent::Input;
    return PortEvent::Retry;
}

int QueuedBytes(PortHandle port) {
    int count = 0;
    if (::ioctl(static_cast<int>(port), FIONREAD, &count) == -1) return -1;
    return count;
}

ReadStatus ReadSome(PortHandle port, void* buffer, int length, int& count, SerialError& error) {
    count = 0;
    error = SerialError::None;
    const ssize_t got = ::read(static_cast<int>(port), buffer, static_cast<std::size_t>(length));
    if (got >= 0) {
        count = static_cast<int>(got);
        return ReadStatus::Done;
    }
    if (errno == EINTR || errno == EAGAIN) return ReadStatus::Retry;
    error = Fail(errno);
    return ReadStatus::Failed;
}

ReadStatus ReadQueued(PortHandle port, void* buffer, int length, int& count, SerialError& error) {
    // The descriptor is non-blocking: a read returns what the driver holds, at most length. With
    // VMIN and VTIME 0 a tty reads 0 bytes both when nothing is there and once it is hung up;
    // which one it is, the wait's POLLHUP says, so 0 here is "nothing there".
    const ReadStatus status = ReadSome(port, buffer, length, count, error);
    return status == ReadStatus::Done && count == 0 && length > 0 ? ReadStatus::Retry : status;
}

SerialError WriteAll(PortHandle handle, const char* data, int length, int timeoutMs,
                     int& written) {
    const int port = static_cast<int>(handle);
    written = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (written < length) {
        const ssize_t wrote =
            ::write(port, data + written, static_cast<std::size_t>(length - written));
        if (wrote > 0) {
            written += static_cast<int>(wrote);
            continue;
        }
        if (wrote == -1 && errno == EINTR) continue;
        if (wrote == -1 && errno != EAGAIN) return Fail(errno);
        // The driver's queue is full: wait until it takes more, but only until the deadline of
        // the whole call, so that a device taking a byte now and then cannot stretch it.
        const int left = MsUntil(deadline);
        if (left == 0) return SerialError::Timeout;
        pollfd room{port, POLLOUT, 0};
        const int ready = ::poll(&room, 1, left);
        if (ready == -1 && errno == EINTR) continue;
        if (ready == -1) return Fail(errno);
        if (ready == 0) return SerialError::Timeout;
        if ((room.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return SerialError::DeviceGone;
    }
    return SerialError::None;
}

ReadStatus ReadForUpTo(PortHandle handle, void* buffer, int length, int timeoutMs, int& count,
                       SerialError& error) {
    const int port = static_cast<int>(handle);
    count = 0;
    error = SerialError::None;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd input{port, POLLIN, 0};
        const int ready = ::poll(&input, 1, MsUntil(deadline));
        if (ready == -1 && errno == EINTR) continue;
        if (ready == -1) {
            error = Fail(errno);
            return ReadStatus::Failed;
        }
        if (ready == 0) return ReadStatus::Done;
        // A hung-up terminal reports POLLHUP and reads end of file at every call. Bytes the
        // driver still holds go to the caller first, the loss with the next call.
        if ((input.revents & POLLIN) == 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            error = SerialError::DeviceGone;
            return ReadStatus::Failed;
        }
        const ReadStatus status = ReadSome(handle, buffer, length, count, error);
        if (status == ReadStatus::Retry) continue;
        if (status == ReadStatus::Done && count == 0 && length > 0) {
            error = SerialError::DeviceGone;  // end of file: the tty was hung up
            return ReadStatus::Failed;
        }
        return status;
    }
}

}  // namespace serial_backend
