#pragma once
// Runs orvel-params as a process of its own, as a user or a script would: its standard output
// and error go to files that are read once it has ended. A test that ends early kills it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct ToolResult {
    bool exited = false;  ///< false: it was still running at the deadline and was killed
    int status = -1;      ///< exit status
    std::string out;
    std::string err;
};

class ToolProcess {
public:
    /// Starts program with args, in environment ("NAME=value" each; null: this process's own);
    /// outputs go to files named by prefix.
    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const std::string& prefix, const std::vector<std::string>* environment = nullptr)
        : m_outPath(prefix + ".out"), m_errPath(prefix + ".err") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        if (environment != nullptr) {
            for (const std::string& e : *environment) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
        }
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(),
                        environment != nullptr ? envp.data() : environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ToolProcess() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool Started() const { return m_pid > 0; }

    /// Sends signal to the running process, as Ctrl-C (SIGINT) does.
    bool Signal(int signal) { return m_pid > 0 && ::kill(m_pid, signal) == 0; }

    /// What it has written to standard output so far.
    std::string OutputSoFar() const { return Read(m_outPath); }

    /// Waits up to timeoutMs for the end; kills it after that.
    ToolResult Wait(int timeoutMs) {
        ToolResult result;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        while (m_pid > 0) {
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                result.exited = WIFEXITED(status);
                result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        result.out = Read(m_outPath);
        result.err = Read(m_errPath);
        return result;
    }

private:
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_outPath, m_errPath;
    pid_t m_pid = -1;
};
