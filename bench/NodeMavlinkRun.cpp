#include "NodeMavlinkRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Single quotes for the shell, each embedded one closed, escaped and reopened.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

NodeMavlinkFigures Failed(std::string why) {
    NodeMavlinkFigures figures;
    figures.error = std::move(why);
    return figures;
}

}  // namespace

NodeMavlinkFigures RunNodeMavlink(const std::string& script, const std::vector<std::uint8_t>& bytes,
                                  const char* mode, double seconds) {
    char path[] = "/tmp/orvel-stream-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return Failed(std::string("mkstemp: ") + std::strerror(errno));
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    const int writeErrno = errno;
    if (close(fd) != 0 || !written) {
        unlink(path);
        return Failed(std::string("writing the stream: ") + std::strerror(writeErrno));
    }

    const std::string command = "node " + ShellQuoted(script) + " " + ShellQuoted(path) + " " +
                                mode + " " + std::to_string(seconds) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        unlink(path);
        return Failed(std::string("popen: ") + std::strerror(errno));
    }
    NodeMavlinkFigures figures;
    std::string output;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        output += line;
        char key[64];
        double value;
        if (std::sscanf(line, "%63s %lf", key, &value) != 2) continue;
        if (std::strcmp(key, "bytes_per_second") == 0) figures.bytesPerSecond = value;
        if (std::strcmp(key, "frames_per_second") == 0) figures.framesPerSecond = value;
        if (std::strcmp(key, "frames_per_pass") == 0)
            figures.framesPerPass = static_cast<std::uint64_t>(value);
    }
    const int status = pclose(pipe);
    unlink(path);  // the file served its purpose whatever node did with it
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        figures.bytesPerSecond <= 0)
        return Failed("node " + std::string(mode) + " failed: " + output);
    figures.ok = true;
    return figures;
}
