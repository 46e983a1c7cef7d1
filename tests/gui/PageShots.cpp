// Screenshots of the pages as a user sees them, connected to the simulated flight controller
// with its sticks held off centre: the Overview, the RC setup page and the Advanced menu. Run on
// an X server, so that each capture is what the server shows:
//     xvfb-run -a build/bin/orvel_page_shots docs/screenshots
// Not a test: it writes overview.png, rc-setup.png and advanced.png and exits 0, or 1 when the
// controller or the window does not come up.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "Application.h"
#include "AssistantDlg.h"
#include "OverviewDlg.h"
#include "SimulatedController.h"

namespace {

constexpr int kDeadlineMs = 10000;
// Long enough for several reports of every stream to have been drawn.
constexpr int kSettleMs = 1500;

bool Capture(const CAssistantDlg& dlg, const QDir& out, const char* name) {
    QTest::qWait(kSettleMs);
    const QPixmap shot = dlg.screen()->grabWindow(dlg.winId());
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!shot.save(path)) return false;
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvel_page_shots OUTPUT_DIRECTORY\n");
        return 2;
    }
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) return 1;

    SimulatedController sim;
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "orvel_page_shots: %s\n", error.c_str());
        return 1;
    }
    // Sticks off centre: roll right, pitch up, throttle low, yaw a little right; the mode switch
    // in the headless zone, the return switch on.
    const std::uint16_t sticks[] = {1750, 1300, 1150, 1620, 1450, 1500, 1800, 1400};
    for (int channel = 1; channel <= 8; ++channel) sim.SetChannel(channel, sticks[channel - 1]);

    CAssistantDlg dlg([&sim] {
        return std::vector<SerialPortInfo>{
            {sim.SlavePath(), "STMicroelectronics STM32 Virtual ComPort (ttyACM0)"}};
    });
    dlg.Create();
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg) || !dlg.m_bConnected ||
        !QTest::qWaitFor([&] { return dlg.m_pOverviewDlg->GetDlgItemText(1053) == "1750"; },
                         kDeadlineMs)) {
        std::fprintf(stderr, "orvel_page_shots: the window did not connect to the controller\n");
        return 1;
    }
    bool ok = Capture(dlg, out, "overview.png");
    dlg.ShowBasicsPage();
    ok = Capture(dlg, out, "rc-setup.png") && ok;
    dlg.ShowAdvancedPage();
    ok = Capture(dlg, out, "advanced.png") && ok;
    dlg.OnCommand(ui::IDOK);
    return ok ? 0 : 1;
}
