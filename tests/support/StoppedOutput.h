#pragma once
// A controller that stops taking bytes, as a wedged firmware does with its USB endpoint still
// there: the output of the terminal at path (a pseudo-terminal's slave, which the code under
// test opens as the controller's port) is stopped from the device side while this lives. The
// code's writes then take nothing, and wait.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace testing_support {

class StoppedOutput {
public:
    explicit StoppedOutput(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        stopped_ = fd_ != -1 && ::tcflow(fd_, TCOOFF) == 0;
    }
    ~StoppedOutput() {
        Resume();
        if (fd_ != -1) ::close(fd_);
    }
    StoppedOutput(const StoppedOutput&) = delete;
    StoppedOutput& operator=(const StoppedOutput&) = delete;

    bool Stopped() const { return stopped_; }
    /// The device takes bytes again.
    void Resume() {
        if (stopped_) ::tcflow(fd_, TCOON);
        stopped_ = false;
    }

private:
    int fd_;
    bool stopped_ = false;
};

}  // namespace testing_support
