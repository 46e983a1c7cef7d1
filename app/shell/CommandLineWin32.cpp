// The command line's parts that belong to the Win32 platform: its usage text (COM ports; no
// toolkit options), and the display, which Windows always has.

#include "CommandLine.h"

#include <string>

const char kExampleDevice[] = "COM7";

const char kUsage[] =
    "usage: Orvel [--port COMn] [--log FILE] [--lang zh|en]\n"
    "       Orvel --list-ports | --help | --version\n"
    "\n"
    "Connects to the flight controller: the first serial port whose name contains \"STM\".\n"
    "\n"
    "  --port COMn     connect to COMn (such as COM7) instead, at start-up and with every\n"
    "                  Connect; for adapters that do not name themselves STM\n"
    "  --log FILE      write what the serial link does to FILE, for a report: ports found,\n"
    "                  opens and their errors, every frame each way, silences; FILE is\n"
    "                  created or emptied (a folder or device is refused); past 8 MB it\n"
    "                  becomes FILE.1 and a new FILE starts\n"
    "  --lang zh|en    the window in Chinese (zh) or English (en); without it, the language\n"
    "                  of the user's Windows display decides: Chinese for zh-*\n"
    "  --list-ports    print the serial ports the search sees, one a line: port, a tab, its\n"
    "                  name; then exit\n"
    "  --help, -h      print this and exit\n"
    "  --version       print the version and exit\n";

bool HasWindowPlatform(const CommandLine&) { return true; }
