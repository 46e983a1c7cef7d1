#pragma once
// Sleeping until another thread changes a 32-bit word: the system's own address wait (a futex on
// Linux, WaitOnAddress on Windows), for the link's threads that hand frames over without a lock.
// Any thread.

#include <atomic>
#include <cstdint>

namespace wait_word {

/// Blocks while word holds expected. It may also return when the word has not changed: callers
/// look again and wait again.
void WaitWhileEqual(const std::atomic<std::uint32_t>& word, std::uint32_t expected);
/// Wakes one thread, or every thread, waiting on word; call after changing it.
void WakeOne(std::atomic<std::uint32_t>& word);
void WakeAll(std::atomic<std::uint32_t>& word);

}  // namespace wait_word
