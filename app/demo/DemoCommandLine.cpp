#include "DemoCommandLine.h"

#include <string_view>

#include "LanguageOption.h"

#ifndef ORVEL_VERSION
#define ORVEL_VERSION "unknown"
#endif

namespace {

DemoCommandLine UsageError(std::string error) {
    DemoCommandLine commandLine;
    commandLine.action = DemoCommandLine::Action::UsageError;
    commandLine.error = std::move(error);
    return commandLine;
}

}  // namespace

DemoCommandLine ParseDemoCommandLine(int argc, char** argv, bool toolkitOptions) {
    DemoCommandLine commandLine;
    if (argc > 0) commandLine.toolkitArguments.push_back(argv[0]);
    bool toolkitValueMayFollow = false;  // "-platform offscreen"
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesToolkitValue = toolkitValueMayFollow;
        toolkitValueMayFollow = false;
        if (arg == "--help" || arg == "-h") {
            commandLine.action = DemoCommandLine::Action::Help;
        } else if (arg == "--version") {
            commandLine.action = DemoCommandLine::Action::Version;
        } else if (texts::IsLanguageOption(arg)) {
            const texts::LanguageOption option = texts::ReadLanguageOption(argc, argv, i);
            if (!option.language) return UsageError(option.error);
            commandLine.language = option.language;
        } else if (arg.starts_with("--")) {
            // Orvel's --port, --log and --list-ports too: the demo's port is its own controller's.
            return UsageError("unknown option " + std::string(arg));
        } else if (toolkitOptions && arg.starts_with("-") && arg.size() > 1) {
            commandLine.toolkitArguments.push_back(argv[i]);
            toolkitValueMayFollow = true;
        } else if (toolkitOptions && takesToolkitValue) {
            commandLine.toolkitArguments.push_back(argv[i]);
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return UsageError("unknown option " + std::string(arg));
        } else {
            return UsageError("unexpected argument " + std::string(arg));
        }
    }
    commandLine.toolkitArguments.push_back(nullptr);
    return commandLine;
}

DemoActionText DemoCommandLineText(const DemoCommandLine& commandLine, const char* usage) {
    DemoActionText text;
    switch (commandLine.action) {
    case DemoCommandLine::Action::Help:
        text.out = usage;
        break;
    case DemoCommandLine::Action::Version:
        text.out = "orvel-demo " ORVEL_VERSION "\n";
        break;
    case DemoCommandLine::Action::UsageError:
        text.err = "orvel-demo: " + commandLine.error + "\n" + usage;
        text.exitCode = 2;
        break;
    case DemoCommandLine::Action::Run:
        break;
    }
    return text;
}
