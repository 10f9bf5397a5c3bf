/*
 * Keeps one process-wide day that TODAY() returns, atomic so that threads can read it while a test
 * sets it.
 */
#include "testing/test_clock.h"

#include <atomic>

namespace daykit {
namespace {
std::atomic<runtime::DateSerial> g_today{testing::kDefaultToday};
}  // namespace

void testing::SetToday(runtime::DateSerial today) {
  g_today = today;
}

runtime::DateSerial runtime::TODAY() {
  return g_today;
}

}  // namespace daykit
