// Waiting on sockets with poll() against a deadline.
#pragma once

#include <chrono>

namespace daykit::runtime {

// Milliseconds left until a deadline, at least 0: poll()'s timeout.
inline int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace daykit::runtime
