// The command line's parts that belong to the Qt platform: its usage text, which passes the
// options with one dash on to Qt, whether Qt has a display to open the window on, and the
// language of the user's session.

#include <cstdlib>
#include <string_view>

#include "CommandLine.h"

const char kExampleDevice[] = "/dev/ttyUSB0";

const char kUsage[] =
    "usage: Orvel [--port DEVICE] [--log FILE] [--lang zh|en] [Qt options]\n"
    "       Orvel --list-ports | --help | --version\n"
    "\n"
    "Connects to the flight controller: the first serial port whose name contains \"STM\".\n"
    "\n"
    "  --port DEVICE   connect to DEVICE (such as /dev/ttyUSB0) instead, at start-up and\n"
    "                  with every Connect; for adapters that do not name themselves STM\n"
    "  --log FILE      write what the serial link does to FILE, for a report: ports found,\n"
    "                  opens and their errors, every frame each way, silences; FILE is\n"
    "                  created or emptied (a folder, device or FIFO is refused); past 8 MB\n"
    "                  it becomes FILE.1 and a new FILE starts\n"
    "  --lang zh|en    the window in Chinese (zh) or English (en); without it, the session's\n"
    "                  language decides (LC_ALL, LC_MESSAGES, LANG): Chinese for zh_*\n"
    "  --list-ports    print the serial ports the search sees, one a line: device, a tab,\n"
    "                  its name; then exit\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Options with one dash go to Qt, such as -platform offscreen or -display :1.\n";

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

