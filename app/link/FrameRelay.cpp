#include "FrameRelay.h"

#include <system_error>
#include <utility>

#include "WaitWord.h"

CFrameRelay::CFrameRelay(Deliver deliver) : m_deliver(std::move(deliver)) {}

CFrameRelay::~CFrameRelay() { Stop(); }

void CFrameRelay::Stop() {
    if (!m_thread.joinable()) return;
    m_stop.store(true);
    m_wake.fetch_add(1);
    wait_word::WakeAll(m_wake);
    m_thread.join();
    m_running.store(false);
    m_stop.store(false);
}

bool CFrameRelay::Start() {
    if (m_thread.joinable()) return true;
    try {
        m_thread = std::thread(&CFrameRelay::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    m_running.store(true);
    return true;
}

void CFrameRelay::Push(const Item& item) {
    // Nothing would ever take it, and a full queue would hold the reader for good.
    if (!m_running.load()) return;
    const std::uint64_t pushed = m_pushed.load(std::memory_order_relaxed);
    const auto full = [&] { return pushed - m_taken.load(std::memory_order_acquire) >= kCapacity; };
    while (full()) {
        // The window has been busy for a long time. Waiting here leaves the rest in the
        // driver's queue, as a reader inside a notification always did. The flag is up before
        // the second look, so an item taken after it changes m_room and ends the wait.
        m_producerWaiting.store(true);
        const std::uint32_t room = m_room.load();
        if (full()) wait_word::WaitWhileEqual(m_room, room);
        m_producerWaiting.store(false);
    }
    m_items[pushed % kCapacity] = item;
    // Sequentially consistent, as the flag's store and the delivery thread's second look: either
    // that look sees this item, or this look sees the flag.
    m_pushed.store(pushed + 1);
    m_wake.fetch_add(1);
    // A delivery thread that is not asleep looks at m_pushed again before it sleeps: the call
    // into the system is made only for one that sleeps, or is about to (it has raised the flag
    // and will find m_wake changed).
    if (m_asleep.load()) wait_word::WakeOne(m_wake);
}

void CFrameRelay::Discard() { m_dropBelow.store(m_pushed.load()); }

bool CFrameRelay::Idle() const {
    if (m_delivering.load()) return false;
    const std::uint64_t pushed = m_pushed.load();
    return m_taken.load() == pushed || pushed <= m_dropBelow.load();
}

void CFrameRelay::Run() {
    std::uint64_t taken = m_taken.load();
    for (;;) {
        const std::uint32_t wake = m_wake.load();
        if (m_stop.load()) return;
        if (taken == m_pushed.load(std::memory_order_acquire)) {
            // The flag goes up before the last look at m_pushed, so a push after that look sees
            // it and wakes this thread (or changes m_wake before the wait compares it).
            m_asleep.store(true);
            if (taken == m_pushed.load()) wait_word::WaitWhileEqual(m_wake, wake);
            m_asleep.store(false);
            continue;
        }
        // Marked as delivering before the drop mark is read: an owner that discards and then
        // finds the relay idle has either been seen here or will see this item run.
        m_delivering.store(true);
        if (taken >= m_dropBelow.load()) m_deliver(m_items[taken % kCapacity]);
        m_taken.store(++taken, std::memory_order_release);
        if (m_producerWaiting.load()) {
            m_room.fetch_add(1);
            wait_word::WakeOne(m_room);
        }
        m_delivering.store(false);
    }
}
