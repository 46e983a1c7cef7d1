#pragma once
// The application object: runs the main window modally for the life of the process.

#include "Application.h"
#include "PortDiscovery.h"

class CAssistantApp : public ui::WinApp {
public:
    /// ports lists the serial devices the main window's connection attempts choose from.
    explicit CAssistantApp(PortLister ports = SystemPortLister());

    /// Runs the main window until it closes; returns false, so no further loop runs and the
    /// process ends. Window thread.
    bool InitInstance() override;

private:
    PortLister m_portLister;  ///< handed to the main window
};
