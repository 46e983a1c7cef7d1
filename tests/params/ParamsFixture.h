#pragma once
// The simulated controller on a pseudo-terminal and orvel-params run against it as a process,
// with a folder of its own for the files of each test.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SimulatedController.h"
#include "ToolProcess.h"
#include "WineComPort.h"

class ParamsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvel-params-test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }

    void TearDown() override {
        if (sim) sim->Stop();
        comPorts.clear();
        std::error_code ignored;  // a folder left behind in /tmp harms nothing
        std::filesystem::remove_all(folder, ignored);
    }

    /// The controller with extra parameters behind its own; paced to 115200 baud unless not.
    void StartSim(std::size_t extraParameters = 0, bool paced = false) {
        SimOptions options;
        options.extraParameters = extraParameters;
        if (!paced) options.link.lineRateBytesPerSecond = 0;
        sim = std::make_unique<SimulatedController>(options);
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
    }

    /// orvel-params --port <the simulator's port> args..., started: the Linux program, or under
    /// Wine the Windows one (ORVEL_PARAMS_EXE) with the simulator's terminal as a COM port.
    std::unique_ptr<ToolProcess> Spawn(std::vector<std::string> args) {
        if (sim) args.insert(args.begin(), {"--port", PortName(sim->SlavePath())});
        const WindowsTool windows = WindowsTool::FromEnvironment();
        if (!windows.exe.empty()) {
            args.insert(args.begin(), windows.exe);
            return std::make_unique<ToolProcess>(windows.wine, args,
                                                 folder + "/run" + std::to_string(++runs));
        }
        return std::make_unique<ToolProcess>(ORVEL_PARAMS_PATH, args,
                                             folder + "/run" + std::to_string(++runs),
                                             environment.empty() ? nullptr : &environment);
    }

    /// The name the tool opens terminal by: its path, or under Wine a COM port linked to it.
    std::string PortName(const std::string& terminal) {
        if (WindowsTool::FromEnvironment().exe.empty()) return terminal;
        comPorts.push_back(std::make_unique<WineComPort>(terminal));
        return comPorts.back()->Name();
    }

    /// save file, started against the controller with 1,000 parameters at 115200 baud (three
    /// seconds of download) and returned once the download is afterMs under way; file holds
    /// "RTL_ALT 1234\n" before, the previous backup that an interrupted save must leave whole.
    std::unique_ptr<ToolProcess> SaveUnderWay(const std::string& file, int afterMs) {
        StartSim(955, true);
        WriteText(file, "RTL_ALT 1234\n");
        auto tool = Spawn({"save", file});
        EXPECT_TRUE(sim->Recorder().WaitFor(simmatch::Id(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 20000));
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        return tool;
    }

    /// The same, run to its end (at most timeoutMs).
    ToolResult Run(std::vector<std::string> args, int timeoutMs = 30000) {
        ToolResult r = Spawn(args)->Wait(timeoutMs);
        // Wine 8 now and then fails to start a program at all: it exits with status 1 having
        // printed nothing (seen about once in a hundred starts). The tool itself never ends
        // without a word, so such a run is Wine's and is made once more.
        if (!WindowsTool::FromEnvironment().exe.empty() && r.exited && r.status == 1 &&
            r.out.empty() && r.err.empty()) {
            std::fprintf(stderr, "note: Wine did not start the program; starting it again\n");
            r = Spawn(std::move(args))->Wait(timeoutMs);
        }
        return r;
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    /// A port name of the tool's system that names no port.
    std::string MissingPort() const {
        return WindowsTool::FromEnvironment().exe.empty() ? Path("no-such-port") : "COM254";
    }

    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Files in the test's folder, by name.
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("run", 0) != 0) names.push_back(name);  // the tool's captured output
        }
        return names;
    }

    /// Waits until the controller has received at least count PARAM_SETs (at most 20 s); true
    /// when it has.
    bool WaitForParamSets(std::size_t count) const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ParamSetsReceived() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return ParamSetsReceived() >= count;
    }

    std::size_t ParamSetsReceived() const {
        return sim->Recorder().Matching(simmatch::Id(MAVLINK_MSG_ID_PARAM_SET)).size();
    }

    std::string folder;
    /// The Linux program's environment ("NAME=value" each); empty: this process's own.
    std::vector<std::string> environment;
    std::unique_ptr<SimulatedController> sim;
    std::vector<std::unique_ptr<WineComPort>> comPorts;
    int runs = 0;
};

/// Explains a failed run.
inline std::string Explain(const ToolResult& r) {
    return "exit " + std::to_string(r.status) + (r.exited ? "" : " (killed at the deadline)") +
           "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}
