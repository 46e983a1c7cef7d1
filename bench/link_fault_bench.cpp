// link_fault_bench: how long the link's faults hold the user. Not Google Benchmark and not a
// test: it runs the real main window (Qt offscreen unless a platform is set) and the real serial
// port against the simulated flight controller on a pseudo-terminal, and prints medians with
// minimum and maximum. Figures in docs/performance/link.md, section "Link faults".
//
//   unplug                 the controller's terminal goes away while streaming: to the
//                          disconnected presentation, and to the port closed
//   stall, Connect         the controller stops reading (the terminal's output stopped on the
//                          device side) and the user presses Connect: until the window is free,
//                          and until the port is closed
//   stall, start-up        the same when Orvel starts: to the window on screen, to the window
//                          free
//   stall, one write       CSerialEx2::WriteToPort of one 28-byte frame, with and without a
//                          reader thread, and the write after it
//
// Usage: link_fault_bench [--runs N]   (default 10)

#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "AssistantDlg.h"
#include "MavSerial.h"
#include "QtWindow.h"
#include "SimulatedController.h"
#include "StoppedOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Dispatches the window's events until condition holds; false after 10 s.
bool DispatchUntil(const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class Series {
public:
    explicit Series(std::string name) : name_(std::move(name)) {}
    void Add(double ms) { values_.push_back(ms); }
    void Print() const {
        if (values_.empty()) {
            std::printf("%-58s no runs\n", name_.c_str());
            return;
        }
        std::vector<double> v = values_;
        std::sort(v.begin(), v.end());
        const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        std::printf("%-58s %9.1f ms  (%.1f-%.1f, %zu runs)\n", name_.c_str(), median, v.front(),
                    v.back(), v.size());
    }

private:
    std::string name_;
    std::vector<double> values_;
};

const char kStmName[] = "STMicroelectronics STM32 Virtual ComPort (ttyACM0)";

PortLister PortsOf(SimulatedController& sim) {
    return [&sim] { return std::vector<SerialPortInfo>{{sim.SlavePath(), kStmName}}; };
}

std::unique_ptr<CAssistantDlg> OpenWindow(PortLister ports, double* exposedMs = nullptr,
                                          double* freeMs = nullptr) {
    const auto start = Clock::now();
    auto dlg = std::make_unique<CAssistantDlg>(std::move(ports));
    dlg->Create();
    dlg->Native().show();
    DispatchUntil([&] { return dlg->IsExposed(); });
    if (exposedMs != nullptr) *exposedMs = MsSince(start);
    DispatchUntil([&] { return !dlg->IsStartUpAttemptPending(); });
    if (freeMs != nullptr) *freeMs = MsSince(start);
    return dlg;
}

void Unplug(int runs) {
    SimulatedController sim;
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return;
    }
    Series presented("unplug -> disconnected presentation (Disconnected)");
    Series closed("unplug -> port closed");
    auto dlg = OpenWindow(PortsOf(sim));
    for (int run = 0; run < runs; ++run) {
        if (!dlg->m_bConnected) dlg->OnCommand(CAssistantDlg::kConnectButton);
        DispatchUntil([&] { return dlg->m_dBatteryVoltage > 0; });  // streaming
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto start = Clock::now();
        if (!sim.Unplug()) break;
        if (DispatchUntil([&] { return !dlg->m_bConnected; })) presented.Add(MsSince(start));
        if (DispatchUntil([&] { return !dlg->m_pSerial->IsConnected(); })) closed.Add(MsSince(start));
        if (!sim.Replug(&error)) break;
        dlg->m_dBatteryVoltage = 0;
    }
    presented.Print();
    closed.Print();
}

void StallAtConnect(int runs) {
    SimulatedController sim;
    std::string error;
    if (!sim.Start(&error)) return;
    Series free("stall, Connect pressed -> window free");
    Series closed("stall, Connect pressed -> port closed");
    bool offered = false;  // no port until the window is up, disconnected
    auto dlg = OpenWindow([&] {
        return offered ? std::vector<SerialPortInfo>{{sim.SlavePath(), kStmName}}
                       : std::vector<SerialPortInfo>{};
    });
    offered = true;
    for (int run = 0; run < runs; ++run) {
        testing_support::StoppedOutput device(sim.SlavePath());
        if (!device.Stopped()) break;
        const auto start = Clock::now();
        dlg->OnCommand(CAssistantDlg::kConnectButton);
        free.Add(MsSince(start));
        if (DispatchUntil([&] { return !dlg->m_pSerial->IsConnected(); })) closed.Add(MsSince(start));
    }
    free.Print();
    closed.Print();
}

void StallAtStartUp(int runs) {
    SimulatedController sim;
    std::string error;
    if (!sim.Start(&error)) return;
    Series exposed("stall at start-up -> window on screen");
    Series free("stall at start-up -> window free");
    for (int run = 0; run < runs; ++run) {
        testing_support::StoppedOutput device(sim.SlavePath());
        if (!device.Stopped()) break;
        double exposedMs = 0, freeMs = 0;
        auto dlg = OpenWindow(PortsOf(sim), &exposedMs, &freeMs);
        exposed.Add(exposedMs);
        free.Add(freeMs);
        DispatchUntil([&] { return !dlg->m_pSerial->IsConnected(); });
    }
    exposed.Print();
    free.Print();
}

class QuietPort final : public CSerialEx2 {
public:
    ~QuietPort() { StopAndClose(); }

private:
    void OnDataReceived(const char*, int) override {}
};

void StallOneWrite(int runs) {
    SimulatedController sim;
    std::string error;
    if (!sim.Start(&error)) return;
    for (const bool overlapped : {true, false}) {
        const std::string mode = overlapped ? "with reader thread" : "without reader thread";
        Series first("stall, one WriteToPort, " + mode);
        Series next("stall, the WriteToPort after it, " + mode);
        for (int run = 0; run < runs; ++run) {
            // The device first: the port's exclusive use keeps other openers out.
            testing_support::StoppedOutput device(sim.SlavePath());
            if (!device.Stopped()) break;
            QuietPort port;
            if (!port.Connect(sim.SlavePath(), 115200, overlapped)) break;
            const char frame[28] = {};
            auto start = Clock::now();
            port.WriteToPort(frame, sizeof frame);
            first.Add(MsSince(start));
            start = Clock::now();
            port.WriteToPort(frame, sizeof frame);
            next.Add(MsSince(start));
            while (!port.Disconnect()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        first.Print();
        next.Print();
    }
}

class Bench : public ui::WinApp {
public:
    explicit Bench(int runs) : runs_(runs) {}
    bool InitInstance() override {
        Unplug(runs_);
        StallAtConnect(std::max(1, runs_ / 2));
        StallAtStartUp(std::max(1, runs_ / 2));
        StallOneWrite(std::max(1, runs_ / 2));
        return false;
    }

private:
    int runs_;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: link_fault_bench [--runs N]\n");
            return 0;
        } else if (argv[i][0] != '-' || argv[i][1] == '-') {
            std::fprintf(stderr, "link_fault_bench: unknown argument %s\nusage: link_fault_bench [--runs N]\n", argv[i]);
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench bench(runs);
    return ui::RunApplication(argc, argv, bench);
}
