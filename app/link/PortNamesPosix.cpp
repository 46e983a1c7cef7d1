#include "PortNames.h"

const char* ExamplePortName() { return "/dev/ttyACM0"; }

// Any path may name a terminal: /dev/ttyACM0, /dev/serial/by-id/..., a pseudo-terminal's link.
std::string PortNameProblem(const std::string&) { return {}; }

const char* PortPermissionHint() { return "无权打开串口: 请安装udev规则或加入dialout组"; }
