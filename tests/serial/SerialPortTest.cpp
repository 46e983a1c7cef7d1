// CSerialEx2 on real pseudo-terminals: opening and configuring, exclusive use, the reader
// thread's chunks, writing, the stop handshake and the blocking read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProcessStats.h"
#include "PseudoTerminal.h"
#include "SerialEx2.h"

namespace {

using testing_support::OpenDescriptorCount;
using testing_support::PseudoTerminal;
using testing_support::SettleRuntimeThreads;
using testing_support::ThreadCount;
using testing_support::WaitUntil;

// Records what the reader thread delivers.
class RecordingPort final : public CSerialEx2 {
public:
    ~RecordingPort() { StopAndClose(); }

    std::vector<std::uint8_t> Bytes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }
    std::vector<int> Chunks() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chunks_;
    }
    int LinkLost() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return linkLost_;
    }
    bool WaitForBytes(std::size_t count) const {
        return WaitUntil([&] { return Bytes().size() >= count; });
    }

private:
    void OnDataReceived(const char* data, int length) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (length == kLinkLost && data == nullptr) {
            ++linkLost_;
            return;
        }
        chunks_.push_back(length);
        if (length > 0) bytes_.insert(bytes_.end(), data, data + length);
    }

    mutable std::mutex mutex_;
    std::vector<std::uint8_t> bytes_;
    std::vector<int> chunks_;
    int linkLost_ = 0;
};

void Close(CSerialEx2& port) {
    ASSERT_TRUE(WaitUntil([&] { return port.Disconnect(); }));
}

std::vector<std::uint8_t> Pattern(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// errno of open() by an unprivileged program (0 when it could open the device). The superuser
// passes TIOCEXCL, so as root the open runs in a child that has given up root.
int OpenErrnoOfUnprivilegedProgram(const std::string& path) {
    if (::geteuid() != 0) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd == -1) return errno;
        ::close(fd);
        return 0;
    }
    if (::chmod(path.c_str(), 0666) == -1) return -1;  // so that permissions cannot be the reason
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresgid(65534, 65534, 65534) == -1 || ::setresuid(65534, 65534, 65534) == -1) {
            ::_exit(255);
        }
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::_exit(fd == -1 ? errno : 0);
    }
    int status = 0;
    if (child == -1 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class SerialPort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.IsOpen());
        SettleRuntimeThreads();
    }

    PseudoTerminal pty_;
    RecordingPort port_;
};

TEST_F(SerialPort, Connect_StandardRates_ConfigureRawEightNoneOneAtThatRate) {
    const struct {
        int baud;
        speed_t speed;
    } rates[] = {{9600, B9600}, {57600, B57600}, {115200, B115200}, {921600, B921600}};
    for (const auto& rate : rates) {
        ASSERT_TRUE(port_.Connect(pty_.SlavePath(), rate.baud, true)) << rate.baud;
        termios tio{};
        ASSERT_EQ(::tcgetattr(pty_.Slave(), &tio), 0);
        EXPECT_EQ(::cfgetospeed(&tio), rate.speed);
        EXPECT_EQ(::cfgetispeed(&tio), rate.speed);
        EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        Close(port_);
    }
}

TEST_F(SerialPort, Connect_Failing_LeavesThePortClosedAndNothingOpen) {
    const struct {
        std::string device;
        int baud;
        SerialError error;
    } cases[] = {
        {"/dev/orvel-no-such-device", 115200, SerialError::NotFound},
        {pty_.SlavePath(), 12345, SerialError::UnsupportedSetting},
        {pty_.SlavePath(), 0, SerialError::UnsupportedSetting},
        {"/dev/null", 115200, SerialError::NotSerial},
    };
    for (const bool wasOpen : {false, true}) {
        for (const auto& c : cases) {
            const int descriptors = OpenDescriptorCount();
            const int threads = ThreadCount();
            if (wasOpen) {
                ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
            }
            EXPECT_FALSE(port_.Connect(c.device, c.baud, true)) << c.device << " " << c.baud;
            EXPECT_EQ(port_.LastError(), c.error) << c.device << " " << c.baud;
            EXPECT_FALSE(port_.IsConnected());
            EXPECT_TRUE(port_.Disconnect());
            EXPECT_EQ(OpenDescriptorCount(), descriptors);
            EXPECT_EQ(ThreadCount(), threads);
        }
    }
    // A failed attempt leaves nothing behind on the device either.
    EXPECT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    Close(port_);
}

TEST_F(SerialPort, Connect_OpenPort_ClosesItAndItsReaderFirst) {
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    const int descriptors = OpenDescriptorCount();
    const int threads = ThreadCount();

    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 57600, true));
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_EQ(ThreadCount(), threads);
    ASSERT_TRUE(pty_.Write(Text("once")));
    ASSERT_TRUE(port_.WaitForBytes(4));
    EXPECT_EQ(port_.Bytes(), Text("once"));  // one reader: nothing is read twice or lost
    Close(port_);
}

TEST_F(SerialPort, Connect_DeviceHeldByAnotherPort_FailsBusyUntilReleased) {
    RecordingPort holder;
    RecordingPort other;
    ASSERT_TRUE(holder.Connect(pty_.SlavePath(), 115200, true));
    const int descriptors = OpenDescriptorCount();

    EXPECT_FALSE(other.Connect(pty_.SlavePath(), 115200, true));
    EXPECT_EQ(other.LastError(), SerialError::Busy);
    EXPECT_FALSE(other.IsConnected());
    EXPECT_EQ(OpenDescriptorCount(), descriptors);

    // The failed attempt took nothing from the holder.
    ASSERT_TRUE(pty_.Write(Text("still mine")));
    ASSERT_TRUE(holder.WaitForBytes(10));
    EXPECT_EQ(holder.Bytes(), Text("still mine"));
    ASSERT_TRUE(holder.WriteToPort("ok", 2));
    EXPECT_EQ(pty_.Read(2), Text("ok"));

    Close(holder);
    EXPECT_TRUE(other.Connect(pty_.SlavePath(), 115200, true));
    Close(other);
}

TEST_F(SerialPort, Connect_HeldPort_RefusesOtherProgramsUntilClosed) {
    EXPECT_EQ(OpenErrnoOfUnprivilegedProgram(pty_.SlavePath()), 0);
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    EXPECT_EQ(OpenErrnoOfUnprivilegedProgram(pty_.SlavePath()), EBUSY);
    Close(port_);
    // The exclusive flag is the terminal's and would outlive the port while the test's own
    // descriptor keeps the terminal open.
    EXPECT_EQ(OpenErrnoOfUnprivilegedProgram(pty_.SlavePath()), 0);
}

TEST_F(SerialPort, Receive_MoreThanOneChunkQueued_ArrivesWholeInChunksOfAtMost4096) {
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    const auto sent = Pattern(20000);
    ASSERT_TRUE(pty_.Write(sent));
    ASSERT_TRUE(port_.WaitForBytes(sent.size()));
    EXPECT_EQ(port_.Bytes(), sent);
    const auto chunks = port_.Chunks();
    EXPECT_GE(chunks.size(), 5u);
    for (const int length : chunks) {
        EXPECT_GE(length, 0);
        EXPECT_LE(length, CSerialEx2::kReadChunkBytes);
    }
    Close(port_);
}

TEST_F(SerialPort, WriteToPort_Open_DeliversEveryByteToTheDevice) {
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));

    const auto frame = Pattern(263);
    ASSERT_TRUE(port_.WriteToPort(reinterpret_cast<const char*>(frame.data()), 263));
    EXPECT_EQ(pty_.Read(263), frame);
    EXPECT_TRUE(port_.WriteToPort(nullptr, 0));
    EXPECT_FALSE(port_.WriteToPort("x", -1));
    EXPECT_EQ(port_.LastError(), SerialError::InvalidArgument);

    // Far more than the terminal buffers: the write waits for room until the device has taken
    // everything.
    const auto large = Pattern(1 << 20);
    std::vector<std::uint8_t> received;
    std::thread device([&] { received = pty_.Read(large.size()); });
    EXPECT_TRUE(port_.WriteToPort(reinterpret_cast<const char*>(large.data()),
                                 static_cast<int>(large.size())));
    device.join();
    EXPECT_EQ(received, large);
    Close(port_);
}

TEST_F(SerialPort, WriteToPort_Closed_FailsAndWritesNothing) {
    EXPECT_FALSE(port_.WriteToPort("lost", 4));
    EXPECT_EQ(port_.LastError(), SerialError::NotOpen);
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    Close(port_);
    EXPECT_FALSE(port_.WriteToPort("lost", 4));

    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    ASSERT_TRUE(port_.WriteToPort("Z", 1));
    EXPECT_EQ(pty_.Read(1), Text("Z"));  // the first byte the device ever sees
    Close(port_);
}

TEST_F(SerialPort, Disconnect_WithReader_StopsItFirstThenCloses) {
    EXPECT_TRUE(port_.Disconnect());  // closed: at once

    const int threads = ThreadCount();
    const int descriptors = OpenDescriptorCount();
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    EXPECT_EQ(ThreadCount(), threads + 1);
    EXPECT_FALSE(port_.Disconnect());  // the reader is being stopped
    EXPECT_TRUE(port_.IsConnected());
    ASSERT_TRUE(WaitUntil([&] { return port_.Disconnect(); }));
    EXPECT_FALSE(port_.IsConnected());
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_TRUE(port_.Disconnect());
    EXPECT_EQ(port_.LinkLost(), 0);  // closing by the owner is not a lost link
}

TEST_F(SerialPort, ReadFromPort_WithoutReader_ReadsWhatTheDeviceSent) {
    char buffer[64];
    EXPECT_EQ(port_.ReadFromPort(buffer, sizeof buffer), -1);

    const int threads = ThreadCount();
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, false));
    EXPECT_EQ(ThreadCount(), threads);  // no reader thread

    // Nothing sent: the read gives up after its wait for a first byte.
    EXPECT_EQ(port_.ReadFromPort(buffer, sizeof buffer), 0);

    ASSERT_TRUE(pty_.Write(Text("hello")));
    std::string got;
    ASSERT_TRUE(WaitUntil([&] {
        const int n = port_.ReadFromPort(buffer, sizeof buffer);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        return n < 0 || got.size() >= 5;
    }));
    EXPECT_EQ(got, "hello");
    EXPECT_TRUE(port_.WriteToPort("back", 4));
    EXPECT_EQ(pty_.Read(4), Text("back"));
    EXPECT_TRUE(port_.Disconnect());  // no reader to stop: closed at once

    // With a reader thread, the input is the reader's.
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    EXPECT_EQ(port_.ReadFromPort(buffer, sizeof buffer), -1);
    EXPECT_EQ(port_.LastError(), SerialError::NotOpen);
    Close(port_);
}

TEST_F(SerialPort, Unplug_RawPort_ReportsLinkLostOnceWithNullData) {
    ASSERT_TRUE(port_.Connect(pty_.SlavePath(), 115200, true));
    ASSERT_TRUE(pty_.Write(Text("last words")));
    ASSERT_TRUE(port_.WaitForBytes(10));
    pty_.CloseMaster();
    ASSERT_TRUE(WaitUntil([&] { return port_.LinkLost() == 1; }));
    EXPECT_TRUE(port_.IsConnected());  // the owner closes it
    EXPECT_FALSE(port_.WriteToPort("x", 1));
    EXPECT_EQ(port_.LastError(), SerialError::DeviceGone);
    Close(port_);
    EXPECT_EQ(port_.LinkLost(), 1);
    EXPECT_EQ(port_.Bytes(), Text("last words"));
}

}  // namespace
