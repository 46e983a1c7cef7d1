#include "PortDiscovery.h"

PortLister SystemPortLister() {
    return [] { return CSerialEx2::ListSerialPorts(); };
}

std::string FindControllerPort(const std::vector<SerialPortInfo>& ports) {
    for (const SerialPortInfo& port : ports)
        if (port.displayName.find(kControllerPortMark) != std::string::npos) return port.device;
    return {};
}
