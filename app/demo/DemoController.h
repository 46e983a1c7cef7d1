#pragma once
// The simulated flight controller of the demo: on a new pseudo-terminal (on Windows a named pipe
// of this process, which the assistant opens as it opens a COM port), paced at the line rate
// of the real link, with the transmitter's sticks moving slowly so that every channel the
// assistant shows is alive. The assistant is given the controller's port under the display name
// the real controller's USB port has, so it finds and opens it exactly as it finds the hardware.
//
// Threads: the controller runs on a thread of its own; every operation here may be called from
// any thread.

#include <cstddef>
#include <string>

#include "PortDiscovery.h"
#include "SimulatedController.h"

class DemoController {
public:
    /// The display name of the real controller's port on Linux (USB manufacturer and product,
    /// then the kernel name), which the assistant's search for "STM" picks.
    static constexpr const char* kDisplayName =
        "STMicroelectronics STM32 Virtual ComPort (ttyACM0)";
    /// What the pilot does with the sticks, in the transmitter's script language: a slow sweep
    /// of every channel to both ends, the flight-mode and return-home switches flicked up for a
    /// while, then the sticks at rest, over and over.
    static constexpr const char* kTransmitterScript =
        "sweep 12000; hold 1500; set 5 1700; set 7 1900; hold 3000; rest; hold 1500; repeat";

    /// clock: the controller's time base, not owned, outliving this object; null for the host's
    /// steady clock. recordCapacity: how many received frames the controller keeps, so that a
    /// long session does not grow.
    explicit DemoController(SimClock* clock = nullptr, std::size_t recordCapacity = 256);

    /// Opens the pseudo-terminal (the pipe), starts the controller and the transmitter script.
    /// False, with the reason in error, when it cannot be opened.
    bool Start(std::string* error);
    /// Stops the controller and closes its side of the terminal. Idempotent.
    void Stop() { m_controller.Stop(); }

    SimulatedController& Controller() { return m_controller; }

    /// The port list the assistant is given: the controller's terminal under kDisplayName.
    /// Empty before Start.
    PortLister Ports() const;
    /// A port list holding device alone, under kDisplayName.
    static PortLister PortListerFor(std::string device);

private:
    static SimOptions Options(SimClock* clock, std::size_t recordCapacity);

    SimulatedController m_controller;
};
