#include "Application.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "QtApplication.h"
#include "QtFont.h"
#include "QtText.h"

namespace ui {

void ConfigureApplication(QApplication& application) {
    // One style everywhere, so the controls look the same on every desktop and offscreen.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(style);
    application.setPalette(application.style()->standardPalette());
    application.setFont(DefaultFont());
}

void WinApp::SetRegistryKey(const std::string& company) {
    QCoreApplication::setOrganizationName(ToQt(company));
}

int RunApplication(int argc, char** argv, WinApp& app) {
    QApplication application(argc, argv);
    ConfigureApplication(application);
    if (!app.InitInstance()) return 0;
    return QApplication::exec();
}

}  // namespace ui
