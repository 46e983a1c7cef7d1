#pragma once
// The hand-over between the serial reader, which parses the controller's frames as they arrive,
// and the thread that delivers them one at a time to the window, waiting for each handler. The
// reader keeps reading while the window is busy (a slow box, a stalled paint), so that the time
// of the controller's last frame is the time it arrived, not the time the window got round to it.
//
// Threads: Push from one producer (the serial reader), Discard and Idle from the owner's thread
// (the window thread); Deliver runs on the relay's own delivery thread. No lock: the queue is a
// single-producer, single-consumer ring over atomic counters.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "MavlinkFrame.h"

class CFrameRelay {
public:
    /// One item of the queue: a good frame, or the hang-up of the device after the last one.
    struct Item {
        __mavlink_message frame;
        bool linkLost;
    };
    /// Called on the delivery thread with each item in the order pushed; it may block (the
    /// window's handler runs meanwhile). item is valid during the call.
    using Deliver = std::function<void(const Item& item)>;

    /// Frames held while the window is busy: at the controller's usual 40 to 60 frames a second,
    /// about ten seconds. A full queue makes the reader wait, leaving bytes in the driver's queue.
    static constexpr std::size_t kCapacity = 512;

    /// Starts nothing; the delivery thread starts with Start.
    explicit CFrameRelay(Deliver deliver);
    /// Stop.
    ~CFrameRelay();
    CFrameRelay(const CFrameRelay&) = delete;
    CFrameRelay& operator=(const CFrameRelay&) = delete;

    /// Owner's thread, before a producer pushes: starts the delivery thread unless it runs.
    /// False when the system refuses a thread (then nothing is delivered).
    bool Start();
    /// Owner's thread: ends the delivery thread and waits for it; what is queued stays queued.
    /// Only while Deliver cannot be waiting for this thread (Idle, or the handlers run on
    /// another).
    void Stop();

    /// Producer's thread. Queues item for delivery, waiting while the queue is full until the
    /// delivery thread has handed one on. Without a delivery thread (not started, failed to, or
    /// stopped) the item is dropped.
    void Push(const Item& item);

    /// Owner's thread. Everything pushed so far and not yet handed to Deliver is dropped; the
    /// item being delivered, if any, finishes.
    void Discard();

    /// Any thread. True when no Deliver call runs and nothing is waiting to be delivered.
    bool Idle() const;

private:
    void Run();

    Deliver m_deliver;
    std::array<Item, kCapacity> m_items{};
    /// Items pushed, ever; written by the producer.
    std::atomic<std::uint64_t> m_pushed{0};
    /// Items taken by the delivery thread (delivered or dropped), ever; written by it.
    std::atomic<std::uint64_t> m_taken{0};
    /// Items below this index are dropped instead of delivered; written by the owner.
    std::atomic<std::uint64_t> m_dropBelow{0};
    /// Changed by every push and by the stop, which is what the delivery thread waits for.
    std::atomic<std::uint32_t> m_wake{0};
    /// The delivery thread is about to wait, or waits, on m_wake: only then does a push wake it.
    std::atomic<bool> m_asleep{false};
    /// The producer waits for room (rare): it sets the flag, and the delivery thread then changes
    /// m_room after each item it takes. 32-bit, so that the waits are the system's own.
    std::atomic<bool> m_producerWaiting{false};
    std::atomic<std::uint32_t> m_room{0};
    std::atomic<bool> m_delivering{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};  ///< the delivery thread has been started
    std::thread m_thread;  ///< owner's thread only
};
