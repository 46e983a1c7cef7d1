#pragma once
// The simulated controller's end of the wire. It owns the master side of a pseudo-terminal (the
// slave is what the assistant opens, like /dev/ttyACM0) or any file descriptor handed to it,
// and a transmit queue paced to the line rate, like a controller's UART buffer: a frame that does
// not fit is dropped whole, never cut. Not thread-safe; the controller's thread uses it under
// the controller's lock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

    explicit SimLink(Options options) : m_options(std::move(options)) {}
    ~SimLink() { Close(); }
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    /// Opens a new pseudo-terminal pair in raw mode at 115200 baud and keeps only the master.
    /// All or nothing: on failure nothing stays open and error says why.
    bool OpenPty(std::string* error);
    /// Takes ownership of fd (a socket, a pipe end, a serial port) and makes it non-blocking.
    bool Adopt(int fd, std::string* error);
    /// Closes the descriptor (the other end sees a hang-up), drops the queue and removes the
    /// symbolic link.
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    /// Path of the pseudo-terminal's slave; empty for an adopted descriptor or when closed.
    const std::string& SlavePath() const { return m_slavePath; }

    /// Whether the far end is there: the slave is open, or the adopted peer has not hung up.
    bool PeerPresent() const { return m_peerPresent; }
    /// Looks again without waiting (for use while the peer is absent, when polling for input
    /// would report the hang-up over and over).
    void RefreshPeer();
    /// Feeds the revents of a poll that included Fd().
    void OnPollEvents(short revents);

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
    void Refill(std::int64_t nowUs);
    double Cap() const;
    bool CreateSymlink(std::string* error);
    void RemoveSymlink();

    Options m_options;
    int m_fd = -1;
    bool m_isPty = false;
    bool m_peerPresent = false;
    std::string m_slavePath;
    std::vector<std::uint8_t> m_tx;
    std::size_t m_head = 0;
    double m_allowance = 0;  ///< bytes the pacing lets through now
    std::int64_t m_lastRefillUs = 0;
    bool m_refilled = false;
};
