#include "ParamsTool.h"

#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "ParamFile.h"
#include "ParamLink.h"
#include "ParamValues.h"
#include "ParamWriter.h"
#include "SafeFileWriter.h"
#include "ToolSystem.h"

namespace {

constexpr int kComponent = 1;

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
    return text;
}

// "1 change", "3 changes".
std::string Count(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string Seconds(std::chrono::milliseconds ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms.count()) / 1000.0);
    return text;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

}  // namespace

CParamsTool::CParamsTool(ParamsCommandLine commandLine, PortLister ports,
                         const std::atomic<bool>* interrupted, std::FILE* out, std::FILE* err,
                         CProgress::Mode progressMode, ParamTiming timing)
    : m_line(std::move(commandLine)),
      m_ports(std::move(ports)),
      m_interrupted(interrupted),
      m_out(out),
      m_err(err),
      m_progress(progressMode, err),
      m_timing(timing) {}

CParamsTool::~CParamsTool() = default;

int CParamsTool::Run() {
    const std::string& c = m_line.command;
    const auto& a = m_line.arguments;
    int status;
    if (c == "list") status = List();
    else if (c == "save") status = Save(a[0]);
    else if (c == "load") status = LoadOrDiff(a[0], true);
    else if (c == "diff") status = LoadOrDiff(a[0], false);
    else if (c == "get") status = Get(a);
    else status = Set(a[0], a[1]);
    std::fflush(m_out);
    return status;
}

void CParamsTool::Error(const std::string& message) const {
    std::fprintf(m_err, "orvel-params: %s\n", message.c_str());
    std::fflush(m_err);
}

// ---------------------------------------------------------------- the link

bool CParamsTool::OpenLink() {
    m_device = m_line.port;
    if (m_device.empty()) {
        const std::vector<SerialPortInfo> ports = m_ports();
        m_device = FindControllerPort(ports);
        if (m_device.empty()) {
            std::vector<std::string> seen;
            for (const SerialPortInfo& port : ports) seen.push_back(port.device);
            Error(std::string("no flight controller found: no serial port's name contains \"") +
                  kControllerPortMark + "\"" + (seen.empty() ? "" : " (ports: " + Join(seen) + ")") +
                  ". Plug the controller in and try again, or name its port with --port DEVICE.");
            return false;
        }
    }
    m_link = std::make_unique<CParamLink>(m_interrupted);
    if (m_link->Open(m_device, m_line.baud)) return true;
    const std::string what = "cannot open " + m_device + ": ";
    switch (m_link->LastError()) {
    case SerialError::NotFound:
        Error(what + "no such device. Check the cable, or the name given to --port.");
        break;
    case SerialError::PermissionDenied:
        Error(what + "permission denied. " + PortPermissionAdvice());
        break;
    case SerialError::Busy:
        Error(what + "another program is using it. Close the assistant or any ground station "
                     "that holds the port, then try again.");
        break;
    case SerialError::NotSerial:
        Error(what + "it is not a serial port. Name the controller's port with --port.");
        break;
    case SerialError::UnsupportedSetting:
        Error(what + "the port refuses " + std::to_string(m_line.baud) +
              " baud. Use a standard rate; the controller speaks 115200.");
        break;
    default:
        Error(what + "the port failed to open. Unplug the controller, plug it in again and retry.");
        break;
    }
    m_link.reset();
    return false;
}

void CParamsTool::ReportLinkFailure(ExchangeOutcome outcome) const {
    switch (outcome) {
    case ExchangeOutcome::NoAnswer:
        Error("no answer from the controller on " + m_device + " within " +
              Seconds(m_timing.listAnswer * m_timing.listAttempts) +
              ". Check that it is powered and that this is its port (a wrong --baud looks the same).");
        break;
    case ExchangeOutcome::LinkLost:
        Error(m_device + " hung up: the controller was unplugged or restarted. Plug it in and run "
                         "the command again.");
        break;
    case ExchangeOutcome::Interrupted:
        Error("interrupted; run the command again to finish it.");
        break;
    case ExchangeOutcome::Done:
    case ExchangeOutcome::Incomplete:
        break;
    }
}

bool CParamsTool::Download(std::vector<ParamEntry>& table) {
    if (!m_link && !OpenLink()) return false;
    CParamDownload download(*m_link, m_bridge, m_progress, m_timing);
    const ExchangeOutcome outcome = download.Run();
    if (outcome == ExchangeOutcome::Done) {
        table = download.Table();
        return true;
    }
    if (outcome == ExchangeOutcome::Incomplete || (outcome != ExchangeOutcome::NoAnswer && download.Count() > 0)) {
        std::string indices;
        const auto missing = download.Missing();
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i == 20) {
                indices += ", ... (" + std::to_string(missing.size() - 20) + " more)";
                break;
            }
            indices += (i == 0 ? "" : ", ") + std::to_string(missing[i]);
        }
        if (outcome == ExchangeOutcome::Incomplete) {
            Error("the controller did not send " + std::to_string(missing.size()) + " of its " +
                  std::to_string(download.Count()) + " parameters (indices " + indices + "), also when " +
                  "asked for them one by one. Check the cable and run the command again.");
            return false;
        }
        Error("received " + std::to_string(download.Count() - missing.size()) + " of " +
              std::to_string(download.Count()) + " parameters.");
    }
    ReportLinkFailure(outcome);
    return false;
}

bool CParamsTool::ReadByName(const std::string& name, ParamEntry& entry) {
    for (int attempt = 0; attempt < m_timing.attempts; ++attempt) {
        m_bridge.RequestParameter(kComponent, name.c_str());
        if (!m_link->Send(m_bridge)) {
            ReportLinkFailure(ExchangeOutcome::LinkLost);
            return false;
        }
        const auto deadline = CParamLink::Clock::now() + m_timing.echo;
        for (;;) {
            ParamValueMessage value;
            const LinkEvent event = m_link->Next(value, deadline);
            if (event == LinkEvent::Timeout) break;
            if (event == LinkEvent::LinkLost) {
                ReportLinkFailure(ExchangeOutcome::LinkLost);
                return false;
            }
            if (event == LinkEvent::Interrupted) {
                ReportLinkFailure(ExchangeOutcome::Interrupted);
                return false;
            }
            if (value.name == name) {
                entry = {value.name, value.value, value.type};
                return true;
            }
        }
    }
    if (m_link->HeardController()) {
        Error(name + ": the controller has no parameter of that name (it answers, but not for " +
              name + "). Check the spelling; \"orvel-params list\" shows every name.");
    } else {
        Error("no answer from the controller on " + m_device + " within " +
              Seconds(m_timing.echo * m_timing.attempts) +
              ". Check that it is powered and that this is its port (a wrong --baud looks the same).");
    }
    return false;
}

// ---------------------------------------------------------------- list and save

int CParamsTool::List() {
    std::vector<ParamEntry> table;
    if (!Download(table)) return kExitFailed;
    for (const ParamEntry& p : table)
        std::fprintf(m_out, "%s %s %s\n", PrintableName(p.name).c_str(), FormatParamValue(p.value, p.type).c_str(),
                     ParamTypeName(p.type).c_str());
    return kExitOk;
}

int CParamsTool::Save(const std::string& path) {
    // "-" is standard output; the progress and the notes stay on standard error.
    const bool toOutput = path == "-";
    // A file that cannot be saved is reported before the download. Nothing is created before
    // the table is complete, so that an interrupted save leaves nothing behind.
    CSafeFileWriter writer;
    SaveFailure failure;
    if (!toOutput && !writer.Prepare(path, failure)) {
        Error("cannot write " + path + ": " + failure.cause + ". " + failure.advice);
        return kExitFailed;
    }
    std::vector<ParamEntry> table;
    if (!Download(table)) {
        Error("nothing was saved.");
        return kExitFailed;
    }
    std::vector<std::string> header = {"orvel-params: parameters of the flight controller",
                                       "saved " + UtcNow()};
    std::vector<ParamFileRow> rows;
    std::vector<std::string> saturated, nonFinite;
    for (const ParamEntry& p : table) {
        if (IsIdentityParam(p.name))
            header.push_back(p.name + " " + FormatParamValue(p.value, p.type));
        if (SaturatesInType(p.value, p.type))
            saturated.push_back(PrintableName(p.name) + " (reported as " +
                                FormatParamValue(p.value, MAV_PARAM_TYPE_REAL32) + ")");
        if (IsNonFinite(p.value))
            nonFinite.push_back(PrintableName(p.name) + " " + FormatParamValue(p.value, p.type));
        rows.push_back({PrintableName(p.name), p.value, p.type});
    }
    header.push_back(std::to_string(table.size()) + " parameters");
    if (!saturated.empty())
        header.push_back("saved as the end of their type's range, which the controller holds: " +
                         Join(saturated));
    if (!nonFinite.empty())
        header.push_back("no finite numbers, saved bit for bit as the controller holds them: " +
                         Join(nonFinite));
    const std::string text = FormatParamFile(header, rows);
    if (toOutput) {
        if (std::fwrite(text.data(), 1, text.size(), m_out) != text.size() || std::fflush(m_out) != 0) {
            Error("cannot write the table to standard output.");
            return kExitFailed;
        }
        m_progress.Note("saved " + Count(table.size(), "parameter") + " to standard output");
        return kExitOk;
    }
    if (!writer.Commit(text, failure)) {
        Error("cannot write " + path + ": " + failure.cause + ". Nothing was saved. " + failure.advice);
        return kExitFailed;
    }
    m_progress.Note("saved " + Count(table.size(), "parameter") + " to " + path);
    return kExitOk;
}

// ---------------------------------------------------------------- load and diff

bool CParamsTool::ReadFile(const std::string& path, std::vector<ParamFileEntry>& entries) {
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        Error("cannot read " + path + ": " + error + ". Check the file's name.");
        return false;
    }
    ParamFileError fault;
    if (!ParseParamFile(text, entries, fault)) {
        const std::string where = fault.line > 0 ? path + ":" + std::to_string(fault.line) : path;
        Error(where + ": " + fault.message + ". Nothing was written; correct the file and try again.");
        return false;
    }
    return true;
}

int CParamsTool::LoadOrDiff(const std::string& path, bool write) {
    const int failed = write ? kExitFailed : kExitUsage;
    std::vector<ParamFileEntry> entries;
    if (!ReadFile(path, entries)) return failed;
    std::vector<ParamEntry> table;
    if (!Download(table)) {
        if (write) Error("nothing was written.");
        return failed;
    }
    std::unordered_map<std::string, const ParamEntry*> byName;
    for (const ParamEntry& p : table) byName.emplace(p.name, &p);

    std::vector<ParamChange> changes;
    std::vector<std::string> identity;  // the firmware's version and type, never written
    bool outOfRange = false;
    for (const ParamFileEntry& e : entries) {
        const auto found = byName.find(e.name);
        if (found == byName.end()) {
            m_progress.Note(path + ":" + std::to_string(e.line) + ": " + e.name +
                            ": the controller has no such parameter; skipped");
            continue;
        }
        const ParamEntry& current = *found->second;
        // A NaN or infinity the controller holds in any type, the file's very bits, is what a
        // backup of it saved: nothing to write.
        if (e.value.nonFinite && SameStoredValue(*e.value.nonFinite, current.value, current.type)) continue;
        const std::optional<float> stored = StoredValue(e.value, current.type);
        if (!stored) {
            const ParamTypeInfo* info = FindParamType(current.type);
            char range[64] = "";
            if (info != nullptr && info->integer)
                std::snprintf(range, sizeof range, " (%.0f to %.0f)", info->low, info->high);
            Error(path + ":" + std::to_string(e.line) + ": " + e.name + " is of type " +
                  ParamTypeName(current.type) + range + " and cannot hold " +
                  FormatParamNumber(e.value));
            outOfRange = true;
            continue;
        }
        if (SameStoredValue(*stored, current.value, current.type)) continue;
        if (IsIdentityParam(e.name) && write) {
            identity.push_back(e.name + " " + FormatParamValue(current.value, current.type) +
                               " (the file has " + FormatParamValue(*stored, current.type) + ")");
            continue;
        }
        changes.push_back({e.name, current.type, current.value, *stored});
    }
    if (!identity.empty())
        m_progress.Note("left as the controller has them, as the firmware's version and type are "
                        "facts of the controller, not settings: " + Join(identity));
    if (outOfRange) {
        Error("Nothing was written; correct the file and try again.");
        return failed;
    }
    for (const ParamChange& c : changes)
        std::fprintf(m_out, "%s %s -> %s\n", c.name.c_str(), FormatParamValue(c.oldValue, c.type).c_str(),
                     FormatParamValue(c.newValue, c.type).c_str());
    std::fflush(m_out);
    if (!write) return changes.empty() ? kExitOk : kExitFailed;
    if (changes.empty()) {
        m_progress.Note("no changes: the controller holds every value of " + path);
        return kExitOk;
    }
    if (m_line.dryRun) {
        m_progress.Note("dry run: " + Count(changes.size(), "change") + " not written");
        return kExitOk;
    }
    std::vector<std::string> nonFinite;
    for (const ParamChange& c : changes)
        if (IsNonFinite(c.newValue)) nonFinite.push_back(c.name + " " + FormatParamValue(c.newValue, c.type));
    if (!nonFinite.empty())
        m_progress.Note("writing values that are no finite number, as " + path + " has them: " +
                        Join(nonFinite));
    return Write(changes) ? kExitOk : kExitFailed;
}

bool CParamsTool::Write(const std::vector<ParamChange>& changes) {
    CParamWriter writer(*m_link, m_bridge, m_progress, m_timing);
    const ExchangeOutcome outcome = writer.Run(changes);
    std::vector<std::string> confirmed, unconfirmed, refused, notSent;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ParamChange& c = changes[i];
        switch (writer.States()[i]) {
        case WriteState::Confirmed: confirmed.push_back(c.name); break;
        case WriteState::Unconfirmed: unconfirmed.push_back(c.name); break;
        case WriteState::Refused:
            refused.push_back(c.name + " (holds " + FormatParamValue(writer.Answers()[i], c.type) + ")");
            break;
        case WriteState::NotSent: notSent.push_back(c.name); break;
        }
    }
    if (confirmed.size() == changes.size()) {
        m_progress.Note(Count(changes.size(), "change") + " written and confirmed");
        return true;
    }
    if (outcome == ExchangeOutcome::NoAnswer) {
        Error("the controller on " + m_device + " stopped answering: nothing came back for " +
              Seconds(m_timing.silence) + ".");
    } else {
        ReportLinkFailure(outcome);
    }
    const auto list = [&](const char* what, const std::vector<std::string>& names) {
        if (!names.empty()) Error(std::string(what) + " (" + std::to_string(names.size()) + "): " + Join(names));
    };
    list("written and confirmed", confirmed);
    list("sent, no confirmation came", unconfirmed);
    list("refused by the controller", refused);
    list("not written", notSent);
    std::vector<std::string> ignoredNonFinite;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (writer.States()[i] != WriteState::Confirmed && writer.States()[i] != WriteState::NotSent &&
            IsNonFinite(changes[i].newValue))
            ignoredNonFinite.push_back(changes[i].name + " " + FormatParamValue(changes[i].newValue, changes[i].type));
    if (!ignoredNonFinite.empty())
        Error("many controllers ignore or refuse a value that is no finite number: " +
              Join(ignoredNonFinite) + ".");
    // What to do next depends on how the writes ended; a second run writes only what still
    // differs.
    switch (outcome) {
    case ExchangeOutcome::Interrupted:
        Error("run the same command again to finish: what is written already is left alone.");
        break;
    case ExchangeOutcome::Done:
        Error("the controller did not confirm every write. Check the cable, then run the same "
              "command again: what is written already is left alone.");
        break;
    default:
        Error("run the same command again once the controller answers again: what is written "
              "already is left alone.");
        break;
    }
    return false;
}

// ---------------------------------------------------------------- get and set

int CParamsTool::Get(const std::vector<std::string>& words) {
    std::vector<std::string> names;
    for (const std::string& word : words) {
        names.emplace_back(TrimParamBlanks(word));  // as in a file
        if (!IsValidParamName(names.back())) {
            Error("\"" + word + "\" is not a parameter name (1 to 16 letters, digits and '_').");
            std::fputs(ParamsUsage(), m_err);
            return kExitUsage;
        }
    }
    if (!OpenLink()) return kExitFailed;
    int status = kExitOk;
    for (const std::string& name : names) {
        ParamEntry entry;
        if (!ReadByName(name, entry)) {
            status = kExitFailed;
            if (!m_link->HeardController()) break;  // a silent controller stays silent
            continue;
        }
        std::fprintf(m_out, "%s %s\n", entry.name.c_str(), FormatParamValue(entry.value, entry.type).c_str());
    }
    return status;
}

int CParamsTool::Set(const std::string& nameText, const std::string& valueText) {
    // Blanks around the name and the value are ignored, as in a file.
    const std::string name(TrimParamBlanks(nameText));
    ParamNumber value;
    if (!IsValidParamName(name) || !ParseParamValue(valueText, value)) {
        Error(IsValidParamName(name)
                  ? "\"" + valueText + "\" is not a number a 32-bit float can hold."
                  : "\"" + nameText + "\" is not a parameter name (1 to 16 letters, digits and '_').");
        std::fputs(ParamsUsage(), m_err);
        return kExitUsage;
    }
    if (IsIdentityParam(name) && !m_line.force) {
        Error(name + " is the firmware's own, not a setting: writing it changes what the "
              "controller says it is. Add --force to write it all the same.");
        return kExitUsage;
    }
    if (value.nonFinite && !m_line.force) {
        Error(FormatParamNumber(value) + " is no finite number: the controller's code that reads " +
              name + " may not expect it, and many controllers refuse it. Add --force to write it "
              "all the same.");
        return kExitUsage;
    }
    if (!OpenLink()) return kExitFailed;
    ParamEntry current;
    if (!ReadByName(name, current)) return kExitFailed;
    const std::optional<float> stored = StoredValue(value, current.type);
    if (!stored) {
        Error(name + " is of type " + ParamTypeName(current.type) + " and cannot hold " +
              FormatParamNumber(value) + ". Nothing was written.");
        return kExitFailed;
    }
    std::fprintf(m_out, "%s %s -> %s\n", name.c_str(), FormatParamValue(current.value, current.type).c_str(),
                 FormatParamValue(*stored, current.type).c_str());
    std::fflush(m_out);
    return Write({{name, current.type, current.value, *stored}}) ? kExitOk : kExitFailed;
}
