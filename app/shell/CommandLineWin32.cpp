// The command line's parts that belong to the Win32 platform: its usage text (COM ports; no
// toolkit options), the display, which Windows always has, and the user's UI language.

#include "CommandLine.h"

#include <windows.h>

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

texts::Language SystemLanguage() {
    // The language the user chose for Windows' own texts, as a locale name ("zh-CN", "en-US").
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return texts::LanguageOfLocale("");
    // Locale names are ASCII.
    std::string ascii;
    for (const wchar_t* c = name; *c != L'\0'; ++c)
        ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
    return texts::LanguageOfLocale(ascii);
}
