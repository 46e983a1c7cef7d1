#pragma once
// The names of the system's serial ports as a user types them (--port), one source file a
// system: any path on Linux; COM1 to COM255 on Windows.

#include <string>

/// A port name of this system, for messages: "/dev/ttyACM0", "COM7".
const char* ExamplePortName();

/// Empty when name has the shape of a port name of this system; otherwise one sentence that says
/// what is wrong and what to give instead. Whether the port exists is for opening it to tell.
std::string PortNameProblem(const std::string& name);

/// What to do when the port may not be opened by this user, for the window's status bar.
const char* PortPermissionHint();
