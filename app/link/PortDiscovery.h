#pragma once
// Where the main window learns which serial devices the machine has, so that it can pick the
// flight controller's by its display name.

#include <functional>
#include <vector>

#include "SerialEx2.h"

/// Lists the serial devices to search, in the order the search tries them. Called on the window
/// thread.
using PortLister = std::function<std::vector<SerialPortInfo>()>;

/// The system's serial devices, as CSerialEx2::ListSerialPorts() reports them.
PortLister SystemPortLister();
