#include "CommandLine.h"

#include <charconv>
#include <string_view>

#include "ParamValues.h"
#include "PortNames.h"

namespace {

struct CommandShape {
    const char* name;
    std::size_t minArguments;
    std::size_t maxArguments;
    const char* arguments;  ///< for the error message
};

constexpr CommandShape kCommands[] = {
    {"list", 0, 0, ""},           {"save", 1, 1, " FILE"},  {"load", 1, 1, " FILE"},
    {"diff", 1, 1, " FILE"},      {"get", 1, 1000000, " NAME..."},
    {"set", 2, 2, " NAME VALUE"},
};

// "-5", "-.5" and "-inf" are values (set RTL_ALT -5), not options; so is "-5x", which set
// then refuses as no number.
bool LooksLikeOption(std::string_view word) {
    ParamNumber value;
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') &&
           word[1] != '.' && !ParseParamValue(word, value);
}

}  // namespace

const char* ParamsUsage() {
    return "usage: orvel-params [--port DEVICE] [--baud RATE] [--quiet] COMMAND\n"
           "commands:\n"
           "  list                   every parameter with its value and type, in index order\n"
           "  save FILE              the whole table into FILE (- standard output), NAME VALUE\n"
           "                         one a line\n"
           "  load FILE [--dry-run]  write what differs from FILE, each change confirmed\n"
           "  diff FILE              show what differs from FILE\n"
           "  get NAME...            the value of each named parameter\n"
           "  set NAME VALUE         write one parameter, confirmed\n"
           "options:\n"
           "  --port DEVICE  the controller's serial port (default: the first port whose name\n"
           "                 contains \"STM\")\n"
           "  --baud RATE    bits per second (default 115200)\n"
           "  --quiet        no progress and no notes on standard error, only errors\n"
           "  --dry-run      with load: show the changes and write nothing\n"
           "  --force        with set: write FWVERSION or KAVOVERSION, the firmware's own,\n"
           "                 or a value that is no finite number (nan, inf, -inf)\n"
           "  --help, --version\n"
           "exit status: 0 done; 1 failed; 2 wrong usage.\n"
           "  diff: 0 no differences, 1 differences, 2 wrong usage or failed.\n"
           "orvel-params speaks English in every locale, so that scripts and reports quote\n"
           "its messages alike.\n";
}

ParamsCommandLine ParamsCommandLine::Parse(int argc, const char* const* argv) {
    ParamsCommandLine line;
    const auto usageError = [&](std::string message) {
        line.action = Action::UsageError;
        line.error = std::move(message);
        return line;
    };
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (optionsEnded || !LooksLikeOption(word)) {
            words.emplace_back(word);
            continue;
        }
        std::string_view value;
        bool hasValue = false;
        const std::size_t equals = word.find('=');
        if (word.starts_with("--") && equals != std::string_view::npos) {
            value = word.substr(equals + 1);
            word = word.substr(0, equals);
            hasValue = true;
        }
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            line.action = Action::Help;
            return line;
        } else if (word == "--version") {
            line.action = Action::Version;
            return line;
        } else if (word == "--port") {
            if (!takeValue() || value.empty())
                return usageError(std::string("--port needs a device, such as ") + ExamplePortName());
            const std::string problem = PortNameProblem(std::string(value));
            if (!problem.empty()) return usageError("--port: " + problem);
            line.port = std::string(value);
        } else if (word == "--baud") {
            int baud = 0;
            if (!takeValue()) return usageError("--baud needs a rate, such as 115200");
            const auto result = std::from_chars(value.data(), value.data() + value.size(), baud);
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() || baud <= 0)
                return usageError("--baud needs a rate in bits per second, such as 115200, not \"" +
                                  std::string(value) + "\"");
            line.baud = baud;
        } else if (word == "--quiet" || word == "-q") {
            line.quiet = true;
        } else if (word == "--dry-run" || word == "-n") {
            line.dryRun = true;
        } else if (word == "--force") {
            line.force = true;
        } else {
            return usageError("unknown option " + std::string(word));
        }
    }
    if (words.empty()) return usageError("no command given");
    line.command = words.front();
    line.arguments.assign(words.begin() + 1, words.end());
    const CommandShape* shape = nullptr;
    for (const CommandShape& c : kCommands)
        if (line.command == c.name) shape = &c;
    if (shape == nullptr) return usageError("unknown command \"" + line.command + "\"");
    if (line.arguments.size() < shape->minArguments || line.arguments.size() > shape->maxArguments)
        return usageError(std::string("usage: orvel-params ") + shape->name + shape->arguments +
                          (line.command == "load" ? " [--dry-run]" : ""));
    if (line.dryRun && line.command != "load") return usageError("--dry-run goes with load only");
    if (line.force && line.command != "set") return usageError("--force goes with set only");
    line.action = Action::Run;
    return line;
}
