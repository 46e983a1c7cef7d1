#pragma once
// The command line of orvel-params: options anywhere among the words, a command and its
// arguments. Parsing only; nothing is opened here.

#include <string>
#include <vector>

struct ParamsCommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::UsageError;
    std::string error;  ///< for UsageError: one line saying what is wrong
    std::string command;  ///< list, save, load, diff, get or set
    std::vector<std::string> arguments;
    std::string port;  ///< empty: look for the controller's port
    int baud = 115200;
    bool quiet = false;
    bool dryRun = false;
    bool force = false;  ///< set may write the firmware's own version and type

    /// Reads argv[1..argc-1].
    static ParamsCommandLine Parse(int argc, const char* const* argv);
};

/// The usage text, for --help (standard output) and after a usage error (standard error).
const char* ParamsUsage();
