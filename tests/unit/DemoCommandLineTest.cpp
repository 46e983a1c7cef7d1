// orvel-demo's options as both systems read them: the window's language, help and version, and
// on Linux Qt's options passed on untouched.

#include "DemoCommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Action = DemoCommandLine::Action;
using texts::Language;

DemoCommandLine Parse(std::vector<std::string> args, bool toolkitOptions) {
    static std::vector<std::string> kept;  // the parsed pointers point into it
    kept = std::move(args);
    kept.insert(kept.begin(), "orvel-demo");
    std::vector<char*> argv;
    for (std::string& arg : kept) argv.push_back(arg.data());
    return ParseDemoCommandLine(static_cast<int>(argv.size()), argv.data(), toolkitOptions);
}

TEST(DemoCommandLine, Options_TheirActionLanguageAndError) {
    const struct {
        std::vector<std::string> args;
        bool toolkitOptions;
        Action action;
        std::optional<Language> language;
        std::string error;
    } cases[] = {
        {{}, true, Action::Run, std::nullopt, ""},
        {{"--lang", "en"}, false, Action::Run, Language::English, ""},
        {{"--lang=zh"}, true, Action::Run, Language::Chinese, ""},
        {{"--lang", "zh", "--lang", "en"}, true, Action::Run, Language::English, ""},
        {{"--lang", "en", "--help"}, false, Action::Help, Language::English, ""},
        {{"-h"}, true, Action::Help, std::nullopt, ""},
        {{"--version"}, false, Action::Version, std::nullopt, ""},
        {{"--lang"}, true, Action::UsageError, std::nullopt, "--lang needs a language: zh or en"},
        {{"--lang", "fr"}, true, Action::UsageError, std::nullopt,
         "--lang takes zh or en, not \"fr\""},
        {{"--lang=zh_CN"}, false, Action::UsageError, std::nullopt,
         "--lang takes zh or en, not \"zh_CN\""},
        // Orvel's own options name a port or a log; the demo's port is its controller's.
        {{"--port", "/dev/ttyUSB0"}, true, Action::UsageError, std::nullopt,
         "unknown option --port"},
        {{"--help", "--list-ports"}, true, Action::UsageError, std::nullopt,
         "unknown option --list-ports"},
        {{"-platform", "offscreen"}, true, Action::Run, std::nullopt, ""},
        {{"-platform", "offscreen"}, false, Action::UsageError, std::nullopt,
         "unknown option -platform"},
        {{"stray"}, true, Action::UsageError, std::nullopt, "unexpected argument stray"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        const DemoCommandLine parsed = Parse(c.args, c.toolkitOptions);
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.language, c.language) << shown;
        EXPECT_EQ(parsed.error, c.error) << shown;
    }
}

TEST(DemoCommandLine, ToolkitArguments_ProgramAndQtsOptionsInOrderThenNull) {
    const DemoCommandLine parsed =
        Parse({"-platform", "offscreen", "--lang", "en", "-display", ":3"}, true);
    ASSERT_EQ(parsed.toolkitArguments.size(), 6u);
    const std::vector<std::string> named(parsed.toolkitArguments.begin(),
                                         parsed.toolkitArguments.end() - 1);
    EXPECT_EQ(named, (std::vector<std::string>{"orvel-demo", "-platform", "offscreen", "-display",
                                               ":3"}));
    EXPECT_EQ(parsed.toolkitArguments.back(), nullptr);
}

TEST(DemoCommandLine, Texts_HelpAndVersionToOutput_UsageErrorToErrorWithExitTwo) {
    const char usage[] = "usage: orvel-demo [--lang zh|en]\n";
    const DemoActionText help = DemoCommandLineText(Parse({"--help"}, true), usage);
    EXPECT_EQ(help.out, usage);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.exitCode, 0);
    const DemoActionText version = DemoCommandLineText(Parse({"--version"}, true), usage);
    EXPECT_TRUE(version.out.starts_with("orvel-demo ")) << version.out;
    EXPECT_EQ(version.exitCode, 0);
    const DemoActionText wrong = DemoCommandLineText(Parse({"--lang", "fr"}, true), usage);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, std::string("orvel-demo: --lang takes zh or en, not \"fr\"\n") + usage);
    EXPECT_EQ(wrong.exitCode, 2);
}

}  // namespace
