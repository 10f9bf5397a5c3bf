// Batch lines in the usual forms, read in one pass: plain dates
// (YYYY-MM-DD, years 0000..9999) and whole numbers, one per operand, between
// blanks, tabs and commas. Millions of lines of a file are mostly like this;
// anything else goes the general way (SplitFields, then ReadOperands), which
// also names what is wrong.
#pragma once

#include <string_view>

#include "programs/daykit/commands/command_table.h"

namespace daykit::host {

// What separates the operands of a batch line.
inline bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// Reads `line` into call.operands when every operand of the command is
// given in a plain form and nothing else is on the line; false, with
// call.operands in any state, when the line needs the general reading.
bool ReadPlainLine(std::string_view line, Call& call);

}  // namespace daykit::host
