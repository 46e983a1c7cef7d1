#pragma once
// The application object: runs the main window modally for the life of the process.

#include <string>

#include "Application.h"
#include "LinkLog.h"
#include "PortDiscovery.h"

class CAssistantApp : public ui::WinApp {
public:
    /// ports lists the serial devices the main window's connection attempts choose from; a
    /// non-empty namedPort is the device path they open instead (see CAssistantDlg). linkLog,
    /// when not null, records what the window's link does; not owned, outlives the window.
    explicit CAssistantApp(PortLister ports = SystemPortLister(), std::string namedPort = {},
                           ILinkLog* linkLog = nullptr);

    /// Runs the main window until it closes; returns false, so no further loop runs and the
    /// process ends. Window thread.
    bool InitInstance() override;

private:
    PortLister m_portLister;    ///< handed to the main window
    std::string m_strNamedPort;  ///< handed to the main window
    ILinkLog* m_pLinkLog;        ///< handed to the main window
};
