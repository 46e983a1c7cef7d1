#pragma once
// A COM port of the Wine prefix that WINEPREFIX names, standing for a terminal of this system:
// a link dosdevices/comN -> the terminal, for as long as this lives. Wine opens \\.\COMn through
// it. The first free number from 20 up is taken, so that tests running side by side in one
// prefix never share a port.

#include <unistd.h>

#include <cstdlib>
#include <string>

/// The Windows orvel-params and the Wine that runs it, from the environment of a Windows test
/// run (tests/windows/CMakeLists.txt); both empty otherwise.
struct WindowsTool {
    std::string wine;
    std::string exe;

    static WindowsTool FromEnvironment() {
        const char* wine = std::getenv("ORVEL_WINE");
        const char* exe = std::getenv("ORVEL_PARAMS_EXE");
        if (wine == nullptr || exe == nullptr || *exe == '\0') return {};
        return {wine, exe};
    }
};

class WineComPort {
public:
    explicit WineComPort(const std::string& terminal) {
        const char* prefix = std::getenv("WINEPREFIX");
        if (prefix == nullptr) return;
        for (int number = 20; number <= 255; ++number) {
            const std::string link = std::string(prefix) + "/dosdevices/com" + std::to_string(number);
            if (::symlink(terminal.c_str(), link.c_str()) == 0) {
                link_ = link;
                name_ = "COM" + std::to_string(number);
                return;
            }
        }
    }
    ~WineComPort() {
        if (!link_.empty()) ::unlink(link_.c_str());
    }
    WineComPort(const WineComPort&) = delete;
    WineComPort& operator=(const WineComPort&) = delete;

    /// "COM20"; empty when no port could be made (no WINEPREFIX, or every number taken).
    const std::string& Name() const { return name_; }

private:
    std::string link_;
    std::string name_;
};
