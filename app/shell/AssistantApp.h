#pragma once
// The application object: runs the main window modally for the life of the process.

#include <utility>

#include "Application.h"
#include "PortDiscovery.h"

class CAssistantApp : public ui::WinApp {
public:
    /// ports: where the main window it runs looks for the flight controller.
    explicit CAssistantApp(PortLister ports = SystemPortLister()) : m_ports(std::move(ports)) {}

    /// Runs the main window until it closes; returns false, so no further loop runs and the
    /// process ends. Window thread.
    bool InitInstance() override;

private:
    PortLister m_ports;
};
