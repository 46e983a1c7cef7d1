// app_bench: the Orvel application as a user meets it. Every figure comes from a process of its
// own that runs the application exactly as the Orvel program does (AppBenchChild.h); the
// simulated flight controller of the demo runs here, in the benchmark's process, on a
// pseudo-terminal paced at the line rate, so that it costs the measured process nothing.
//
//   start    spawn of the process to the main window first exposed, without a controller and
//            with one plugged in
//   burst    Connect pressed to the connection burst's last frame read by the controller
//   memory   resident memory after connecting and over minutes of streaming
//   cpu      the application's CPU while the controller streams what the burst asked for
//
// Usage: app_bench [--minutes M] [--start-runs K] [--burst-runs R] [--sample-seconds S] [--rc-page]
// --rc-page: the streaming figures with the RC setup page visible (every channel live) instead
// of the Overview.
// The platform is Qt's choice from the environment (an X server when DISPLAY is set); without
// a display the application runs on Qt's offscreen platform.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppBenchChild.h"
#include "DemoController.h"
#include "ProcessStats.h"

// Drives the application from outside and reports each figure with its spread and, where there is
// a goal, whether it was met. main either becomes the measured application, when started with
// --child, or starts the simulated controller and spawns its own binary through AppProcess, which
// sends one-letter commands down one pipe and reads lines of text from another. Times on both
// sides come from the same monotonic clock, so a line from the child and a frame in the
// controller's recorder can be subtracted. The start runs each use a fresh process; the burst,
// memory and CPU figures then share one connected session, in that order.
extern char** environ;

namespace {

// ---- Goals ----
constexpr double kStartGoalMs = 300;
constexpr double kBurstPauseMs = 20;  // after every frame the window sends
// Share by which a median may exceed its floor. A floor of 440 ms accepts up to 484 ms.
constexpr double kBurstTolerance = 0.10;
// Decimal megabytes, as Mb() returns them: 60 MB is about 58594 of the kernel's kB.
constexpr double kResidentGoalMb = 60;
// Resident memory may move by a few pages (allocator, font caches) without growing.
constexpr long kMaxGrowthKb = 512;
constexpr double kCpuGoalPercent = 2;

// ---- Waiting ----
constexpr int kStartTimeoutMs = 20000;
// Also bounds the wait for the port to close after a disconnect and for a complete burst after a
// connect.
constexpr int kAnswerTimeoutMs = 10000;
// Once this has passed, Close() reports failure and the process is left for Kill() to end.
constexpr int kExitTimeoutMs = 10000;
// How long the controller waits for the start-up burst before deciding the application does
// not connect.
constexpr int kConnectWaitMs = 5000;
// After connecting: the answers to the burst and the streams' first seconds.
constexpr int kSettleMs = 3000;

// What RequestInitialData sends, in order: parameter reads by name, then stream requests.
const char* const kBurstReads[] = {
    "FWVERSION",      "FRAME",           "SHAPE",          "KAVOVERSION",    "RC_TYPE",
    "RATE_RLL_D",     "RATE_PIT_D",      "RATE_YAW_P",     "FS_BATT_VOLTAGE", "FS_BATT_WARNING",
    "FS_BATT_ENABLE", "BATT_VOLT_MULT",  "MOT_SPIN_ARMED", "RTL_ALT",        "SERIAL2_PROTOCOL",
    "FWVERSION"};
struct StreamRequest {
    std::uint8_t streamId;
    std::uint16_t rateHz;
};
// Extended status, RC channels, raw sensors, extra 1-3, position.
constexpr StreamRequest kBurstStreams[] = {{2, 1},  {3, 10}, {1, 5}, {10, 5},
                                           {11, 5}, {12, 5}, {6, 5}};
// BurstFrames takes the burst as complete after this many stream requests. The table must
// therefore have as many entries as the window sends: with one too many no burst would ever be
// found, with one too few it would be cut short.
constexpr std::size_t kBurstStreamCount = std::size(kBurstStreams);

struct Options {
    double minutes = 10;
    int startRuns = 10;
    int burstRuns = 5;
    // At least 1, because Stream advances its sampling time by this step and a step of 0 would
    // never reach the end.
    int sampleSeconds = 10;
    bool rcPage = false;  ///< stream with the RC setup page visible instead of the Overview
};

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Spread {
    double median = 0, min = 0, max = 0;
};

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 3, 4 has
// the median 2.5, while 1, 3, 5 has 3. An empty list gives zeros, so callers that must tell "no
// runs" from "0 ms" check for emptiness first.
Spread Summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

std::string Show(const Spread& s, const char* unit) {
    char text[128];
    std::snprintf(text, sizeof text, "%.1f %s (%.1f to %.1f)", s.median, unit, s.min, s.max);
    return text;
}

/// The controller's time base: CLOCK_MONOTONIC, the clock the application process reports in,
/// so that the controller's receive times and the application's times compare directly.
class MonotonicSimClock final : public SimClock {
public:
    // Whole microseconds, the remainder cut off, so a frame's time can be up to 1 us early against
    // the nanosecond times of the child.
    std::int64_t NowUs() const override { return MonotonicNowNs() / 1000; }
};

// ---- What /proc tells about another process ----

struct ResidentKb {
    // In the kernel's kB of 1024 bytes. The total is the sum of the other three.
    long total = 0, anon = 0, file = 0, shmem = 0;
};

// Fields stay 0 when the file can't be opened or has no such line, as for a process that has
// already ended, so a 0 here means "not read" rather than "no memory".
ResidentKb ReadResident(pid_t pid) {
    ResidentKb kb;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    std::string unit;
    while (status >> key) {
        if (key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:" || key == "RssShmem:") {
            status >> value >> unit;
            if (key == "VmRSS:") kb.total = value;
            if (key == "RssAnon:") kb.anon = value;
            if (key == "RssFile:") kb.file = value;
            if (key == "RssShmem:") kb.shmem = value;
        }
        // Skips to the next line whether or not the key was wanted. Without it the words of an
        // unwanted line would be read as keys one after another.
        status.ignore(4096, '\n');
    }
    return kb;
}

// From 1024-byte units to decimal megabytes: 50000 kB is 51.2 MB.
double Mb(long kb) { return static_cast<double>(kb) * 1024 / 1e6; }

/// CPU time of the whole process, in nanoseconds; threads that ended count.
std::int64_t ProcessCpuNs(pid_t pid) {
    return testing_support::StatCpuNs("/proc/" + std::to_string(pid) + "/stat");
}

struct ThreadCpu {
    std::string name;
    std::int64_t ns = 0;
};

/// CPU time of each thread of pid now, in nanoseconds, by thread id.
std::map<int, ThreadCpu> ThreadsCpu(pid_t pid) {
    // A snapshot: Stream takes one before and one after and subtracts them by thread id.
    std::map<int, ThreadCpu> threads;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    // The overloads with an error code are used because the process or a thread may end during the
    // scan. The loop then stops with what it has instead of throwing.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        const int tid = std::atoi(it->path().filename().c_str());
        ThreadCpu cpu;
        // Reads up to the first blank, so a name of several words is cut to its first. The name
        // stays empty if the thread has gone by now.
        std::ifstream(it->path() / "comm") >> cpu.name;
        cpu.ns = testing_support::TaskCpuNs(it->path().string());
        threads[tid] = cpu;
    }
    return threads;
}

// ---- The application process ----

class AppProcess {
public:
    AppProcess() = default;
    // The object owns a process and two descriptors; a copy would kill and close them twice.
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;
    ~AppProcess() {
        // Failed measurements simply return, and the application they leave running is ended here.
        // After a successful Close() there is no process left and this does nothing.
        Kill();
        if (m_command != -1) ::close(m_command);
        if (m_report != -1) ::close(m_report);
    }

    /// Starts the application with the one port device (none when empty).
    bool Spawn(const std::string& device, std::string* error) {
        int command[2];
        int report[2];
        // Close-on-exec keeps this process's pipe ends out of the application. If the child held a
        // copy of its own report pipe's read end or command pipe's write end, neither side would
        // see the other's end of file.
        if (::pipe2(command, O_CLOEXEC) == -1) return Fail(error, "pipe");
        if (::pipe2(report, O_CLOEXEC) == -1) {
            ::close(command[0]);
            ::close(command[1]);
            return Fail(error, "pipe");
        }
        // Above the descriptors the child is given, so that no dup2 meets itself (which would
        // leave close-on-exec set).
        const int childIn = ::fcntl(command[0], F_DUPFD_CLOEXEC, 10);
        const int childOut = ::fcntl(report[1], F_DUPFD_CLOEXEC, 10);
        ::close(command[0]);
        ::close(report[1]);
        // The object owns these two from here on, so the failure returns below leave them to the
        // destructor. The child's ends are local and have to be closed on every path.
        m_command = command[1];
        m_report = report[0];
        if (childIn == -1 || childOut == -1) {
            if (childIn != -1) ::close(childIn);
            if (childOut != -1) ::close(childOut);
            return Fail(error, "fcntl");
        }

        // The application is this same binary; main recognises it by --child.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        // The device is passed even when it is empty, since main takes the child's path only with
        // exactly five arguments. The 3 and 4 are the command and report descriptors set up by the
        // dup2 actions below.
        std::vector<std::string> args = {exe, "--child", "3", "4", device};
        std::vector<char*> argv;
        // The pointers refer into the strings of args, which must neither change nor go out of
        // scope before posix_spawn has returned.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made by dup2 doesn't inherit close-on-exec, so 3 and 4 are what survives into
        // the application while childIn and childOut close themselves.
        posix_spawn_file_actions_adddup2(&actions, childIn, 3);
        posix_spawn_file_actions_adddup2(&actions, childOut, 4);
        // This process ignores SIGPIPE; the application gets the default, as when run by hand.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

        // Taken right before the call, so that creating the process and loading the program count
        // towards the start time.
        m_spawnNs = MonotonicNowNs();
        const int result = ::posix_spawn(&m_pid, exe.c_str(), &actions, &attributes, argv.data(),
                                         environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(childIn);
        ::close(childOut);
        // posix_spawn returns its error number instead of setting errno, and Fail reads errno,
        // hence the assignment. The pid is not defined after a failure; resetting it keeps Kill()
        // from signalling some other process.
        if (result != 0) {
            m_pid = -1;
            errno = result;
            return Fail(error, "posix_spawn");
        }
        return true;
    }

    pid_t Pid() const { return m_pid; }
    std::int64_t SpawnNs() const { return m_spawnNs; }

    // False when the application has closed its end of the pipe. That is an ordinary write error
    // here only because main ignores SIGPIPE; by default the signal would end the benchmark.
    bool Send(char command) {
        for (;;) {
            const ssize_t n = ::write(m_command, &command, 1);
            if (n == 1) return true;
            if (n == -1 && errno == EINTR) continue;
            return false;
        }
    }

    /// Waits up to timeoutMs for the next report named key; its numbers go to values.
    bool Await(const std::string& key, std::vector<long long>& values, int timeoutMs) {
        // One deadline for the whole wait, so that reports with other names arriving meanwhile
        // don't extend it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Looks through the lines already read before waiting for more. Lines with another
            // name stay queued for a later call, so reports may arrive in a different order from
            // the one they are awaited in. The oldest match is taken and removed.
            for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
                std::istringstream line(*it);
                std::string name;
                line >> name;
                if (name != key) continue;
                values.clear();
                // The numbers end at the first word that isn't one: "state 1" gives the single
                // value 1. The count isn't checked here, so callers that index into values depend
                // on what the application writes.
                for (long long v; line >> v;) values.push_back(v);
                m_lines.erase(it);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            // ReadMore returns false at end of file too, so an application that dies ends the wait
            // at once rather than after the full timeout.
            if (left <= 0 || !ReadMore(static_cast<int>(left))) return false;
        }
    }

    /// Sends the command and waits for its answer.
    bool Ask(char command, const std::string& key, std::vector<long long>& values) {
        // The answer is found by name alone. Each command's answer has to be consumed before the
        // same command is sent again, or the older line would be taken for the new one.
        return Send(command) && Await(key, values, kAnswerTimeoutMs);
    }

    /// Waits for the process to end; its wait status goes to status.
    bool WaitExit(int timeoutMs, int* status) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_pid != -1) {
            // WNOHANG returns 0 while the process still runs, which falls through to the deadline
            // check and the short sleep.
            const pid_t done = ::waitpid(m_pid, status, WNOHANG);
            if (done == m_pid) {
                // The process has been reaped and its id may be reused, so it must not be
                // signalled or waited for again.
                m_pid = -1;
                return true;
            }
            if (done == -1 && errno != EINTR) return false;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            SleepMs(5);
        }
        return false;
    }

    /// Closes the window as the user does and waits for the process to end; true when it
    /// exited with status 0.
    bool Close() {
        int status = 0;
        // On a timeout the process is still running and m_pid still set, so the destructor can
        // kill it.
        if (!Send('q') || !WaitExit(kExitTimeoutMs, &status)) return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void Kill() {
        if (m_pid == -1) return;
        ::kill(m_pid, SIGKILL);
        // Waiting after the kill reaps the process, so repeated runs leave no zombies. It can
        // block without a timeout because SIGKILL can't be caught or ignored.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    // Formats errno, so it has to be called before anything else can change it.
    static bool Fail(std::string* error, const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    }

    // True means "look again", not that a line is complete: an interrupted call or half a line
    // also returns true. False means the time is up, the pipe has ended or an error occurred.
    bool ReadMore(int timeoutMs) {
        pollfd p{m_report, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready <= 0) return ready == -1 && errno == EINTR;
        char buffer[512];
        const ssize_t n = ::read(m_report, buffer, sizeof buffer);
        if (n <= 0) return n == -1 && errno == EINTR;
        m_partial.append(buffer, static_cast<std::size_t>(n));
        // A read may end in the middle of a line. From "main 12\napp 3" the line "main 12" is
        // queued and "app 3" waits in m_partial for the rest.
        for (std::size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
            m_lines.push_back(m_partial.substr(0, end));
            m_partial.erase(0, end + 1);
        }
        return true;
    }

    // -1 when there is no process: not started, or already reaped.
    pid_t m_pid = -1;
    int m_command = -1;
    int m_report = -1;
    std::int64_t m_spawnNs = 0;
    std::string m_partial;
    // Complete lines, without their newline, that no Await has asked for yet.
    std::deque<std::string> m_lines;
};

// ---- Start ----

struct StartRun {
    // Milliseconds from the moment just before the spawn, not from the previous stage, so the
    // figures don't add up.
    double mainMs = 0, appMs = 0, exposedMs = 0, paintedMs = 0;
    bool connected = false;
};

bool MeasureStart(const std::string& device, StartRun& run, std::string* error) {
    AppProcess app;
    if (!app.Spawn(device, error)) return false;
    std::vector<long long> main, platform, exposed, painted, state;
    // Each stage has its own timeout, so a slow start can take several of them in total. The state
    // is asked for only after the first frame, so that answering doesn't disturb the times before
    // it.
    if (!app.Await("main", main, kStartTimeoutMs) || !app.Await("app", platform, kStartTimeoutMs) ||
        !app.Await("exposed", exposed, kStartTimeoutMs) ||
        !app.Await("painted", painted, kStartTimeoutMs) || !app.Ask('s', "state", state)) {
        if (error) *error = "the application did not show its window";
        return false;
    }
    run.mainMs = Ms(main[0] - app.SpawnNs());
    run.appMs = Ms(platform[0] - app.SpawnNs());
    run.exposedMs = Ms(exposed[0] - app.SpawnNs());
    run.paintedMs = Ms(painted[0] - app.SpawnNs());
    run.connected = state[0] != 0;
    // Closing properly is part of the run: a start that was measured but didn't exit with status 0
    // counts as failed and its figures are dropped.
    if (!app.Close()) {
        if (error) *error = "the application did not end cleanly when its window closed";
        return false;
    }
    return true;
}

void ReportStart(const char* title, const std::vector<StartRun>& runs) {
    std::vector<double> main, platform, exposed, painted;
    int connected = 0;
    for (const StartRun& r : runs) {
        main.push_back(r.mainMs);
        platform.push_back(r.appMs);
        exposed.push_back(r.exposedMs);
        painted.push_back(r.paintedMs);
        connected += r.connected ? 1 : 0;
    }
    const Spread shown = Summarise(exposed);
    std::printf("%s, %zu runs (connected in %d), median (min to max) from spawn:\n", title,
                runs.size(), connected);
    std::printf("  main() entered          %s\n", Show(Summarise(main), "ms").c_str());
    std::printf("  QApplication ready      %s\n", Show(Summarise(platform), "ms").c_str());
    // The goal is judged by the median, so a single slow run shows in the maximum but doesn't fail
    // it.
    std::printf("  main window exposed     %s   goal < %.0f ms: %s\n", Show(shown, "ms").c_str(),
                kStartGoalMs, shown.median < kStartGoalMs ? "met" : "NOT met");
    std::printf("  first frame drawn       %s\n", Show(Summarise(painted), "ms").c_str());
}

// ---- Connection burst ----

bool IsBurstFrame(const RecordedFrame& f) {
    return std::holds_alternative<simwire::ParamRequestRead>(f.message) ||
           std::holds_alternative<simwire::ParamSet>(f.message) ||
           std::holds_alternative<simwire::RequestDataStream>(f.message);
}

/// The burst's frames from frame number `from` on, up to and including its last stream
/// request; empty until that has arrived.
std::vector<RecordedFrame> BurstFrames(const SimRecorder& recorder, std::uint64_t from) {
    std::vector<RecordedFrame> frames;
    std::size_t streams = 0;
    // Other kinds of frame are filtered out by IsBurstFrame, so they neither count in the burst's
    // length nor raise its floor.
    for (RecordedFrame& f : recorder.Matching(IsBurstFrame, from)) {
        frames.push_back(std::move(f));
        if (std::holds_alternative<simwire::RequestDataStream>(frames.back().message) &&
            ++streams == kBurstStreamCount)
            return frames;
    }
    return {};
}

std::vector<RecordedFrame> AwaitBurst(const SimRecorder& recorder, std::uint64_t from,
                                      int timeoutMs) {
    // The polling interval below doesn't blur the figures: they come from the times the recorder
    // stored with the frames, not from when this loop notices them. The recorder is looked at
    // least once, even with a timeout of 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::vector<RecordedFrame> frames = BurstFrames(recorder, from);
        if (!frames.empty() || std::chrono::steady_clock::now() >= deadline) return frames;
        SleepMs(10);
    }
}

/// Whether the frames are the burst the window is to send: the reads by name in order (a
/// parameter write in between is allowed), then the stream requests in order.
bool IsTheBurst(const std::vector<RecordedFrame>& frames, int* writes) {
    std::size_t read = 0, stream = 0;
    *writes = 0;
    // FWVERSION is both the first and the last read, so a read is matched by its position in the
    // table and not just by its name.
    for (const RecordedFrame& f : frames) {
        if (const auto* r = std::get_if<simwire::ParamRequestRead>(&f.message)) {
            if (stream > 0 || read >= std::size(kBurstReads) || r->id != kBurstReads[read])
                return false;
            ++read;
        } else if (const auto* s = std::get_if<simwire::RequestDataStream>(&f.message)) {
            // The stream index needs no bound check because BurstFrames ends its list at the last
            // expected stream request. Frames from any other source would need one.
            if (read != std::size(kBurstReads) || s->streamId != kBurstStreams[stream].streamId ||
                s->rateHz != kBurstStreams[stream].rateHz || s->startStop != 1)
                return false;
            ++stream;
        } else {
            // Only parameter writes get here, as IsBurstFrame lets through no fourth kind. They
            // are counted because each adds a pause to the floor.
            ++*writes;
        }
    }
    // Both lists must be complete: 16 reads and 7 stream requests, so 23 frames when there are no
    // writes.
    return read == std::size(kBurstReads) && stream == kBurstStreamCount;
}

struct BurstRun {
    double firstMs = 0, lastMs = 0, returnMs = 0;
    std::size_t frames = 0;
    int writes = 0;
    bool asSpecified = false;
};

// Needs a connected application and leaves it connected, so runs can follow one another. The code
// uses the answer's four numbers as the time of the press, the time the handler returned (both in
// ns), and whether the window was connected before and after. The run is filled in only when
// everything succeeded.
bool MeasureBurst(AppProcess& app, SimulatedController& sim, BurstRun& run, std::string* error) {
    std::vector<long long> answer;
    // Disconnect first: the press to measure is the one that connects.
    if (!app.Ask('c', "connect", answer) || answer[2] == 0 || answer[3] != 0) {
        *error = "Connect did not disconnect";
        return false;
    }
    const auto gone = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    // The window reports itself disconnected before the controller need have noticed. Connecting
    // again only when the controller sees no peer keeps the two sessions apart.
    while (sim.PeerPresent()) {
        if (std::chrono::steady_clock::now() >= gone) {
            *error = "the port stayed open after disconnecting";
            return false;
        }
        SleepMs(5);
    }
    // Counted after the old session has ended and before the press, so frames of an earlier burst
    // can't be taken for this one.
    const std::uint64_t from = sim.Recorder().Total();
    if (!app.Ask('c', "connect", answer) || answer[3] == 0) {
        *error = "Connect did not connect";
        return false;
    }
    const std::vector<RecordedFrame> frames = AwaitBurst(sim.Recorder(), from, kAnswerTimeoutMs);
    if (frames.empty()) {
        *error = "the controller did not receive the burst's stream requests";
        return false;
    }
    // Nanoseconds to the recorder's microseconds. A press at 5,000,000,000 ns is 5,000,000 us, and
    // a frame at 5,020,000 us arrived 20 ms after it.
    const double pressUs = static_cast<double>(answer[0]) / 1000;
    run.firstMs = (static_cast<double>(frames.front().timeUs) - pressUs) / 1000;
    run.lastMs = (static_cast<double>(frames.back().timeUs) - pressUs) / 1000;
    run.returnMs = Ms(answer[1] - answer[0]);
    run.frames = frames.size();
    run.asSpecified = IsTheBurst(frames, &run.writes);
    return true;
}

// ---- Streaming ----

struct StreamFigures {
    double seconds = 0;
    double cpuPercent = 0;
    std::vector<std::pair<std::string, double>> threadPercent;  // busiest first
    std::vector<std::pair<double, ResidentKb>> resident;        // seconds since start, memory
    double framesPerSecond = 0, bytesPerSecond = 0;
};

StreamFigures Stream(pid_t pid, SimulatedController& sim, double seconds, int sampleSeconds) {
    StreamFigures figures;
    // The thread snapshot, process time and controller counters are all taken before the clock
    // starts and again after it stops, so that each difference covers the same stretch.
    const auto threadsBefore = ThreadsCpu(pid);
    const std::int64_t cpuBefore = ProcessCpuNs(pid);
    const SimCounters sentBefore = sim.Counters();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    figures.resident.push_back({0.0, ReadResident(pid)});
    // Sample times are counted from the start and not from the last wake-up, so delays don't add
    // up. The last sample falls on the end: 25 s with a step of 10 s samples at 10, 20 and 25 s.
    for (auto next = start + std::chrono::seconds(sampleSeconds);; next += std::chrono::seconds(sampleSeconds)) {
        std::this_thread::sleep_until(std::min(next, end));
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.resident.push_back({at, ReadResident(pid)});
        if (next >= end) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::int64_t cpuAfter = ProcessCpuNs(pid);
    const SimCounters sentAfter = sim.Counters();
    figures.seconds = wall;
    // Of one core, so several busy threads could exceed 100. 12 s of CPU time in 600 s is 2 %.
    figures.cpuPercent = 100.0 * static_cast<double>(cpuAfter - cpuBefore) / (wall * 1e9);
    for (const auto& [tid, after] : ThreadsCpu(pid)) {
        const auto before = threadsBefore.find(tid);
        // A thread started in the meantime has no earlier figure and counts from 0. One that ended
        // is missing from this list, though its time is in the process's total, so the threads may
        // sum to less than cpuPercent.
        const std::int64_t used = after.ns - (before != threadsBefore.end() ? before->second.ns : 0);
        // The window thread is the process's first; the others (the serial reader, Qt's own)
        // carry the program's name unless they name themselves.
        const std::string name = tid == pid ? std::string("window thread")
                                            : "thread " + std::to_string(tid) + " (" + after.name + ")";
        figures.threadPercent.push_back({name, 100.0 * static_cast<double>(used) / (wall * 1e9)});
    }
    std::sort(figures.threadPercent.begin(), figures.threadPercent.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    figures.framesPerSecond = static_cast<double>(sentAfter.framesSent - sentBefore.framesSent) / wall;
    figures.bytesPerSecond = static_cast<double>(sentAfter.bytesSent - sentBefore.bytesSent) / wall;
    return figures;
}

void ReportResident(const char* moment, const ResidentKb& kb) {
    std::printf("  %-34s %6.1f MB (anonymous %.1f, files %.1f, shared %.1f)\n", moment,
                Mb(kb.total), Mb(kb.anon), Mb(kb.file), Mb(kb.shmem));
}

void ReportStream(const StreamFigures& s, bool connected) {
    const ResidentKb& first = s.resident.front().second;
    const ResidentKb& last = s.resident.back().second;
    long peak = 0;
    // The highest of the samples; a rise that came and went between two of them isn't seen.
    for (const auto& [at, kb] : s.resident) peak = std::max(peak, kb.total);
    std::printf("%s for %.0f s: the controller sent %.1f frames/s, %.0f bytes/s\n",
                connected ? "Streaming" : "Idle", s.seconds, s.framesPerSecond, s.bytesPerSecond);
    // About ten points of the series, the last always among them.
    const std::size_t stride = std::max<std::size_t>(1, s.resident.size() / 10);
    std::printf("  resident memory over time (s: MB):");
    // 10 minutes sampled every 10 s give 61 entries and a stride of 6, so entries 0, 6 and so on
    // to 60 are printed.
    for (std::size_t i = 0; i < s.resident.size(); ++i)
        if (i % stride == 0 || i + 1 == s.resident.size())
            std::printf(" %.0f: %.2f", s.resident[i].first, Mb(s.resident[i].second.total));
    std::printf("\n");
    ReportResident("resident at the start", first);
    ReportResident("resident at the end", last);
    // Both conditions must hold: the peak under the goal, and the last sample at most kMaxGrowthKb
    // above the first. Shrinking passes.
    std::printf("  growth %.2f MB, peak %.1f MB   goal < %.0f MB, no growth: %s\n",
                Mb(last.total - first.total), Mb(peak), kResidentGoalMb,
                Mb(peak) < kResidentGoalMb && last.total - first.total <= kMaxGrowthKb ? "met" : "NOT met");
    std::printf("  CPU %.3f %% of one core   goal < %.0f %%: %s\n", s.cpuPercent, kCpuGoalPercent,
                s.cpuPercent < kCpuGoalPercent ? "met" : "NOT met");
    for (const auto& [name, percent] : s.threadPercent)
        if (percent >= 0.001) std::printf("    %-30s %.3f %%\n", name.c_str(), percent);
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The only option without a value, so it has to be handled before the next argument is
        // taken as one.
        if (arg == "--rc-page") {
            o.rcPage = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        const double number = std::strtod(value, &end);
        // The whole value has to be a number: "10x" and an empty value are refused. Fractions are
        // accepted but cut for the whole-number options, so --start-runs 2.7 means 2. A run count
        // of 0 skips that measurement.
        if (end == value || *end != '\0' || number < 0) return false;
        if (arg == "--minutes") o.minutes = number;
        else if (arg == "--start-runs") o.startRuns = static_cast<int>(number);
        else if (arg == "--burst-runs") o.burstRuns = static_cast<int>(number);
        else if (arg == "--sample-seconds") o.sampleSeconds = std::max(1, static_cast<int>(number));
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to stay the first statement: it is handed to the child as the time main was entered, and
    // work done before it would be missing from that figure.
    const std::int64_t mainEnteredNs = MonotonicNowNs();
    // Checked before the options, which would refuse --child, and before the signal and
    // environment changes, which concern the benchmark's process only.
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return RunAppBenchChild(mainEnteredNs, std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                                1, argv);

    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: app_bench [--minutes M] [--start-runs K] [--burst-runs R] "
                     "[--sample-seconds S] [--rc-page]\n");
        return 2;
    }
    // A command to an application that has died must not end the benchmark.
    ::signal(SIGPIPE, SIG_IGN);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Can be null only when DISPLAY is set, because otherwise the line above has just set it. The
    // printout below relies on that when it reads DISPLAY without a check.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s; %u hardware threads; load average: ",
                platform ? platform : (std::string("xcb on ") + std::getenv("DISPLAY")).c_str(),
                std::thread::hardware_concurrency());
    {
        std::ifstream load("/proc/loadavg");
        std::string one, five, fifteen;
        load >> one >> five >> fifteen;
        std::printf("%s %s %s\n\n", one.c_str(), five.c_str(), fifteen.c_str());
    }

    // Declared before the controller, which is given its address, and therefore destroyed after
    // it.
    MonotonicSimClock clock;
    DemoController controller(&clock, 4096);
    std::string error;
    if (!controller.Start(&error)) {
        std::fprintf(stderr, "app_bench: cannot start the simulated controller: %s\n", error.c_str());
        return 1;
    }
    SimulatedController& sim = controller.Controller();
    const std::string device = sim.SlavePath();
    // Counts runs that couldn't be completed, not missed goals: "NOT met" is only printed and
    // leaves the exit status at 0.
    int failures = 0;

    // (a) Start.
    for (const bool plugged : {false, true}) {
        std::vector<StartRun> runs;
        for (int i = 0; i < options.startRuns; ++i) {
            StartRun run;
            if (!MeasureStart(plugged ? device : std::string(), run, &error)) {
                std::printf("start run %d: %s\n", i + 1, error.c_str());
                ++failures;
                // The first failure ends this series, but the runs completed before it are still
                // reported.
                break;
            }
            runs.push_back(run);
        }
        if (!runs.empty())
            ReportStart(plugged ? "Start with the controller plugged in"
                                : "Start without a controller", runs);
        std::printf("\n");
    }

    // (b) to (d): one session.
    AppProcess app;
    std::vector<long long> answer;
    // Read before the spawn, because the application may connect by itself while it starts.
    const std::uint64_t sessionFrom = sim.Recorder().Total();
    if (!app.Spawn(device, &error) || !app.Await("painted", answer, kStartTimeoutMs)) {
        std::printf("session: the application did not show its window (%s)\n", error.c_str());
        return 1;
    }
    const std::vector<RecordedFrame> startBurst = AwaitBurst(sim.Recorder(), sessionFrom, kConnectWaitMs);
    const bool connected = app.Ask('s', "state", answer) && answer[0] != 0;
    const double streamSeconds = options.minutes * 60;
    if (!connected || startBurst.empty()) {
        std::printf("Session: the application did not connect at start-up (window %s, %llu "
                    "frames received by the controller in %d ms).\n"
                    "NOT MEASURED: the connection burst, memory after connecting and while "
                    "streaming, CPU while streaming.\n\n",
                    connected ? "connected" : "disconnected",
                    static_cast<unsigned long long>(sim.Recorder().Total()), kConnectWaitMs);
        std::printf("Disconnected window instead:\n");
        // With nothing to stream, at most 30 s are measured however many minutes were asked for,
        // with a sample at least every 10 s.
        const StreamFigures idle = Stream(app.Pid(), sim, std::min(streamSeconds, 30.0),
                                          std::min(options.sampleSeconds, 10));
        ReportStream(idle, false);
        if (!app.Close()) {
            std::printf("the application did not end cleanly\n");
            ++failures;
        }
        return failures == 0 ? 0 : 1;
    }

    std::vector<double> first, last, handler;
    // Shared by all runs, so the frame count, the writes, the verdict on the order and the floors
    // below describe the last completed run, while the medians cover all of them.
    BurstRun run;
    for (int i = 0; i < options.burstRuns; ++i) {
        if (!MeasureBurst(app, sim, run, &error)) {
            std::printf("burst run %d: %s\n", i + 1, error.c_str());
            ++failures;
            break;
        }
        first.push_back(run.firstMs);
        last.push_back(run.lastMs);
        handler.push_back(run.returnMs);
    }
    if (!last.empty()) {
        // The last frame has the pauses of all the frames before it, and the handler returns only
        // after the last frame's own pause as well. 23 frames give floors of 440 and 460 ms.
        const double floorLastMs = static_cast<double>(run.frames - 1) * kBurstPauseMs;
        const double floorReturnMs = static_cast<double>(run.frames) * kBurstPauseMs;
        const Spread l = Summarise(last);
        const Spread h = Summarise(handler);
        std::printf("Connect pressed, %zu runs: %zu frames (%d parameter writes), as the window "
                    "is to send them: %s\n",
                    last.size(), run.frames, run.writes, run.asSpecified ? "yes" : "NO");
        std::printf("  to the first frame received    %s\n", Show(Summarise(first), "ms").c_str());
        std::printf("  to the last frame received     %s   floor %.0f ms (the pauses before it), "
                    "%+.1f %%: %s\n",
                    Show(l, "ms").c_str(), floorLastMs, 100 * (l.median / floorLastMs - 1),
                    l.median <= floorLastMs * (1 + kBurstTolerance) ? "met" : "NOT met");
        std::printf("  to the window free again       %s   floor %.0f ms, %+.1f %%: %s\n\n",
                    Show(h, "ms").c_str(), floorReturnMs, 100 * (h.median / floorReturnMs - 1),
                    h.median <= floorReturnMs * (1 + kBurstTolerance) ? "met" : "NOT met");
    }

    // Switched only after the burst runs, so that their figures don't depend on this option.
    if (options.rcPage) {
        std::vector<long long> page;
        if (!app.Ask('r', "page", page) || page.empty() || page[0] == 0) {
            std::fprintf(stderr, "app_bench: the RC setup page did not show\n");
            return 1;
        }
        std::printf("The RC setup page is visible while the controller streams.\n");
    }
    SleepMs(kSettleMs);
    std::printf("Memory after connecting:\n");
    ReportResident("resident", ReadResident(app.Pid()));
    // Starts after the settling time, so the first sample, which the growth is measured from,
    // doesn't include the work of handling the burst's answers.
    const StreamFigures streaming = Stream(app.Pid(), sim, streamSeconds, options.sampleSeconds);
    ReportStream(streaming, true);
    std::printf("  stream rates at the controller (Hz): raw sensors %u, extended status %u, RC %u, "
                "extra 1 %u, extra 2 %u, extra 3 %u, position %u\n",
                sim.StreamRateHz(1), sim.StreamRateHz(2), sim.StreamRateHz(3), sim.StreamRateHz(10),
                sim.StreamRateHz(11), sim.StreamRateHz(12), sim.StreamRateHz(6));
    // Figures from a stream that broke off would look better than they should, so a lost
    // connection counts as a failure.
    if (!app.Ask('s', "state", answer) || answer[0] == 0) {
        std::printf("the application was no longer connected at the end\n");
        ++failures;
    }
    if (!app.Close()) {
        std::printf("the application did not end cleanly\n");
        ++failures;
    }
    // The application has been asked to close by now, so it doesn't see its port vanish while
    // measuring.
    controller.Stop();
    return failures == 0 ? 0 : 1;
}
