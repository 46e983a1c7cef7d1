// params_bench: orvel-params against the simulated controller paced at 115200 baud, measured
// against the line-rate floor: the bytes the controller must send, at 11,520 bytes per second.
// Not Google Benchmark and not a test: it runs the tool as a process, as a user does, times it
// from start to exit and reads its CPU time from wait4. Figures in docs/performance/params.md,
// section "Parameter tool".
//
//   params_bench [runs]      runs per scenario (default 5); medians are reported
//
// With ORVEL_WINE and ORVEL_PARAMS_EXE set (and WINEPREFIX), it measures the Windows program
// under Wine instead, on a COM port of the prefix linked to the simulator's terminal.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SimulatedController.h"
#include "WineComPort.h"

extern char** environ;

namespace {

constexpr double kLineBytesPerSecond = 11520;  // 115200 baud, 8N1
constexpr double kParamValueFrameBytes = MAVLINK_MSG_LEN_PARAM_VALUE + 8;  // 33
constexpr std::size_t kTableSize = 1000;
constexpr std::size_t kChanges = 100;

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int status = -1;
    std::string out;
};

// The program measured and the words before its arguments: the Linux tool, or Wine and the
// Windows tool.
struct Tool {
    std::string program = ORVEL_PARAMS_PATH;
    std::vector<std::string> leading;
};
Tool g_tool;

Run RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), g_tool.leading.begin(), g_tool.leading.end());
    const std::string outPath = "/tmp/params_bench.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(g_tool.program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, g_tool.program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "params_bench: cannot start %s\n", g_tool.program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outPath);
    std::ostringstream text;
    text << in.rdbuf();
    run.out = text.str();
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    std::string scenario;
    double floorSeconds;
    std::vector<double> wall, cpuShare;
    int failures = 0;
};

void Print(const Row& row) {
    if (row.wall.empty()) return;
    const double wall = Median(row.wall);
    char cpu[32] = "(in the load's)";
    if (!row.cpuShare.empty()) std::snprintf(cpu, sizeof cpu, "%.2f %%", Median(row.cpuShare) * 100);
    char floor[16] = "-";
    char ratio[16] = "-";
    if (row.floorSeconds > 0) {
        std::snprintf(floor, sizeof floor, "%.3f", row.floorSeconds);
        std::snprintf(ratio, sizeof ratio, "%.2f", wall / row.floorSeconds);
    }
    std::printf("| %s | %s | %.3f | %.3f | %.3f | %s | %s | %d of %zu |\n", row.scenario.c_str(),
                floor, wall, *std::min_element(row.wall.begin(), row.wall.end()),
                *std::max_element(row.wall.begin(), row.wall.end()), ratio, cpu,
                static_cast<int>(row.wall.size()) - row.failures, row.wall.size());
}

// The listing list prints for the table: its lines, in index order.
std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    SimOptions options;
    options.extraParameters = kTableSize - SimParameters().Count();
    options.recordCapacity = 4096;
    SimulatedController sim(options);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "params_bench: %s\n", error.c_str());
        return 1;
    }
    std::string port = sim.SlavePath();
    const WindowsTool windows = WindowsTool::FromEnvironment();
    std::unique_ptr<WineComPort> com;
    if (!windows.exe.empty()) {
        g_tool = {windows.wine, {windows.exe}};
        com = std::make_unique<WineComPort>(port);
        port = com->Name();
        if (port.empty()) {
            std::fprintf(stderr, "params_bench: no COM port in the Wine prefix (WINEPREFIX)\n");
            return 1;
        }
    }
    const auto table = sim.ParameterTable();
    const double listFloor = static_cast<double>(table.size()) * kParamValueFrameBytes / kLineBytesPerSecond;
    const double echoFloor = static_cast<double>(kChanges) * kParamValueFrameBytes / kLineBytesPerSecond;

    // The file for load: the table with 100 values changed, integers and floats alike.
    const std::string file = "/tmp/params_bench.params";
    {
        std::ofstream out(file);
        std::size_t changed = 0;
        for (const SimParameter& p : table) {
            float value = p.value;
            if (p.name.rfind("SERVO", 0) == 0 || p.name.rfind("PID", 0) == 0) {
                if (changed++ < kChanges) value = p.type == SimParamType::Real32 ? value * 2 + 1 : value + 1;
            }
            char text[64];
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
            out << p.name << ' ' << text << '\n';
        }
    }

    // Starting the program alone (--version): Wine's own start, where the Windows tool runs.
    Row start{"start and exit (--version)", 0, {}, {}, 0};
    Row list{"list, nothing lost", listFloor, {}, {}, 0};
    Row lossy{"list, every 20th answer lost", listFloor, {}, {}, 0};
    Row load{"load of 100 changes (download + writes)", listFloor + echoFloor, {}, {}, 0};
    Row writes{"the 100 writes of that load", echoFloor, {}, {}, 0};
    for (int i = 0; i < runs; ++i) {
        const auto settle = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
        sim.Faults().Clear();
        Run r = RunTool({"--version"});
        start.wall.push_back(r.wallSeconds);
        start.cpuShare.push_back(r.cpuSeconds / r.wallSeconds);
        if (r.status != 0) ++start.failures;
        r = RunTool({"--quiet", "--port", port, "list"});
        list.wall.push_back(r.wallSeconds);
        list.cpuShare.push_back(r.cpuSeconds / r.wallSeconds);
        if (r.status != 0 || CountLines(r.out) != table.size()) ++list.failures;
        settle();

        sim.Faults().SetDropEveryNthAnswer(20);
        r = RunTool({"--quiet", "--port", port, "list"});
        lossy.wall.push_back(r.wallSeconds);
        lossy.cpuShare.push_back(r.cpuSeconds / r.wallSeconds);
        if (r.status != 0 || CountLines(r.out) != table.size()) ++lossy.failures;
        sim.Faults().Clear();
        settle();

        for (const SimParameter& p : table) sim.SetParameter(p.name, p.value);  // as before
        settle();
        sim.Recorder().Clear();
        r = RunTool({"--quiet", "--port", port, "load", file});
        const auto end = std::chrono::steady_clock::now();
        load.wall.push_back(r.wallSeconds);
        load.cpuShare.push_back(r.cpuSeconds / r.wallSeconds);
        const auto sets = sim.Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_SET));
        if (r.status != 0 || CountLines(r.out) != kChanges || sets.size() != kChanges) ++load.failures;
        if (!sets.empty()) {
            // The first PARAM_SET as the controller received it, to the tool's exit.
            const double firstSetSeconds = static_cast<double>(sets.front().timeUs) / 1e6;
            const double endSeconds =
                std::chrono::duration<double>(end.time_since_epoch()).count();
            writes.wall.push_back(endSeconds - firstSetSeconds);
        }
        settle();
    }
    sim.Stop();

    std::printf("%s; %zu parameters, %d runs; seconds; floor = bytes of the PARAM_VALUEs the "
                "controller must send / 11520 B/s\n\n",
                windows.exe.empty() ? "orvel-params (Linux)" : "orvel-params.exe under Wine",
                table.size(), runs);
    std::printf("| scenario | floor | median | min | max | median / floor | CPU / wall (median) | complete |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row* row : {&start, &list, &lossy, &load, &writes}) Print(*row);
    return list.failures + lossy.failures + load.failures > 0 ? 1 : 0;
}
