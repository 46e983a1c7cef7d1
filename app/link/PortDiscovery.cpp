#include "PortDiscovery.h"

PortLister SystemPortLister() {
    return [] { return CSerialEx2::ListSerialPorts(); };
}
