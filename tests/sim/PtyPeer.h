#pragma once
// The assistant's side of the wire for the simulator's tests: opens the pseudo-terminal slave with
// plain POSIX calls, reads it on a thread of its own and cuts the bytes into frames with the
// application's parser (ParseMavlinkByte). Only one PtyPeer may read at a time in a process,
// because that parser has one process-wide state.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MavLinkBridge.h"
#include "MavlinkFrame.h"

class PtyPeer {
public:
    using Predicate = std::function<bool(const __mavlink_message&)>;

    /// Opens path read-write, raw, 115200 baud, and starts reading.
    explicit PtyPeer(const std::string& path);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& OpenError() const { return m_error; }

    /// Writes the frame the bridge packed last.
    bool Send(const CMavLinkBridge& bridge);
    bool SendBytes(const std::vector<std::uint8_t>& bytes);

    /// Waits up to timeoutMs for a frame, received as number from or later, that matches.
    std::optional<__mavlink_message> WaitFor(const Predicate& match, int timeoutMs = 10000,
                                             std::size_t from = 0);
    /// Waits until at least count frames matching have arrived since from.
    bool WaitForCount(const Predicate& match, std::size_t count, int timeoutMs = 10000,
                      std::size_t from = 0);
    /// Waits until at least bytes bytes have been read in all.
    bool WaitForBytes(std::uint64_t bytes, int timeoutMs = 10000);
    /// Waits until the controller's side hung up.
    bool WaitForHangUp(int timeoutMs = 10000);
    /// Frames received so far, in order.
    std::vector<__mavlink_message> Frames() const;
    std::size_t Count() const;
    std::vector<__mavlink_message> Matching(const Predicate& match, std::size_t from = 0) const;
    std::uint64_t BytesReceived() const;
    std::uint64_t ChecksumErrors() const;
    /// True once a read reported the hang-up of the controller's side.
    bool HungUp() const;

    /// Stops reading and closes the port.
    void Close();

private:
    void Read();
    /// cond is evaluated under m_mutex.
    bool WaitUntil(const std::function<bool()>& cond, int timeoutMs);

    int m_fd = -1;
    int m_stopFd = -1;
    std::string m_error;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<__mavlink_message> m_frames;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_checksumErrors = 0;
    bool m_hungUp = false;
};

/// Predicates over received frames.
namespace peer {

PtyPeer::Predicate Id(std::uint8_t msgid);
/// A PARAM_VALUE of that name.
PtyPeer::Predicate ParamValueOf(const std::string& name);
/// A STATUSTEXT of that severity and exact text.
PtyPeer::Predicate StatusText(std::uint8_t severity, const std::string& text);
/// A COMMAND_ACK of that command and result.
PtyPeer::Predicate CommandAck(std::uint16_t command, std::uint8_t result);

/// Text of a STATUSTEXT, up to its first NUL.
std::string TextOf(const __mavlink_message& m);
/// param_id of a PARAM_VALUE.
std::string ParamIdOf(const __mavlink_message& m);

}  // namespace peer

/// Polls cond every few milliseconds until it holds or timeoutMs passes.
bool Eventually(const std::function<bool()>& cond, int timeoutMs = 10000);
