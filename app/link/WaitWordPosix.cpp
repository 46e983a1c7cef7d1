#include "WaitWord.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

// The futex itself rather than the standard library's atomic wait: libstdc++ spins and calls
// sched_yield four times before it sleeps, which on the link's delivery thread was four system
// calls for every chunk the reader hands over, each giving the core away for nothing.

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

namespace wait_word {
namespace {

long Futex(const std::atomic<std::uint32_t>& word, int operation, std::uint32_t value) {
    return ::syscall(SYS_futex, const_cast<std::atomic<std::uint32_t>*>(&word), operation, value,
                     nullptr, nullptr, 0);
}

}  // namespace

void WaitWhileEqual(const std::atomic<std::uint32_t>& word, std::uint32_t expected) {
    // The kernel compares the word with expected and sleeps only while they match; EAGAIN
    // (changed already) and EINTR return to the caller, which looks again.
    (void)Futex(word, FUTEX_WAIT_PRIVATE, expected);
}

void WakeOne(std::atomic<std::uint32_t>& word) { (void)Futex(word, FUTEX_WAKE_PRIVATE, 1); }

void WakeAll(std::atomic<std::uint32_t>& word) {
    (void)Futex(word, FUTEX_WAKE_PRIVATE, static_cast<std::uint32_t>(INT_MAX));
}

}  // namespace wait_word
