// window_bench: the window thread's cost of one RC-channels notification, from the handler's
// start to the trackbars redrawn, with the Overview and with the RC setup page visible. The main
// window is connected to the simulated controller on a pseudo-terminal; the controller's clock
// stands still, so nothing but the benchmark's own notifications reaches the window, and each
// iteration moves all eight channels so that every trackbar and value field changes.
//
// Run on an X server (xvfb-run -a build/bin/window_bench) for the figures of a real display;
// without DISPLAY the window draws on Qt's offscreen platform. Figures in
// docs/performance/linux-window.md, section "Window".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "FcNotifications.h"
#include "MavLinkBridge.h"
#include "QtApplication.h"
#include "QtWindow.h"
#include "SerialEx2.h"
#include "SimClock.h"
#include "SimulatedController.h"

namespace {

struct Window {
    ManualSimClock clock;
    std::unique_ptr<SimulatedController> sim;
    std::unique_ptr<CAssistantDlg> dlg;
};

Window* g_window = nullptr;

bool Open(Window& w) {
    SimOptions options;
    options.clock = &w.clock;
    options.link.lineRateBytesPerSecond = 0;
    w.sim = std::make_unique<SimulatedController>(options);
    std::string error;
    if (!w.sim->Start(&error)) {
        std::fprintf(stderr, "window_bench: the simulated controller did not start: %s\n",
                     error.c_str());
        return false;
    }
    const std::string device = w.sim->SlavePath();
    w.dlg = std::make_unique<CAssistantDlg>([device] {
        return std::vector<SerialPortInfo>{{device, "STMicroelectronics STM32 Virtual ComPort"}};
    });
    w.dlg->Create();
    w.dlg->KillTimer(CAssistantDlg::kLinkWatchTimer);  // the controller is silent on purpose
    w.dlg->Native().show();
    if (!QTest::qWaitForWindowExposed(&w.dlg->Native()) ||
        !QTest::qWaitFor([&] { return !w.dlg->IsStartUpAttemptPending(); }, 10000) ||
        !w.dlg->m_bConnected) {
        std::fprintf(stderr, "window_bench: the window did not connect\n");
        return false;
    }
    // The connection burst's answers, then nothing more: the clock does not move.
    QTest::qWait(500);
    return true;
}

// One notification as the reader thread delivers it, on the window thread; the channels swing
// between two positions so that every control changes each time.
void Notify(CAssistantDlg& dlg, std::int64_t i) {
    const std::uint16_t us = (i % 2 == 0) ? 1200 : 1800;
    for (std::uint16_t& raw : dlg.m_pBridge->m_RcRaw) raw = us;
    dlg.SendMessage(WM_FC_RC_CHANNELS);
}

// The Overview or the RC setup page (the Basics menu's first) on screen and drawn.
CAssistantDlg& ShowPage(bool rcPage) {
    CAssistantDlg& dlg = *g_window->dlg;
    if (rcPage) {
        dlg.ShowBasicsPage();
    } else {
        dlg.ShowOverviewPage();
    }
    QTest::qWait(200);
    return dlg;
}

void BM_RcNotification(benchmark::State& state, bool rcPage) {
    CAssistantDlg& dlg = ShowPage(rcPage);
    std::int64_t i = 0;
    for (auto _ : state) Notify(dlg, i++);
    state.SetItemsProcessed(state.iterations());
    // What was only scheduled (the value fields' repaints) is drawn before the next benchmark.
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(BM_RcNotification, overview, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RcNotification, rc_page, true)->Unit(benchmark::kMicrosecond);

// The same with the event loop run after each notification, so that every repaint the
// handler scheduled (value fields, mode and switch labels) is drawn within the iteration.
void BM_RcNotificationAllPainted(benchmark::State& state, bool rcPage) {
    CAssistantDlg& dlg = ShowPage(rcPage);
    std::int64_t i = 0;
    for (auto _ : state) {
        Notify(dlg, i++);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_RcNotificationAllPainted, overview, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RcNotificationAllPainted, rc_page, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    Window window;
    if (!Open(window)) return 1;
    g_window = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window = nullptr;
    window.dlg.reset();  // closes the port before the controller goes
    window.sim.reset();
    return 0;
}
