#include "AssistantApp.h"

#include <QCoreApplication>
#include <utility>

#include "AssistantDlg.h"

CAssistantApp::CAssistantApp(PortLister ports, std::string namedPort)
    : m_portLister(std::move(ports)), m_strNamedPort(std::move(namedPort)) {}

bool CAssistantApp::InitInstance() {
    // Qt's widgets need no registration of control classes before use. The settings key is
    // named as the application's, though nothing is ever stored under it.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    {
        CAssistantDlg dlg(m_portLister, m_strNamedPort);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}
