// Not a test: shows one task page of the main window, connected to the demo's simulated
// controller, and writes what the X server shows of the window to a PNG once a few seconds of
// the controller's streams have filled it. Pages that nothing visible opens are selected the way
// the main window's handlers select them, for the picture only.
// Usage: orvel_page_shot frame|sensitivity|voltage|return OUTPUT.png   (on an X server: Xvfb)

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "AdvDlg.h"
#include "Application.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "DemoController.h"

namespace {

// How long the controller's streams run before the picture is taken, milliseconds.
constexpr int kLiveDataMs = 4000;

using ShowPage = std::function<void(CAssistantDlg&)>;

const std::map<std::string, ShowPage>& Pages() {
    static const std::map<std::string, ShowPage> pages = {
        {"frame", [](CAssistantDlg& d) { d.ShowBasicsPage(); d.m_pBasicsDlg->SelectTab(1000); }},
        {"sensitivity", [](CAssistantDlg& d) { d.ShowBasicsPage(); d.m_pBasicsDlg->SelectTab(1079); }},
        {"voltage", [](CAssistantDlg& d) { d.ShowAdvancedPage(); d.m_pAdvDlg->SelectTab(1149); }},
        {"return", [](CAssistantDlg& d) { d.ShowAdvancedPage(); d.m_pAdvDlg->SelectTab(1150); }},
    };
    return pages;
}

int Usage() {
    std::fprintf(stderr, "usage: orvel_page_shot frame|sensitivity|voltage|return OUTPUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const auto page = Pages().find(argv[1]);
    if (page == Pages().end()) return Usage();

    DemoController controller;
    std::string error;
    if (!controller.Start(&error)) {
        std::fprintf(stderr, "orvel_page_shot: cannot start the simulated controller: %s\n",
                     error.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    CAssistantDlg dlg(controller.Ports());
    dlg.Create();
    dlg.show();
    page->second(dlg);

    int result = 1;
    QTimer::singleShot(kLiveDataMs, [&] {
        const QPixmap shot = dlg.screen()->grabWindow(dlg.winId());
        if (shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) result = 0;
        else std::fprintf(stderr, "orvel_page_shot: cannot write %s\n", argv[2]);
        application.quit();
    });
    application.exec();
    controller.Stop();
    return result;
}
