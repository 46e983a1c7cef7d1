#include "AssistantApp.h"

#include <QCoreApplication>

#include "AssistantDlg.h"

bool CAssistantApp::InitInstance() {
    // Qt's widgets need no registration of control classes before use. The settings key is
    // named as the application's, though nothing is ever stored under it.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    {
        CAssistantDlg dlg(m_ports);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}
