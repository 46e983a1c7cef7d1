// wine_reader_cpu: the Windows reader thread's CPU at line rate under Wine. The Linux side
// writes one 33-byte frame every 2.865 ms (11,520 bytes per second, 115200 baud 8N1) for 10 s
// into a pseudo-terminal that the Wine prefix has as a COM port; serial_probe.exe receives them
// with the reader thread and reports its process's CPU time; the Wine server's CPU time over
// the same period is read from /proc, since under Wine every wait on an event goes through it.
// Not a test. Figures in docs/performance/windows.md, section "Windows under Wine".
//
//   ORVEL_WINE=... ORVEL_SERIAL_PROBE=.../serial_probe.exe WINEPREFIX=... wine_reader_cpu

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "PseudoTerminal.h"
#include "ToolProcess.h"
#include "WineComPort.h"

namespace {

constexpr std::size_t kFrameBytes = 33;
constexpr auto kFramePeriod = std::chrono::microseconds(2865);
constexpr int kSeconds = 10;

// utime + stime of the processes whose name starts with name, in clock ticks.
long long CpuTicksOf(const std::string& name) {
    long long total = 0;
    DIR* proc = ::opendir("/proc");
    while (dirent* entry = proc != nullptr ? ::readdir(proc) : nullptr) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('(');
        const std::size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (line.compare(open + 1, name.size(), name) != 0) continue;  // wineserver, wineserver64
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) stime = std::atoll(field.c_str());
        }
        total += utime + stime;
    }
    if (proc != nullptr) ::closedir(proc);
    return total;
}

}  // namespace

int main() {
    const char* wine = std::getenv("ORVEL_WINE");
    const char* probe = std::getenv("ORVEL_SERIAL_PROBE");
    if (wine == nullptr || probe == nullptr || std::getenv("WINEPREFIX") == nullptr) {
        std::fprintf(stderr, "wine_reader_cpu: set ORVEL_WINE, ORVEL_SERIAL_PROBE and WINEPREFIX\n");
        return 2;
    }
    testing_support::PseudoTerminal pty;
    WineComPort com(pty.SlavePath());
    const std::size_t frames = kSeconds * 1000000 / kFramePeriod.count();
    ToolProcess p(wine, {probe, com.Name(), "receive", std::to_string(frames * kFrameBytes)},
                  "/tmp/wine_reader_cpu");
    while (p.OutputSoFar().find("ready; ") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::uint8_t> frame(kFrameBytes);
    const long long serverBefore = CpuTicksOf("wineserver");
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t b = 0; b < kFrameBytes; ++b) {
            const std::size_t at = i * kFrameBytes + b;
            frame[b] = static_cast<std::uint8_t>((at * 131 + at / 251) & 0xFF);  // the probe's pattern
        }
        pty.Write(frame);
        std::this_thread::sleep_until(start + kFramePeriod * (i + 1));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long serverTicks = CpuTicksOf("wineserver") - serverBefore;
    const ToolResult r = p.Wait(30000);
    std::printf("%s", r.out.c_str());
    std::printf("frames %zu in %.2f s; wineserver cpu %.0f ms (%.2f %% of one core)\n", frames,
                seconds, serverTicks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK)),
                serverTicks * 100.0 / static_cast<double>(::sysconf(_SC_CLK_TCK)) / seconds);
    return r.out.find("mismatch -1 lost 0") != std::string::npos ? 0 : 1;
}
