// win32_window_bench: the window thread's cost of one RC-channels notification on Win32, the
// counterpart of window_bench (Google Benchmark and Qt, on Linux): from the handler's start to
// the trackbars redrawn ("handler"), and with every repaint it scheduled drawn too ("all
// painted"), with the Overview and with the RC setup page visible. The main window is connected
// to the simulated controller on a named pipe of this process; the controller's clock stands
// still, so nothing but the program's own notifications reaches the window, and each one moves
// all eight channels so that every trackbar and value field changes. First, the time the RC setup
// page takes to be shown and painted the first time (its controls' windows made then) and again.
// Prints the median and the spread of ROUNDS rounds of COUNT notifications, in microseconds.
// Usage: win32_window_bench [ROUNDS [COUNT]]   (under Wine on an X server: bench/wine_window.sh)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssistantDlg.h"
#include "FcNotifications.h"
#include "ControllerWindow.h"
#include "GuiTestSupport.h"
#include "MavLinkBridge.h"
#include "SimClock.h"
#include "SimulatedController.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace {

using Clock = std::chrono::steady_clock;

// The channels swing between two positions so that every control changes each time.
void Notify(CAssistantDlg& dlg, std::int64_t i) {
    const std::uint16_t us = (i % 2 == 0) ? 1200 : 1800;
    for (std::uint16_t& raw : dlg.m_pBridge->m_RcRaw) raw = us;
    dlg.SendMessage(WM_FC_RC_CHANNELS);
}

// Microseconds per notification over count of them.
double Round(CAssistantDlg& dlg, int count, bool allPainted) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        Notify(dlg, i);
        if (allPainted) gui_test::DispatchPending();
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    gui_test::DispatchPending();  // what was only scheduled is drawn before the next round
    return us / count;
}

void Measure(CAssistantDlg& dlg, const char* page, bool allPainted, int rounds, int count) {
    std::vector<double> figures;
    for (int r = 0; r < rounds; ++r) figures.push_back(Round(dlg, count, allPainted));
    std::sort(figures.begin(), figures.end());
    std::printf("%-9s %-12s median %8.1f us (%.1f to %.1f) over %d rounds of %d\n", page,
                allPainted ? "all painted" : "handler", figures[figures.size() / 2],
                figures.front(), figures.back(), rounds, count);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    ui::win32::StartPlatform();
    ManualSimClock clock;
    SimOptions options;
    options.clock = &clock;
    options.link.lineRateBytesPerSecond = 0;
    SimulatedController sim(options);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "win32_window_bench: the simulated controller did not start: %s\n",
                     error.c_str());
        return 1;
    }
    {
        auto dlg = std::make_unique<CAssistantDlg>(gui_test::PortOf(sim));
        dlg->Create();
        dlg->KillTimer(CAssistantDlg::kLinkWatchTimer);  // the controller is silent on purpose
        if (!gui_test::ShowOnScreen(*dlg) || !gui_test::WaitForStartUpAttempt(*dlg) ||
            !dlg->m_bConnected) {
            std::fprintf(stderr, "win32_window_bench: the window did not connect\n");
            return 1;
        }
        gui_test::Pause(500);  // the connection burst's answers, then nothing more
        // A page's first show makes its controls' windows; a later one only shows them.
        for (const char* when : {"first", "again"}) {
            const Clock::time_point start = Clock::now();
            dlg->ShowBasicsPage();
            gui_test::DispatchPending();
            std::printf("rc_page   shown %-6s painted in %.1f ms\n", when,
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            dlg->ShowOverviewPage();
            gui_test::DispatchPending();
        }
        for (const bool rcPage : {false, true}) {
            if (rcPage) dlg->ShowBasicsPage();
            else dlg->ShowOverviewPage();
            gui_test::Pause(200);
            for (const bool allPainted : {false, true})
                Measure(*dlg, rcPage ? "rc_page" : "overview", allPainted, rounds, count);
        }
    }
    sim.Stop();
    return 0;
}
