#pragma once
// Polling with a bound. A bound here is only how long a scenario may take
// before it counts as failed; nothing measures speed.

#include <chrono>
#include <thread>

namespace quorvan::e2e {

using Duration = std::chrono::milliseconds;
using namespace std::chrono_literals;

// Generous bounds: Wine on a loaded machine can take seconds to start.
inline constexpr Duration kStartTimeout = 30s;
inline constexpr Duration kExitTimeout = 30s;

inline constexpr Duration kPollInterval = 20ms;

// How long a pointer state must last to count (Wine's brief empty pointer
// at a window's mapping lasts well under this).
inline constexpr Duration kPointerHold = 1s;

// Calls condition until it holds or timeout passes; true if it held. The
// condition is evaluated once more after the deadline, so a slow first call
// never fails for lack of a second chance.
template <typename Condition>
bool WaitUntil(Condition&& condition, Duration timeout, Duration interval = kPollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(interval);
  }
  return static_cast<bool>(condition());
}

}  // namespace quorvan::e2e
