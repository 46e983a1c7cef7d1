#pragma once
// The parameter tool's serial link to the controller: the project's serial port with its
// reader thread, the application's receive parser and the bridge's packers, so that the tool
// speaks exactly as the assistant does. Received PARAM_VALUEs wait in an inbox until the main
// thread takes them; every other frame only shows that the controller is there.
//
// Threads: the main thread calls everything public; the reader thread only fills the inbox. The
// receive parser's state is process-wide, so a process has one CParamLink.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "ParamValueMessage.h"
#include "SerialEx2.h"

class CMavLinkBridge;

/// What waiting for the next PARAM_VALUE ended with.
enum class LinkEvent {
    Value,        ///< a PARAM_VALUE arrived
    Timeout,      ///< the deadline passed
    LinkLost,     ///< the device hung up, or a write to it failed
    Interrupted,  ///< the interrupt flag was raised (Ctrl-C)
};

class CParamLink final : public CSerialEx2 {
public:
    using Clock = std::chrono::steady_clock;

    /// interrupted: a flag (set by a signal handler) that ends every wait; not owned, may be
    /// null.
    explicit CParamLink(const std::atomic<bool>* interrupted = nullptr);
    /// Stops the reader and closes the port.
    ~CParamLink();

    /// Main thread. Opens device at baud bits per second, 8N1, with the reader thread; false
    /// with LastError() saying why.
    bool Open(const std::string& device, int baud);

    /// Main thread. Writes the frame the bridge packed last; false when the device is gone,
    /// which every later wait then reports as LinkLost.
    bool Send(const CMavLinkBridge& bridge);

    /// Main thread. Takes the oldest PARAM_VALUE not yet taken into out, waiting for one until
    /// deadline. A hang-up is reported once the values received before it have been taken.
    LinkEvent Next(ParamValueMessage& out, Clock::time_point deadline);

    /// Any thread. True once any good frame has come from the controller.
    bool HeardController() const;

private:
    /// Reader thread: parses the chunk; queues PARAM_VALUEs; notes a hang-up.
    void OnDataReceived(const char* data, int length) override;

    const std::atomic<bool>* m_interrupted;
    std::mutex m_mutex;  // guards m_values and m_lost, which the reader thread fills
    std::condition_variable m_arrived;
    std::deque<ParamValueMessage> m_values;
    bool m_lost = false;
    std::atomic<bool> m_heard{false};
};
