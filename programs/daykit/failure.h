// How a run fails, by exit status: a bad command line (2) and a library that
// cannot be used (3) before any result is printed, a popup without a display
// (4), and output that could not be written (5).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "programs/daykit/printable.h"

namespace daykit::host {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitLibrary = 3;
inline constexpr int kExitNoDisplay = 4;
inline constexpr int kExitOutputLost = 5;

// The message names the argument at fault, e.g. "DATE '2023-02-29' is not a date: ...".
// Whatever input it echoes is made printable here, once for every message.
struct UsageError : std::runtime_error {
  explicit UsageError(std::string_view message) : std::runtime_error(Printable(message)) {}
};

// `what 'text'`, the text cut to 60 characters and "..." so that a message
// about a long input line stays one short line.
inline std::string Quoted(std::string_view what, std::string_view text) {
  constexpr std::size_t kShown = 60;
  const std::size_t shown = CutAtCharacter(text, kShown);
  std::string quoted = std::string(what) + " '" + std::string(text.substr(0, shown));
  return quoted + (shown < text.size() ? "...'" : "'");
}

// A file name in the message is made printable as in UsageError.
struct LibraryError : std::runtime_error {
  explicit LibraryError(std::string_view message) : std::runtime_error(Printable(message)) {}
};

}  // namespace daykit::host
