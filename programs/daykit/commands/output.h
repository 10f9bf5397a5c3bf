// Printing results on stdout, one per line, by the kind of the result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "daykit.h"
#include "programs/daykit/commands/command_table.h"

namespace daykit::host {

// The characters of a text result, trailing blanks kept unless `trim`.
std::string TextOf(const DaykitText& text, bool trim);

void PrintLine(std::string_view line);
void PrintBlock(std::string_view text);  // as it stands, several lines at once
void PrintText(const Call& call, const DaykitText& text);
void PrintWhole(std::int64_t value);
void PrintDate(const Call& call, std::int32_t serial);
void PrintReal(double value);

// Writes out what stdout holds, as before a read that may wait or a popup.
void FlushOutput();

// Whether a write to stdout has failed: a batch stops there, since no later
// line could reach its reader (a closed pipe, a full disk) whatever SIGPIPE
// does.
bool OutputFailed();

// `status`, unless something printed on stdout was lost (a full disk, a
// closed pipe): then kExitOutputLost, after one line on stderr.
int StatusAfterOutput(int status);

// The flag byte of an option: 1 when given, else 0.
inline std::uint8_t FlagOf(const Call& call, std::string_view option) {
  return call.Has(option) ? 1 : 0;
}

}  // namespace daykit::host
