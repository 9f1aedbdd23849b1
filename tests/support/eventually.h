#pragma once
// Waiting for something another thread, process or clock makes happen: `done` is asked again and
// again (with `between` run before each new look, e.g. a frame's Poll) until it holds. The
// deadline is only a safety net for a hang, generous enough for a sanitizer build on two busy
// cores; a passing test never comes near it.
#include <chrono>
#include <thread>

namespace testsupport {

inline constexpr std::chrono::seconds kSafetyNet{120};

template <typename Done, typename Between>
bool Eventually(Done&& done, Between&& between, std::chrono::steady_clock::duration deadline = kSafetyNet) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        between();
    }
    return true;
}

template <typename Done>
bool Eventually(Done&& done, std::chrono::steady_clock::duration deadline = kSafetyNet) {
    return Eventually(
        done, [] {}, deadline);
}

}  // namespace testsupport
