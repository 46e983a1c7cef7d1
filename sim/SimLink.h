#pragma once
// The simulated controller's end of the wire and a transmit queue paced to the line rate, like a
// controller's UART buffer: a frame that does not fit is dropped whole, never cut. The wire is
// the master side of a pseudo-terminal on POSIX (the slave is what the assistant opens, like
// /dev/ttyACM0) or any file descriptor handed to it; on Windows it is the server end of a named
// pipe of this process (\\.\pipe\orvel-sim-<process>-<n>), which the assistant opens as it
// opens COM7. The queue and pacing are shared (SimLink.cpp); the device is each platform's
// (SimLinkPosix.cpp, SimLinkWin32.cpp). Not thread-safe; the controller's thread uses it under
// the controller's lock, except Wait.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The controller loop's wake-up: Set from any thread makes the loop's next (or current) wait
/// return; the wait consumes it.
class SimWake {
public:
    SimWake() = default;
    ~SimWake();
    SimWake(const SimWake&) = delete;
    SimWake& operator=(const SimWake&) = delete;
    /// Makes the wake-up object; false (error says why) if the system refuses.
    bool Create(std::string* error);
    bool Created() const { return m_handle != kNone; }
    void Set() const;

private:
    friend class SimLink;
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t m_handle = kNone;  ///< an eventfd, or an auto-reset event's handle
};

class SimLink {
public:
    struct Options {
        std::size_t txCapacityBytes = 8192;  ///< queued bytes beyond which frames are dropped
        /// Bytes per second the queue drains at; 11520 is 115200 baud with 8N1 framing.
        /// 0 drains as fast as the descriptor takes them.
        std::uint32_t lineRateBytesPerSecond = 11520;
        /// If not empty, a symbolic link at this path points to the slave while it exists.
        std::string symlinkPath;
    };

    enum class ReadResult { Data, Nothing, PeerAbsent };

    /// What one wait of the controller's loop looks at: filled under the controller's lock by
    /// PrepareWait, waited on without it, taken in under the lock again by TakeWaitResult while
    /// the link is still the one it was prepared for.
    struct WaitSet {
        static constexpr int kMax = 3;
        std::intptr_t object[kMax] = {};  ///< descriptors (POSIX) or event handles (Windows)
        short want[kMax] = {};            ///< POSIX poll events
        short got[kMax] = {};             ///< POSIX poll revents
        int count = 0;
    };

    explicit SimLink(Options options);
    ~SimLink();
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    /// Opens a new device for the assistant: a pseudo-terminal pair in raw mode at 115200 baud
    /// of which only the master is kept (POSIX), or a named pipe waiting for its client
    /// (Windows). All or nothing: on failure nothing stays open and error says why.
    bool OpenDevice(std::string* error);
#ifndef _WIN32
    /// Takes ownership of fd (a socket, a pipe end, a serial port) and makes it non-blocking.
    bool Adopt(int fd, std::string* error);
#endif
    /// Closes the device (the other end sees a hang-up), drops the queue and removes the
    /// symbolic link.
    void Close();

    bool IsOpen() const;
    /// The path the assistant opens: the pseudo-terminal's slave or the pipe's name; empty for
    /// an adopted descriptor or when closed.
    const std::string& SlavePath() const { return m_slavePath; }

    /// Whether the far end is there: the slave or the pipe is open, or the adopted peer has not
    /// hung up.
    bool PeerPresent() const { return m_peerPresent; }
    /// Looks again without waiting (for use while the peer is absent, when polling for input
    /// would report the hang-up over and over).
    void RefreshPeer();
    /// Holds (true) or releases the output, as a frozen board does; false where the device
    /// cannot (a pipe), or when closed.
    bool SuspendOutput(bool suspended);

    /// Adds what the loop waits on for this link to set (nothing while closed or the peer is
    /// absent on POSIX, where the absence would end every wait at once).
    void PrepareWait(WaitSet& set, std::int64_t nowUs);
    /// Waits until wake was set, one of set's objects is ready, or timeoutMs pass. Touches no
    /// state of a link: called without the lock.
    static void Wait(WaitSet& set, const SimWake& wake, int timeoutMs);
    /// Takes in what the wait saw; true if input may be waiting (then Read).
    bool TakeWaitResult(const WaitSet& set);

    /// Appends what is available to out.
    ReadResult Read(std::vector<std::uint8_t>& out);

    /// Queues bytes. Paced bytes are refused (false, nothing queued) when they would overflow
    /// the queue or nobody is there; unpaced bytes always go in and leave as fast as the
    /// descriptor takes them.
    bool Enqueue(const std::uint8_t* bytes, std::size_t length, bool unpaced = false);
    /// Writes what the pacing and the descriptor allow; returns the bytes written.
    std::size_t Flush(std::int64_t nowUs);
    std::size_t Pending() const { return m_tx.size() - m_head; }
    /// Queued bytes beyond which paced frames are refused.
    std::size_t Capacity() const { return m_options.txCapacityBytes; }
    /// Drops everything queued; returns how many bytes.
    std::size_t Discard();
    /// When Flush can next write something: nowUs if it can now, INT64_MAX if nothing waits.
    std::int64_t NextWriteUs(std::int64_t nowUs) const;

private:
    struct Device;  ///< the platform's device, kept across closes and opens

    void Refill(std::int64_t nowUs);
    double Cap() const;
    /// Writes up to length bytes to the device without waiting; returns how many it took, and
    /// clears m_peerPresent if the peer has gone.
    std::size_t WriteSome(const std::uint8_t* bytes, std::size_t length);
    void CloseDevice();
    bool CreateSymlink(std::string* error);
    void RemoveSymlink();

    Options m_options;
    std::unique_ptr<Device> m_device;
    bool m_peerPresent = false;
    std::string m_slavePath;
    std::vector<std::uint8_t> m_tx;
    std::size_t m_head = 0;
    double m_allowance = 0;  ///< bytes the pacing lets through now
    std::int64_t m_lastRefillUs = 0;
    bool m_refilled = false;
};
