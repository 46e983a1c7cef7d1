// The mark on Linux: a listening unix socket in the abstract namespace, named for the user and
// the port's real path, which the kernel removes with the last descriptor (so with the process,
// however it ends). Connecting to it is the request to come to the front; both sides check that
// the other is the same user. The window thread's loop watches the socket and wakes only when a
// request comes.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "Dialog.h"
#include "PortClaim.h"

namespace {

// After the system refused to take a waiting request (no descriptor left), how long the mark
// waits before it looks again, milliseconds: a request is a user's start of a second Orvel,
// which this delay answers well within a glance.
constexpr int kRetryMs = 150;

// The address of device's mark: "\0orvel-port-UID-NAME", NAME from the real path, so that
// /dev/serial/by-id/... and /dev/ttyACM0 are the same port.
std::optional<sockaddr_un> MarkAddress(const std::string& device, socklen_t* length) {
    std::string path = device;
    if (char* real = ::realpath(device.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    const std::string name =
        "orvel-port-" + std::to_string(::getuid()) + "-" + PortClaimName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path + 1, name.data(), name.size());  // sun_path[0] == 0: abstract
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

struct PortClaim::State {
    explicit State(ui::Dialog& w) : window(w) {}

    ui::Dialog& window;
    int listener = -1;
    std::unique_ptr<QSocketNotifier> requests;  // the loop's watch on the listener
    unsigned claims = 0;  // counts Claim calls: a pending look of an earlier claim stops

    void Close() {
        requests.reset();  // before its descriptor goes
        if (listener != -1) ::close(listener);
        listener = -1;
    }
};

PortClaim::PortClaim(ui::Dialog& window) : state_(std::make_shared<State>(window)) {}

PortClaim::~PortClaim() { Release(); }

namespace {

// Answers the requests that have come. When one is left waiting that the system would not
// hand over, the watch pauses (it would report it again at once) and looks again later.
void AnswerRequests(const std::weak_ptr<PortClaim::State>& weak, unsigned claim) {
    const std::shared_ptr<PortClaim::State> state = weak.lock();
    // Released, or claimed anew, since the look was due.
    if (!state || state->listener == -1 || state->claims != claim) return;
    bool asked = false;
    for (;;) {
        const int request = ::accept4(state->listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (request != -1) {
            asked = asked || PeerIsThisUser(request);
            ::close(request);
        } else if (errno != EINTR && errno != ECONNABORTED) {
            break;
        }
    }
    const bool drained = errno == EAGAIN || errno == EWOULDBLOCK;
    state->requests->setEnabled(drained);
    if (!drained) {
        state->window.PostCall(
            [weak, claim] {
                const std::shared_ptr<PortClaim::State> held = weak.lock();
                if (held && held->listener != -1 && held->claims == claim)
                    held->requests->setEnabled(true);
            },
            kRetryMs);
    }
    if (asked) state->window.BringToFront();
}

}  // namespace

void PortClaim::Claim(const std::string& device) {
    Release();
    socklen_t length = 0;
    const std::optional<sockaddr_un> address = MarkAddress(device, &length);
    if (!address) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd == -1) return;
    // EADDRINUSE: another process marks the port already; the mark stays its own.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), length) == -1 ||
        ::listen(fd, 4) == -1) {
        ::close(fd);
        return;
    }
    state_->listener = fd;
    const unsigned claim = ++state_->claims;
    state_->requests = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    std::weak_ptr<State> weak = state_;
    QObject::connect(state_->requests.get(), &QSocketNotifier::activated,
                     [weak, claim] { AnswerRequests(weak, claim); });
}

void PortClaim::Release() { state_->Close(); }

bool PortClaim::ShowHolder(const std::string& device) {
    socklen_t length = 0;
    const std::optional<sockaddr_un> address = MarkAddress(device, &length);
    if (!address) return false;
    // Not waiting: a listener whose backlog is full (requests it has not looked at yet) refuses.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd == -1) return false;
    // A listening socket of the same user answers at once, from the kernel's backlog; its window
    // comes forward once that Orvel's loop sees the request.
    const bool held = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), length) == 0 &&
                      PeerIsThisUser(fd);
    ::close(fd);
    return held;
}
