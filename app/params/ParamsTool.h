#pragma once
// The commands of orvel-params on a real serial port: list, save, load, diff, get and set. Each
// finds and opens the controller's port, talks to it through CParamLink and returns the exit
// status; every failure is one message on standard error that says what to do next.

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "MavLinkBridge.h"
#include "ParamDownload.h"
#include "ParamTiming.h"
#include "PortDiscovery.h"
#include "Progress.h"

class CParamLink;
struct ParamFileEntry;
struct ParamChange;

/// Exit statuses.
enum ParamsExit : int {
    kExitOk = 0,
    kExitFailed = 1,  ///< also diff's "there are differences"
    kExitUsage = 2,   ///< also diff's failures
};

class CParamsTool {
public:
    /// ports: where to look for the controller when no --port is given. interrupted: raised by
    /// Ctrl-C, ends every wait; may be null. out and err: standard output and error; not owned.
    CParamsTool(ParamsCommandLine commandLine, PortLister ports,
                const std::atomic<bool>* interrupted, std::FILE* out, std::FILE* err,
                CProgress::Mode progressMode, ParamTiming timing = {});
    ~CParamsTool();

    /// Main thread. Runs the command line's command; returns the exit status.
    int Run();

private:
    int List();
    int Save(const std::string& path);
    int LoadOrDiff(const std::string& path, bool write);
    int Get(const std::vector<std::string>& names);
    int Set(const std::string& name, const std::string& valueText);

    /// Finds and opens the port; false after saying why.
    bool OpenLink();
    /// The whole table; false after saying why (missing indices named).
    bool Download(std::vector<ParamEntry>& table);
    /// One parameter by name; false after saying why.
    bool ReadByName(const std::string& name, ParamEntry& entry);
    /// Reads and checks path; false after saying why.
    bool ReadFile(const std::string& path, std::vector<ParamFileEntry>& entries);
    /// Writes the changes and reports each that was not confirmed; true when all were.
    bool Write(const std::vector<ParamChange>& changes);

    void Error(const std::string& message) const;
    void ReportLinkFailure(ExchangeOutcome outcome) const;

    ParamsCommandLine m_line;
    PortLister m_ports;
    const std::atomic<bool>* m_interrupted;
    std::FILE* m_out;
    std::FILE* m_err;
    CProgress m_progress;
    ParamTiming m_timing;
    std::string m_device;
    std::unique_ptr<CParamLink> m_link;
    CMavLinkBridge m_bridge;
};
