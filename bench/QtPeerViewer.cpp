// qt_peer_viewer: the minimal Qt viewer Orvel is measured against on Linux. One 850 x 600 window
// of eight sliders and six read-only line edits, the port opened raw at 115200 baud, its bytes
// read on the window thread when a socket notifier says they are there, the stream requests of
// Orvel's connection, and the controls set from every RC_CHANNELS_RAW (Qt repaints what changed
// once per turn of the loop). Prints "connected" once the requests are written.
// Usage: qt_peer_viewer DEVICE   (bench/linux_peers.sh runs it)

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PeerStream.h"

namespace {

int OpenPort(const char* device) {
    const int fd = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return -1;
    termios settings{};
    if (::tcgetattr(fd, &settings) == -1) {
        ::close(fd);
        return -1;
    }
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B115200);
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(fd, TCSANOW, &settings) == -1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void WriteAll(int fd, const std::vector<std::uint8_t>& frame) {
    std::size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::write(fd, frame.data() + done, frame.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == -1 && errno != EAGAIN && errno != EINTR) {
            return;  // the viewer keeps no link state: a lost request shows as a still window
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: qt_peer_viewer DEVICE\n", stderr);
        return 2;
    }
    const int fd = OpenPort(argv[1]);
    if (fd == -1) {
        std::fprintf(stderr, "qt_peer_viewer: cannot open %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    QWidget window;
    window.setWindowTitle("Peer");
    window.setFixedSize(850, 600);
    QSlider* sliders[8];
    QLineEdit* edits[6];
    for (int i = 0; i < 8; ++i) {
        sliders[i] = new QSlider(Qt::Horizontal, &window);
        sliders[i]->setGeometry(40, 40 + 60 * i, 400, 30);
        sliders[i]->setRange(1000, 2000);
        sliders[i]->setTickPosition(QSlider::TicksBelow);
        sliders[i]->setTickInterval(100);
    }
    for (int i = 0; i < 6; ++i) {
        edits[i] = new QLineEdit("N/A", &window);
        edits[i]->setGeometry(470, 42 + 60 * i, 60, 24);
        edits[i]->setReadOnly(true);
    }
    window.show();

    RcStreamReader stream;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n == 0 || (errno != EAGAIN && errno != EINTR)) notifier.setEnabled(false);
            return;
        }
        stream.Feed(buffer, static_cast<std::size_t>(n), [&](const RcChannels& channels) {
            for (int i = 0; i < 8; ++i) sliders[i]->setValue(channels[i]);
            for (int i = 0; i < 6; ++i) {
                const QString text = QString::number(channels[i]);
                if (edits[i]->text() != text) edits[i]->setText(text);
            }
        });
    });
    for (const auto& frame : ConnectionStreamRequests()) {
        WriteAll(fd, frame);
        QThread::msleep(kPauseAfterFrameMs);
    }
    std::puts("connected");
    std::fflush(stdout);
    const int result = app.exec();
    ::close(fd);
    return result;
}
