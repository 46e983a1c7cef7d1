#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr char kUsage[] =
    "usage: Orvel [--port DEVICE] [Qt options]\n"
    "       Orvel --list-ports | --help | --version\n"
    "\n"
    "Connects to the flight controller: the first serial port whose name contains \"STM\".\n"
    "\n"
    "  --port DEVICE   connect to DEVICE (such as /dev/ttyUSB0) instead, at start-up and\n"
    "                  with every Connect; for adapters that do not name themselves STM\n"
    "  --list-ports    print the serial ports the search sees, one a line: device, a tab,\n"
    "                  its name; then exit\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Options with one dash go to Qt, such as -platform offscreen or -display :1.\n";

#ifndef ORVEL_VERSION
#define ORVEL_VERSION "unknown"
#endif

CommandLine UsageError(std::string error) {
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::UsageError;
    commandLine.error = std::move(error);
    return commandLine;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine commandLine;
    if (argc > 0) commandLine.qtArguments.push_back(argv[0]);
    // The value of a Qt option follows it unread: "-platform offscreen".
    bool qtValueMayFollow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesQtValue = qtValueMayFollow;
        qtValueMayFollow = false;
        if (arg == "--help" || arg == "-h") {
            commandLine.action = CommandLine::Action::Help;
        } else if (arg == "--version") {
            commandLine.action = CommandLine::Action::Version;
        } else if (arg == "--list-ports") {
            commandLine.action = CommandLine::Action::ListPorts;
        } else if (arg == "--port" || arg.starts_with("--port=")) {
            std::string_view device;
            if (arg == "--port") {
                if (i + 1 >= argc) return UsageError("--port needs a device, such as /dev/ttyUSB0");
                device = argv[++i];
            } else {
                device = arg.substr(std::string_view("--port=").size());
            }
            if (device.empty() || device.starts_with("-"))
                return UsageError("--port needs a device, such as /dev/ttyUSB0");
            commandLine.port = device;
        } else if (arg.starts_with("--")) {
            return UsageError("unknown option " + std::string(arg));
        } else if (arg.starts_with("-") && arg.size() > 1) {
            commandLine.qtArguments.push_back(argv[i]);
            qtValueMayFollow = true;
        } else if (takesQtValue) {
            commandLine.qtArguments.push_back(argv[i]);
        } else {
            return UsageError("unexpected argument " + std::string(arg));
        }
    }
    commandLine.qtArguments.push_back(nullptr);
    return commandLine;
}

bool HasWindowPlatform(const CommandLine& commandLine) {
    for (const char* arg : commandLine.qtArguments) {
        if (arg == nullptr) break;
        if (std::string_view(arg) == "-platform") return true;
    }
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int RunCommandLineAction(const CommandLine& commandLine, const PortLister& ports, std::FILE* out,
                         std::FILE* err) {
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(kUsage, out);
        return 0;
    case CommandLine::Action::Version:
        std::fputs("Orvel " ORVEL_VERSION "\n", out);
        return 0;
    case CommandLine::Action::ListPorts:
        if (ports) {
            for (const SerialPortInfo& port : ports())
                std::fprintf(out, "%s\t%s\n", port.device.c_str(), port.displayName.c_str());
        }
        return 0;
    case CommandLine::Action::UsageError:
        std::fprintf(err, "Orvel: %s\n", commandLine.error.c_str());
        std::fputs(kUsage, err);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return 0;
}
