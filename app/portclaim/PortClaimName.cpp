#include "PortClaim.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::size_t kLongestName = 100;

}  // namespace

std::string PortClaimName(const std::string& device) {
    std::string name;
    for (const char c : device) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            name += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02x", byte);
            name += escaped;
        }
    }
    if (name.size() <= kLongestName) return name;
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : device) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    char hashed[24];
    std::snprintf(hashed, sizeof hashed, "#%016llx", static_cast<unsigned long long>(hash));
    return hashed;
}
