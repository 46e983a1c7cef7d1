#include "DemoController.h"

#include <utility>

DemoController::DemoController(SimClock* clock, std::size_t recordCapacity)
    : m_controller(Options(clock, recordCapacity)) {}

SimOptions DemoController::Options(SimClock* clock, std::size_t recordCapacity) {
    SimOptions options;
    options.clock = clock;
    // A capacity of 0 would keep every frame, so a session of hours would keep growing.
    options.recordCapacity = recordCapacity > 0 ? recordCapacity : 1;
    return options;
}

bool DemoController::Start(std::string* error) {
    if (!m_controller.Start(error)) return false;
    // The script is a constant of this class; a syntax error in it is a fault of the build.
    if (!m_controller.RunTransmitterScript(kTransmitterScript, error)) {
        m_controller.Stop();
        return false;
    }
    return true;
}

PortLister DemoController::Ports() const {
    const std::string device = m_controller.SlavePath();
    if (device.empty()) return [] { return std::vector<SerialPortInfo>{}; };
    return PortListerFor(device);
}

PortLister DemoController::PortListerFor(std::string device) {
    return [device = std::move(device)] {
        return std::vector<SerialPortInfo>{SerialPortInfo{device, kDisplayName}};
    };
}
