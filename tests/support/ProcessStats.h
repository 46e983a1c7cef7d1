#pragma once
// What a test can observe of its own process: open descriptors, threads and their CPU time,
// and waiting for a condition with a deadline. On Windows only the threads (their ids, whether
// one still runs) and the wait: the rest is read from /proc.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace testing_support {

inline void SettleRuntimeThreads() { std::thread([] {}).join(); }

/// The threads in after that are not in before.
inline std::set<int> NewThreads(const std::set<int>& before, const std::set<int>& after) {
    std::set<int> added;
    for (const int id : after)
        if (before.count(id) == 0) added.insert(id);
    return added;
}

#ifdef _WIN32

// In ProcessThreadsWin32.cpp, away from windows.h, whose names collide with the program's.
std::set<int> ThreadIds();
/// Windows keeps no name for the program's threads here: every thread is the program's.
std::string ThreadName(int tid);
bool ThreadExists(int tid);

#else

inline int CountEntries(const char* dir) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return count;
}

inline int OpenDescriptorCount() { return CountEntries("/proc/self/fd"); }

/// Threads of the process. Sanitizer runtimes add a thread of their own when the program starts
/// its first one; call SettleRuntimeThreads before taking a count to compare with.
inline int ThreadCount() { return CountEntries("/proc/self/task"); }

inline std::set<int> ThreadIds() {
    std::set<int> ids;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end;
         !error && it != end; it.increment(error)) {
        ids.insert(std::stoi(it->path().filename().string()));
    }
    return ids;
}

/// The name of a thread of this process (its comm: the first 15 bytes), or empty once it ended.
inline std::string ThreadName(int tid) {
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

inline bool ThreadExists(int tid) {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(tid));
}

/// User plus system CPU time from a stat file of /proc (a process's, which counts its ended
/// threads too, or a thread's), in nanoseconds; 0 if it cannot be read.
inline long long StatCpuNs(const std::string& statPath) {
    std::ifstream stat(statPath);
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int index = 3; rest >> field; ++index) {  // field 3 is the state
        if (index == 14) utime = std::stoll(field);
        if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return (utime + stime) * (1000000000LL / ::sysconf(_SC_CLK_TCK));
}

/// CPU time of the thread whose /proc directory is taskDir (such as /proc/PID/task/TID), in
/// nanoseconds; 0 once it has ended. From schedstat (nanoseconds) where the kernel keeps it,
/// else from stat (clock ticks).
inline long long TaskCpuNs(const std::string& taskDir) {
    std::ifstream schedstat(taskDir + "/schedstat");
    long long ns = 0;
    if (schedstat >> ns) return ns;
    return StatCpuNs(taskDir + "/stat");
}

/// CPU time a thread of this process has used, in nanoseconds; 0 once it has ended.
inline long long ThreadCpuNs(int tid) { return TaskCpuNs("/proc/self/task/" + std::to_string(tid)); }

#endif

/// Polls condition until it holds or timeout passes; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
