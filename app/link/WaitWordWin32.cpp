#include "WaitWord.h"

#include <windows.h>

// WaitOnAddress rather than the standard library's atomic wait, whose fallback for systems
// without a futex (MinGW-w64's, GCC 12) can miss a wake-up and sleep for good.

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

namespace wait_word {

void WaitWhileEqual(const std::atomic<std::uint32_t>& word, std::uint32_t expected) {
    // The system compares the word's bytes with expected and sleeps only while they match.
    WaitOnAddress(const_cast<std::atomic<std::uint32_t>*>(&word), &expected, sizeof expected,
                  INFINITE);
}

void WakeOne(std::atomic<std::uint32_t>& word) { WakeByAddressSingle(&word); }

void WakeAll(std::atomic<std::uint32_t>& word) { WakeByAddressAll(&word); }

}  // namespace wait_word
