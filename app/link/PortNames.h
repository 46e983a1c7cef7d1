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

/// Whether device (a port name as --port takes it) is there now, as a text that tells a port
/// made anew from the one seen before: empty when it is not there. On Linux the node's inode and
/// change time (a replugged controller's node, a simulator's new link, is a new one); on Windows
/// what the port's name stands for (a COM port's device, a pipe's presence). Looks without
/// opening the port. Any thread.
std::string PortPresence(const std::string& device);
