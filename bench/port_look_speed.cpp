// port_look_speed: what one look of the window's watch for the controller's port costs, as the
// window makes it once a second while there is no link: the system's port list read and searched
// for the controller's port (then its presence), or the presence of a named port. A plain timing
// program, so that the same source builds for Linux and for Windows (run under Wine). Not a test.
//
//   port_look_speed [NAMED_PORT]   the named port defaults to one that does not exist

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PortDiscovery.h"
#include "PortNames.h"

namespace {

// The median over 7 rounds of about 0.3 s each, microseconds per look.
double MedianMicroseconds(const std::function<void()>& look) {
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        std::size_t looks = 0;
        const auto start = std::chrono::steady_clock::now();
        auto now = start;
        do {
            look();
            ++looks;
            now = std::chrono::steady_clock::now();
        } while (now - start < std::chrono::milliseconds(300));
        rounds.push_back(std::chrono::duration<double, std::micro>(now - start).count() /
                         static_cast<double>(looks));
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    const std::string named = argc > 1 ? argv[1] : "COM199";
#else
    const std::string named = argc > 1 ? argv[1] : "/dev/orvel-no-such-port";
#endif
    const PortLister system = SystemPortLister();
    std::size_t listed = 0;
    const double search = MedianMicroseconds([&] {
        const std::vector<SerialPortInfo> ports = system();
        listed = ports.size();
        (void)PortPresence(FindControllerPort(ports));
    });
    const double presence = MedianMicroseconds([&] { (void)PortPresence(named); });
    std::printf("system list (%zu ports) searched for the controller's port: %.1f us a look\n",
                listed, search);
    std::printf("presence of %s: %.1f us a look\n", named.c_str(), presence);
    std::printf("at one look a second: %.4f %% and %.4f %% of one core\n", search / 1e4,
                presence / 1e4);
    return 0;
}
