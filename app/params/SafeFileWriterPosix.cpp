#include "SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

bool CSafeFileWriter::Open(const std::string& path, std::string& error) {
    Discard();
    m_path = path;
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd == -1) {
        error = std::strerror(errno);
        return false;
    }
    m_fd = fd;
    m_tempPath = name.data();
    // mkstemp makes the file readable by its owner only; a saved table is not a secret, so it
    // gets the mode any new file of this user would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0644 & ~mask) == -1) {
        error = std::strerror(errno);
        Discard();
        return false;
    }
    return true;
}

bool CSafeFileWriter::Commit(const std::string& text, std::string& error) {
    if (m_fd == -1) {
        error = "no file is open";
        return false;
    }
    const auto fail = [&](int code) {
        error = std::strerror(code);
        Discard();
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(static_cast<int>(m_fd), text.data() + done, text.size() - done);
        if (n == -1) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(static_cast<int>(m_fd)) == -1) return fail(errno);
    const int fd = static_cast<int>(m_fd);
    m_fd = -1;
    if (::close(fd) == -1) return fail(errno);
    if (::rename(m_tempPath.c_str(), m_path.c_str()) == -1) return fail(errno);
    m_tempPath.clear();
    // The rename is on the disk once the folder is; a failure here loses nothing already renamed.
    const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder != -1) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void CSafeFileWriter::Discard() {
    if (m_fd != -1) {
        ::close(static_cast<int>(m_fd));
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());  // best effort: it may be gone already
        m_tempPath.clear();
    }
}
