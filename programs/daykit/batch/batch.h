// Batch mode: one command over many queries, from the command line's
// operands or one per line of a file or standard input.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "programs/daykit/cli/command_line.h"
#include "programs/daykit/commands/session.h"

namespace daykit::host {

// More fields than any command has operands; the fields after these are not
// looked at, one too many being enough to refuse the line.
inline constexpr std::size_t kMostFields = 4;

// Splits a query line at runs of blanks, tabs and commas, and returns how many
// fields it found (at most kMostFields). A time of day after exactly one blank
// stays with the field before it, so that "2024-01-05 10:00:00" is one date.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kMostFields>& fields);

// Prints one result line per query, in order; a bad query prints an empty
// line and one stderr line naming it, and the run goes on. Returns 0, or 2
// when any query failed or the input could not be read to its end.
int RunBatch(const CommandLine& line, Session& session);

}  // namespace daykit::host
