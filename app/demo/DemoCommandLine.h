#pragma once
// orvel-demo's command line, the same on both systems: the window's language (--lang, as
// Orvel's), --help and --version; on Linux the options with one dash go on to Qt, as Orvel's do.

#include <optional>
#include <string>
#include <vector>

#include "Language.h"

struct DemoCommandLine {
    enum class Action {
        Run,         ///< start the controller and the window
        Help,        ///< --help or -h: print the usage to standard output
        Version,     ///< --version: print the program's name and version
        UsageError,  ///< an unknown option, a missing value or a stray argument
    };
    Action action = Action::Run;
    /// --lang zh|en (or --lang=zh): the window's language; none without the option, and then
    /// the system's display language decides, as it does for Orvel (texts::SystemLanguage).
    std::optional<texts::Language> language;
    /// For UsageError: what was wrong, one line without its end.
    std::string error;
    /// argv[0] and every argument meant for the toolkit, in their order, then a null pointer.
    /// Points into the argv that was parsed.
    std::vector<char*> toolkitArguments;
};

/// Reads argv[1..argc). With toolkitOptions, an option with one dash and the value that may
/// follow it are the toolkit's (Qt's -platform offscreen); without, they are usage errors. The
/// last of several actions wins, except that a usage error always does. Any thread.
DemoCommandLine ParseDemoCommandLine(int argc, char** argv, bool toolkitOptions);

/// What a run with an action other than Run prints and how it ends: help or version on
/// standard output (exit 0), or the error's line and usage on standard error (exit 2).
struct DemoActionText {
    int exitCode = 0;
    std::string out;
    std::string err;
};
DemoActionText DemoCommandLineText(const DemoCommandLine& commandLine, const char* usage);
