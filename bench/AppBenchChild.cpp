#include "AppBenchChild.h"

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "AssistantApp.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "DemoController.h"
#include "QtWindow.h"

namespace {

constexpr int kConnectButton = CAssistantDlg::kConnectButton;

class Reporter {
public:
    explicit Reporter(int fd) : m_fd(fd) {}

    void Line(const char* format, auto... values) {
        char text[256];
        const int length = std::snprintf(text, sizeof text, format, values...);
        if (length <= 0) return;
        std::size_t done = 0;
        const auto size = std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1);
        while (done < size) {
            const ssize_t n = ::write(m_fd, text + done, size - done);
            if (n == -1 && errno == EINTR) continue;
            // The benchmark has gone: nobody is left to read the figures.
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int m_fd;
};

/// Reports the first expose of the application's main window, and the loop's next turn.
class ExposeWatch : public QObject {
public:
    ExposeWatch(const ui::WinApp& app, Reporter& report) : m_app(app), m_report(report) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_reported || event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        const QWidget* main = ui::WidgetOf(m_app.m_pMainWnd);
        auto* window = static_cast<QWindow*>(watched);
        if (main == nullptr || main->windowHandle() != window || !window->isExposed())
            return false;
        m_reported = true;
        m_report.Line("exposed %lld\n", static_cast<long long>(MonotonicNowNs()));
        QTimer::singleShot(0, [this] { m_report.Line("painted %lld\n", static_cast<long long>(MonotonicNowNs())); });
        return false;
    }

private:
    const ui::WinApp& m_app;
    Reporter& m_report;
    bool m_reported = false;
};

/// Runs CAssistantApp exactly, with the watch and the command channel around it.
class BenchedApplication : public ui::WinApp {
public:
    BenchedApplication(PortLister ports, int commandFd, Reporter& report)
        : m_app(std::move(ports)), m_commandFd(commandFd), m_report(report) {}

    bool InitInstance() override {
        m_report.Line("app %lld\n", static_cast<long long>(MonotonicNowNs()));
        ExposeWatch watch(m_app, m_report);
        qApp->installEventFilter(&watch);
        QSocketNotifier commands(m_commandFd, QSocketNotifier::Read);
        QObject::connect(&commands, &QSocketNotifier::activated, [this, &commands] {
            // Commands run one at a time: Connect runs for half a second.
            commands.setEnabled(false);
            OnCommands();
            commands.setEnabled(true);
        });
        const bool runLoop = m_app.InitInstance();
        qApp->removeEventFilter(&watch);
        return runLoop;
    }

private:
    void OnCommands() {
        char commands[16];
        const ssize_t n = ::read(m_commandFd, commands, sizeof commands);
        if (n == -1 && errno == EINTR) return;
        auto* dlg = dynamic_cast<CAssistantDlg*>(m_app.m_pMainWnd);
        if (dlg == nullptr) return;
        if (n <= 0) {
            // The benchmark has gone: end as the user would.
            dlg->OnCommand(ui::IDOK);
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            switch (commands[i]) {
                case 'c': {
                    const std::int64_t start = MonotonicNowNs();
                    const bool routed = dlg->OnCommand(kConnectButton);
                    const std::int64_t end = MonotonicNowNs();
                    m_report.Line("connect %lld %lld %d %d\n", static_cast<long long>(start),
                                  static_cast<long long>(end), routed ? 1 : 0,
                                  dlg->m_bConnected ? 1 : 0);
                    break;
                }
                case 's':
                    m_report.Line("state %d\n", dlg->m_bConnected ? 1 : 0);
                    break;
                case 'r':
                    dlg->ShowBasicsPage();  // the RC setup page, the Basics menu's first
                    m_report.Line("page %d\n", dlg->m_pBasicsDlg->IsWindowVisible() ? 1 : 0);
                    break;
                case 'q':
                    dlg->OnCommand(ui::IDOK);
                    break;
                default:
                    break;
            }
        }
    }

    CAssistantApp m_app;
    int m_commandFd;
    Reporter& m_report;
};

}  // namespace

std::int64_t MonotonicNowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int RunAppBenchChild(std::int64_t mainEnteredNs, int commandFd, int reportFd,
                     const std::string& device, int argc, char** argv) {
    Reporter report(reportFd);
    report.Line("main %lld\n", static_cast<long long>(mainEnteredNs));
    PortLister ports = device.empty()
                           ? PortLister([] { return std::vector<SerialPortInfo>{}; })
                           : DemoController::PortListerFor(device);
    BenchedApplication app(std::move(ports), commandFd, report);
    return ui::RunApplication(argc, argv, app);
}
