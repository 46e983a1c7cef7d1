#include "WaitWord.h"

// The standard library's atomic wait is a futex on Linux.

namespace wait_word {

void WaitWhileEqual(const std::atomic<std::uint32_t>& word, std::uint32_t expected) {
    word.wait(expected);
}

void WakeOne(std::atomic<std::uint32_t>& word) { word.notify_one(); }

void WakeAll(std::atomic<std::uint32_t>& word) { word.notify_all(); }

}  // namespace wait_word
