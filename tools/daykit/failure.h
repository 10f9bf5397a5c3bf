// How a run fails, by exit status: a bad command line (2) and a library that
// cannot be used (3) before any result is printed, a popup without a display
// (4), and output that could not be written (5).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace daykit::host {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitLibrary = 3;
inline constexpr int kExitNoDisplay = 4;
inline constexpr int kExitOutputLost = 5;

// The message names the argument at fault, e.g. "DATE '2023-02-29' is not a date: ...".
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `what 'text'`, the text cut to 60 characters and "..." so that a message
// about a long input line stays one short line.
inline std::string Quoted(std::string_view what, std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string quoted = std::string(what) + " '" + std::string(text.substr(0, kShown));
  return quoted + (text.size() > kShown ? "...'" : "'");
}

struct LibraryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace daykit::host
