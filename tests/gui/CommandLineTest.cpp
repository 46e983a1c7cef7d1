// The Orvel program's command line: the real program run as a user runs it, and what its
// parser hands on to Qt and to the window.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ActionConsole.h"
#include "CommandLine.h"
#include "SerialEx2.h"

// Tests the command line at three levels. RunOrvel() starts the real program and captures its exit
// code and both output streams; ParseCommandLine() is called in this process to see what Qt, the
// port and the language receive; and DeliverActionText() runs against a recording console to see
// whether text is printed or boxed. The environment is shared state: RunOrvel() hands a filtered
// copy of it to the program, and the language test changes it and must put it back. POSIX leaves
// the declaration of environ to the program, hence this line.
extern char** environ;

namespace {

struct Outcome {
    // Also stays -1 when a pipe or the start of the program fails, or when a signal ends it, so no
    // expected exit code can match by accident.
    int exitCode = -1;  ///< -1: did not exit normally
    std::string out;
    std::string err;
};

// Reads until end of file and closes fd, so the caller must not use it again. End of file comes
// only once every write end of the pipe is closed, including the caller's own.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    // The buffer has no terminating zero, so exactly n bytes are appended.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    return text;
}

// Runs the Orvel program with args, in this environment less the variables named in unset.
Outcome RunOrvel(const std::vector<std::string>& args, const std::vector<std::string>& unset = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool keep = true;
        // The "=" makes the whole name match, and position 0 anchors it at the start: "DISPLAY"
        // removes "DISPLAY=:0" but keeps "WAYLAND_DISPLAY=wayland-0".
        for (const std::string& name : unset) keep = keep && entry.rfind(name + "=", 0) != 0;
        if (keep) env.push_back(entry);
    }
    // The pointers borrow from args, which outlives the call. The casts only satisfy the signature
    // of posix_spawn, which does not change the strings.
    std::vector<char*> argv{const_cast<char*>(ORVEL_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Filled only after env is complete: adding to env later could move its strings and leave
    // these pointers dangling.
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    Outcome outcome;
    if (::pipe(out) == -1 || ::pipe(err) == -1) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error become the write ends of the two pipes. The actions
    // are carried out in the order they are added.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, so 0 is the only success. The
    // path is used as given, without a search through PATH.
    const int spawned = posix_spawn(&pid, ORVEL_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends had to be closed first, or this read would wait for ever. If the
    // program was not started, no writer is left and both texts come back empty.
    outcome.out = ReadAll(out[0]);  // small outputs: the pipes never fill
    outcome.err = ReadAll(err[0]);
    int status = 0;
    // The pid counts only if the start succeeded. WIFEXITED keeps a program ended by a signal,
    // such as an abort, at -1 instead of giving it a made-up exit code.
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// Without a newline, find gives npos and substr returns the whole text, so an empty output gives
// an empty line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CommandLine, HelpVersionAndUsageErrors_PrintWhereUsersAndScriptsLookAndExitAsDocumented) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string outFirstLine;  // empty: nothing on standard output
        std::string errFirstLine;  // empty: nothing on standard error
    };
    // Spelled out here instead of taken from kUsage, so that a change to the usage line has to be
    // made on purpose in both places.
    const std::string usage = "usage: Orvel [--port DEVICE] [--log FILE] [--lang zh|en] [Qt options]";
    // Exit code 2 stands for a wrong command line, 1 for a correct one that cannot be carried out.
    // "--help --bogus" ends with 2, so a wrong option outweighs a valid --help before it. An
    // argument that starts with a dash is not taken as a value: "--port --help" is a missing
    // device, not a request for help.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, "Orvel " ORVEL_EXPECTED_VERSION, ""},
        {{"--bogus"}, 2, "", "Orvel: unknown option --bogus"},
        {{"--port"}, 2, "", "Orvel: --port needs a device, such as /dev/ttyUSB0"},
        {{"--port", "--help"}, 2, "", "Orvel: --port needs a device, such as /dev/ttyUSB0"},
        {{"--port="}, 2, "", "Orvel: --port needs a device, such as /dev/ttyUSB0"},
        {{"/dev/ttyUSB0"}, 2, "", "Orvel: unexpected argument /dev/ttyUSB0"},
        {{"--help", "--bogus"}, 2, "", "Orvel: unknown option --bogus"},
        {{"--log"}, 2, "", "Orvel: --log needs a file, such as orvel-log.txt"},
        {{"--lang"}, 2, "", "Orvel: --lang needs a language: zh or en"},
        {{"--lang", "fr"}, 2, "", "Orvel: --lang takes zh or en, not \"fr\""},
        {{"--lang=zh_CN"}, 2, "", "Orvel: --lang takes zh or en, not \"zh_CN\""},
        {{"--log", "-platform"}, 2, "", "Orvel: --log needs a file, such as orvel-log.txt"},
        // A log that cannot be written is said before any window opens.
        {{"--log", "/"}, 1, "", "Orvel: cannot write the log /: it is a folder, not a file"},
        {{"--log=/dev/null"}, 1, "", "Orvel: cannot write the log /dev/null: it is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = RunOrvel(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(FirstLine(outcome.out), c.outFirstLine);
        EXPECT_EQ(FirstLine(outcome.err), c.errFirstLine);
        // A usage error shows the usage after its one line.
        if (c.exitCode == 2) {
            // The newline in front makes the usage start on a line of its own, after the error
            // message.
            EXPECT_NE(outcome.err.find("\n" + usage + "\n"), std::string::npos);
        }
    }
}

TEST(CommandLine, ListPorts_PrintsEveryPortTheSearchSees_DeviceTabNameOneALine) {
    std::string expected;
    // The expectation comes from the same search on this machine, so the test holds with any set
    // of ports as long as none comes or goes in between. With no ports the program has to print
    // nothing at all.
    for (const SerialPortInfo& port : CSerialEx2::ListSerialPorts())
        expected += port.device + "\t" + port.displayName + "\n";
    // The display variables are removed to show that listing ports needs no window system.
    const Outcome outcome = RunOrvel({"--list-ports"}, {"DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, NoDisplay_ExitsWithAMessageInsteadOfQtAborting) {
    // A port is given so that this is an ordinary start with a window. All three variables must
    // go, since any one of them could still lead Qt to a platform.
    const Outcome outcome =
        RunOrvel({"--port", "/dev/ttyUSB0"}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    // An abort inside Qt would end the program by a signal and show as -1, so 1 proves an orderly
    // exit.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(FirstLine(outcome.err).rfind("Orvel: no display", 0), 0u) << outcome.err;
}

TEST(CommandLine, Parse_HandsQtItsOptionsAndTheWindowThePort) {
    struct Case {
        std::vector<std::string> args;
        std::string port;
        std::vector<std::string> qt;  // after argv[0]
    };
    // The value after -display has to travel with its option, or ":92" would be an unexpected
    // argument. When --port is repeated, the last one counts.
    const Case cases[] = {
        {{}, "", {}},
        {{"--port", "/tmp/ttyORVEL0"}, "/tmp/ttyORVEL0", {}},
        {{"--port=/dev/rfcomm0"}, "/dev/rfcomm0", {}},
        {{"-platform", "offscreen", "--port", "/dev/ttyUSB0"}, "/dev/ttyUSB0", {"-platform", "offscreen"}},
        {{"-reverse", "-display", ":92"}, "", {"-reverse", "-display", ":92"}},
        {{"--port", "/dev/a", "--port", "/dev/b"}, "/dev/b", {}},
    };
    for (const Case& c : cases) {
        // All strings are in storage before pointers to them are taken, because a growing vector
        // could move them.
        std::vector<std::string> storage{"Orvel"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        const CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.action, CommandLine::Action::Run);
        EXPECT_EQ(parsed.port, c.port);
        // Qt's list is the program name, its options and a closing null. For "-platform offscreen
        // --port /dev/ttyUSB0" that makes 2 + 2 = 4 entries, with the port taken out. This is an
        // ASSERT because the loop below indexes by the expected size.
        ASSERT_EQ(parsed.qtArguments.size(), c.qt.size() + 2);
        EXPECT_EQ(parsed.qtArguments.front(), argv.front());
        EXPECT_EQ(parsed.qtArguments.back(), nullptr);
        for (std::size_t i = 0; i < c.qt.size(); ++i) EXPECT_EQ(parsed.qtArguments[i + 1], c.qt[i]);
    }
}

TEST(CommandLine, Language_TheOptionOverridesTheSessionsLocale_LcAllThenLcMessagesThenLang) {
    using texts::Language;
    struct Case {
        std::vector<std::string> args;
        const char* lcAll;  // nullptr: unset
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // A variable higher in the order decides alone: LC_ALL=C.UTF-8 gives English although the
    // other two say Chinese. zh_TW counts as Chinese just as zh_CN does, and with no locale at all
    // the answer is English.
    const Case cases[] = {
        {{}, nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {{}, nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {{}, nullptr, "zh_TW.UTF-8", "en_US.UTF-8", Language::Chinese},
        {{}, "C.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::English},
        {{}, "", "", "zh_CN.UTF-8", Language::Chinese},  // empty counts as unset
        {{}, nullptr, nullptr, nullptr, Language::English},
        {{"--lang", "zh"}, "C.UTF-8", nullptr, "en_US.UTF-8", Language::Chinese},
        {{"--lang=en"}, nullptr, nullptr, "zh_CN.UTF-8", Language::English},
        {{"--lang", "zh", "--lang", "en"}, nullptr, nullptr, nullptr, Language::English},
    };
    // Null removes the variable while "" sets it to an empty value. The case on empty values
    // depends on that difference.
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    // The session's own values come back after the cases: the other tests start the program.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    // The values are copied, since the pointer from getenv may not survive the setenv calls below.
    // The optional keeps "not set" apart from "set but empty".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang != nullptr ? c.lang : "no LANG");
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        std::vector<std::string> storage{"Orvel"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        const CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.action, CommandLine::Action::Run);
        // Called while the case's variables are still in place, because the locale counts when no
        // --lang is given.
        EXPECT_EQ(LanguageOfRun(parsed), c.expected);
    }
    // The loop above uses only EXPECT checks, so a failed case still reaches this line. An ASSERT
    // there would return early and leave the changed locale to the tests that follow.
    for (const auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
}

// A system that records where the text went.
struct RecordingConsole : ActionConsole {
    // hasOutput and parentHasConsole are set by the test to describe the system; the other fields
    // record what was done with it.
    bool hasOutput = false;
    bool parentHasConsole = false;
    bool attachTried = false;
    std::string out, err, box;
    bool boxIsError = false;
    int boxes = 0;
    bool HasStandardOutput() override { return hasOutput; }
    bool AttachParentConsole() override {
        attachTried = true;
        return parentHasConsole;
    }
    // Text is appended, so output written in several pieces is still seen as a whole.
    void Write(const std::string& text, bool toError) override { (toError ? err : out) += text; }
    void ShowBox(const std::string& text, bool isError) override {
        box = text;
        boxIsError = isError;
        ++boxes;
    }
};

TEST(CommandLine, WithoutAnyConsole_TheTextGoesIntoABox_ElseItIsPrintedAsBefore) {
    const std::string usageLine = std::string(kUsage).substr(0, std::string(kUsage).find('\n'));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool hasOutput, parentHasConsole;
        std::vector<SerialPortInfo> ports;
        bool boxed;
        std::string firstLine;  // of the box, or of what was printed (standard error first)
        bool isError;
        int exitCode;
    };
    // The cases follow the order of choice: existing output is used first, then the console of the
    // parent process, and a box only when both are lacking. With no ports the box says so in a
    // sentence, because an empty box would tell the user nothing.
    const Case cases[] = {
        {"redirected output", {"--bogus"}, true, false, {}, false, "Orvel: unknown option --bogus", true, 2},
        {"a command prompt", {"--help"}, false, true, {}, false, usageLine, false, 0},
        {"a shortcut, wrong option", {"--bogus"}, false, false, {}, true, "Orvel: unknown option --bogus", true, 2},
        {"a shortcut, --help", {"--help"}, false, false, {}, true, usageLine, false, 0},
        {"a shortcut, --version", {"--version"}, false, false, {}, true, "Orvel " ORVEL_EXPECTED_VERSION, false, 0},
        {"a shortcut, no ports", {"--list-ports"}, false, false, {}, true, "Orvel sees no serial ports.", false, 0},
        {"a shortcut, ports", {"--list-ports"}, false, false, {{"COM7", "STM32 Virtual ComPort (COM7)"}}, true,
         "COM7\tSTM32 Virtual ComPort (COM7)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> storage{"Orvel"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        const CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        RecordingConsole console;
        console.hasOutput = c.hasOutput;
        console.parentHasConsole = c.parentHasConsole;
        const auto ports = c.ports;
        // The port search is passed in as a function, so the cases decide which ports exist and no
        // real device is looked for. The returned value is the program's exit code, and it must be
        // the same whether the text is printed or boxed.
        const int code = DeliverActionText(CommandLineActionText(parsed, [ports] { return ports; }),
                                           console);
        EXPECT_EQ(code, c.exitCode);
        // With redirected output no console may be attached.
        EXPECT_EQ(console.attachTried, !c.hasOutput) << "a console is looked for only when needed";
        EXPECT_EQ(console.boxes, c.boxed ? 1 : 0);
        if (c.boxed) {
            EXPECT_EQ(console.out + console.err, "") << "nothing printed into the void";
            EXPECT_EQ(FirstLine(console.box), c.firstLine);
            EXPECT_EQ(console.boxIsError, c.isError);
            // A wrong option shows the usage with it.
            if (c.exitCode == 2) {
                EXPECT_NE(console.box.find(usageLine), std::string::npos) << console.box;
            }
        } else {
            // The text must go to the one stream that suits it, and the other has to stay empty.
            EXPECT_EQ(FirstLine(c.isError ? console.err : console.out), c.firstLine);
            EXPECT_EQ(c.isError ? console.out : console.err, "");
        }
    }
}

}  // namespace
