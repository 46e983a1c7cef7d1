#include "AssistantApp.h"

#include <utility>

#include "AssistantDlg.h"

CAssistantApp::CAssistantApp(PortLister ports, std::string namedPort, ILinkLog* linkLog)
    : m_portLister(std::move(ports)), m_strNamedPort(std::move(namedPort)), m_pLinkLog(linkLog) {}

bool CAssistantApp::InitInstance() {
    // The platform registers its control classes when it starts. The settings key is named as
    // the application's, though nothing is ever stored under it.
    SetRegistryKey("Local AppWizard-Generated Applications");
    {
        CAssistantDlg dlg(m_portLister, m_strNamedPort);
        dlg.m_pLinkLog = m_pLinkLog;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}
