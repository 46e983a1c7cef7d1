/*
 * Turns the program's arguments into one CommandLine value and then answers the actions that need
 * no window. ParseCommandLine runs first, and the other functions only read its result. A run that
 * opens the window takes its language and its log from that result, while help, version, port list
 * and usage errors go through CommandLineActionText, which builds the texts for the streams and
 * for a message box together. RunCommandLineAction prints the stream texts and hands back the exit
 * code. Nothing is kept between calls.
 */
#include "CommandLine.h"

#include <chrono>
#include <string>
#include <string_view>

#include "LanguageOption.h"

namespace {

#ifndef ORVEL_VERSION
// Has to be a quoted literal, because it is joined to the literals beside it at compile time.
#define ORVEL_VERSION "unknown"
#endif

// Starts from a fresh CommandLine, so whatever was parsed before the error is dropped, the Qt
// arguments included.
CommandLine UsageError(std::string error) {
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::UsageError;
    commandLine.error = std::move(error);
    return commandLine;
}

// The usage as a message box shows it: a box wraps long lines in a proportional font, which
// breaks the columns of a terminal's layout. Each option becomes "option: what it does" on one
// line of its own, which the box may wrap; other indented lines lose their indent.
std::string ForABox(const std::string& text) {
    std::string out;
    bool inOption = false;  // the line before was an option's
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // For a last line without a newline, end is the text's size, so start passes it and the
        // loop ends.
        start = end + 1;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos) {
            out += '\n';
            inOption = false;
            continue;
        }
        line.remove_prefix(indent);
        // Tested before the dash, so a deeply indented line under an option is joined to it even
        // when it begins with a dash. The line before always left a newline at the end of out,
        // which becomes the joining space.
        if (indent >= 4 && inOption) {
            out.back() = ' ';  // the option's line goes on
            out.append(line);
            out += '\n';
            continue;
        }
        inOption = indent > 0 && line.starts_with('-');
        // Two spaces separate the option from its description, so a single space stays in the
        // option: "  --port DEVICE  open it" becomes "--port DEVICE: open it".
        const std::size_t gap = inOption ? line.find("  ") : std::string_view::npos;
        if (gap != std::string_view::npos) {
            out.append(line.substr(0, gap));
            out += ": ";
            line.remove_prefix(gap);
            line.remove_prefix(line.find_first_not_of(' '));
        }
        out.append(line);
        out += '\n';
    }
    return out;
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
        // Cleared on every turn, so only the argument right after a Qt option can be its value: in
        // "-platform offscreen extra" the word extra is a usage error.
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
                if (i + 1 >= argc)
                    return UsageError(std::string("--port needs a device, such as ") +
                                      kExampleDevice);
                // Steps over the value, which the loop would otherwise meet as a stray argument.
                device = argv[++i];
            } else {
                device = arg.substr(std::string_view("--port=").size());
            }
            // Refusing a leading dash makes "--port --help" an error instead of a device called
            // "--help"; "--port=" fails here as empty.
            if (device.empty() || device.starts_with("-"))
                return UsageError(std::string("--port needs a device, such as ") + kExampleDevice);
            commandLine.port = device;
        } else if (arg == "--log" || arg.starts_with("--log=")) {
            std::string_view file;
            if (arg == "--log") {
                if (i + 1 >= argc) return UsageError("--log needs a file, such as orvel-log.txt");
                file = argv[++i];
            } else {
                file = arg.substr(std::string_view("--log=").size());
            }
            if (file.empty() || file.starts_with("-"))
                return UsageError("--log needs a file, such as orvel-log.txt");
            commandLine.logFile = file;
        } else if (texts::IsLanguageOption(arg)) {
            const texts::LanguageOption option = texts::ReadLanguageOption(argc, argv, i);
            if (!option.language) return UsageError(option.error);
            commandLine.language = option.language;
        } else if (arg.starts_with("--")) {
            // Must come before the single-dash test, which would pass a mistyped option on to Qt.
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

texts::Language LanguageOfRun(const CommandLine& commandLine) {
    return commandLine.language ? *commandLine.language : texts::SystemLanguage();
}

std::unique_ptr<CLinkLogFile> OpenCommandLineLog(const CommandLine& commandLine, std::string& error) {
    // Lets the caller tell the two null results apart: an empty error means that no log was asked
    // for.
    error.clear();
    if (commandLine.logFile.empty()) return nullptr;
    std::string why;
    std::unique_ptr<CLinkLogFile> log = CLinkLogFile::Open(commandLine.logFile, "Orvel " ORVEL_VERSION, why);
    if (log == nullptr) {
        error = "Orvel: cannot write the log " + commandLine.logFile + ": " + why;
        return nullptr;
    }
    if (!commandLine.port.empty())
        log->Record(std::chrono::steady_clock::now(), "port named on the command line: " + commandLine.port);
    return log;
}

ActionText CommandLineActionText(const CommandLine& commandLine, const PortLister& ports) {
    ActionText text;
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        text.out = kUsage;
        break;
    case CommandLine::Action::Version:
        text.out = "Orvel " ORVEL_VERSION "\n";
        break;
    case CommandLine::Action::ListPorts:
        // An empty lister gives the same answer as a system without ports.
        if (ports) {
            for (const SerialPortInfo& port : ports())
                text.out += port.device + "\t" + port.displayName + "\n";
        }
        // A script reads an empty list; a person needs a word.
        text.boxText = text.out.empty() ? "Orvel sees no serial ports.\n" : text.out;
        // Returns early because the common ending would replace boxText, losing the sentence for
        // an empty list.
        return text;
    case CommandLine::Action::UsageError:
        text.err = "Orvel: " + commandLine.error + "\n" + kUsage;
        text.exitCode = 2;
        break;
    case CommandLine::Action::Run:
        break;
    }
    // Help and version fill only out, a usage error only err, and Run neither, so the box gets one
    // text or nothing.
    text.boxText = ForABox(text.err + text.out);
    return text;
}

int RunCommandLineAction(const CommandLine& commandLine, const PortLister& ports, std::FILE* out,
                         std::FILE* err) {
    const ActionText text = CommandLineActionText(commandLine, ports);
    std::fputs(text.out.c_str(), out);
    std::fputs(text.err.c_str(), err);
    return text.exitCode;
}
