#pragma once
// The Orvel program's command line: its own options, which start with two dashes, and Qt's,
// which start with one (-platform offscreen, -display :1) and go on to Qt unread.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Language.h"
#include "LinkLogFile.h"
#include "PortDiscovery.h"

struct CommandLine {
    enum class Action {
        Run,         ///< start the window
        Help,        ///< --help or -h: print the usage to standard output
        Version,     ///< --version: print the program's name and version
        ListPorts,   ///< --list-ports: print the serial ports the search sees
        UsageError,  ///< an unknown option, a missing value or a stray argument
    };
    Action action = Action::Run;
    /// --port DEVICE (or --port=DEVICE): the device every connection attempt opens instead of
    /// searching; empty without the option.
    std::string port;
    /// --log FILE (or --log=FILE): the file the link's log is written to; empty without the
    /// option, and then nothing is logged.
    std::string logFile;
    /// --lang zh|en (or --lang=zh): the window's language; none without the option, and then
    /// the system's display language decides (texts::SystemLanguage).
    std::optional<texts::Language> language;
    /// For UsageError: what was wrong, one line without its end.
    std::string error;
    /// argv[0] and every argument meant for Qt, in their order, then a null pointer: for the
    /// QApplication's argc (size() - 1) and argv. Points into the argv that was parsed.
    std::vector<char*> qtArguments;
};

/// The window platform's part (CommandLineQt.cpp, CommandLineWin32.cpp): the usage text, and
/// a device name for the messages.
extern const char kUsage[];
extern const char kExampleDevice[];


/// The language of this run: --lang if given, else the system's.
texts::Language LanguageOfRun(const CommandLine& commandLine);

/// Reads argv[1..argc). The last of several actions wins, except that a usage error always
/// does. Any thread.
CommandLine ParseCommandLine(int argc, char** argv);

/// For Run: whether Qt has a platform to open the window on: -platform among the Qt
/// arguments, or QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY set in the environment. Without
/// one Qt would abort the process.
bool HasWindowPlatform(const CommandLine& commandLine);

/// For Run with --log: opens the log file (CLinkLogFile) and records in it the port the
/// command line named, if any. Null without --log; null with error set (one line, for standard
/// error or a box) when the file cannot be written.
std::unique_ptr<CLinkLogFile> OpenCommandLineLog(const CommandLine& commandLine, std::string& error);

/// What an action other than Run has to say, and how the process ends.
struct ActionText {
    int exitCode = 0;  ///< 0, or 2 for a usage error
    std::string out;   ///< for standard output: help, version, the port list
    std::string err;   ///< for standard error: the error's line and the usage
    /// What a message box shows instead, when there is nowhere to print: the same text, or
    /// for an empty port list a sentence that says so.
    std::string boxText;
};

/// The text of an action other than Run: help, version, the port list as
/// "DEVICE<TAB>DISPLAY NAME" lines, or the error and the usage. ports lists the serial devices
/// for ListPorts.
ActionText CommandLineActionText(const CommandLine& commandLine, const PortLister& ports);

/// Carries out an action other than Run: writes its text (CommandLineActionText) to out and err
/// and returns the process exit code.
int RunCommandLineAction(const CommandLine& commandLine, const PortLister& ports, std::FILE* out,
                         std::FILE* err);
