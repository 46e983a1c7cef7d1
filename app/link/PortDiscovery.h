#pragma once
// Where the connection looks for the flight controller: a list of the serial devices to choose
// from, each with its display name. The system's list in the program; tests and the demo hand in
// their own, naming pseudo-terminals as the controller's USB port.

#include <functional>
#include <string>
#include <vector>

#include "SerialEx2.h"

/// Lists the serial devices the connection chooses from. Called on the window thread.
using PortLister = std::function<std::vector<SerialPortInfo>()>;

/// The system's serial devices, as CSerialEx2::ListSerialPorts() lists them.
PortLister SystemPortLister();

/// The mark of the controller's port: its USB port names itself "STM32 Virtual ComPort".
inline constexpr const char* kControllerPortMark = "STM";

/// The device of the first port whose display name contains kControllerPortMark (case
/// matters), or an empty string when none does.
std::string FindControllerPort(const std::vector<SerialPortInfo>& ports);
