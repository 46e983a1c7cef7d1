#include "PortNames.h"

#include "Texts.h"

#include <sys/stat.h>

#include <string>

const char* ExamplePortName() { return "/dev/ttyACM0"; }

// Any path may name a terminal: /dev/ttyACM0, /dev/serial/by-id/..., a pseudo-terminal's link.
std::string PortNameProblem(const std::string&) { return {}; }

const char* PortPermissionHint() { return texts::Text(texts::TextId::PortPermissionLinux); }

std::string PortPresence(const std::string& device) {
    struct stat node {};
    // stat follows links: a link whose terminal is gone is no port.
    if (device.empty() || ::stat(device.c_str(), &node) == -1) return {};
    struct stat link {};
    // A link made anew to the same terminal, a node made anew under the same link.
    if (::lstat(device.c_str(), &link) == -1) link = node;
    return std::to_string(node.st_rdev) + ':' + std::to_string(node.st_ino) + ':' +
           std::to_string(node.st_ctim.tv_sec) + '.' + std::to_string(node.st_ctim.tv_nsec) + ':' +
           std::to_string(link.st_ino) + ':' + std::to_string(link.st_ctim.tv_sec) + '.' +
           std::to_string(link.st_ctim.tv_nsec);
}
