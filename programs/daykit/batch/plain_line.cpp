#include "programs/daykit/batch/plain_line.h"

#include <cstdint>
#include <limits>

#include "programs/daykit/text/date_text.h"
#include "programs/daykit/text/numbers.h"

namespace daykit::host {
namespace {

// [+-]digits at line[at], at most ten digits, ending at a separator or the
// end; moves `at` past it.
bool ReadPlainWhole(std::string_view line, std::size_t& at, std::int64_t low, std::int64_t high,
                    std::int64_t& value) {
  std::size_t k = at;
  const bool negative = k < line.size() && line[k] == '-';
  if (k < line.size() && (line[k] == '-' || line[k] == '+')) ++k;
  const std::size_t first = k;
  std::int64_t magnitude = 0;
  while (k < line.size() && IsDigit(line[k]) && k - first < 10) {
    magnitude = magnitude * 10 + (line[k++] - '0');
  }
  if (k == first || (k < line.size() && !IsSeparator(line[k]))) return false;
  const std::int64_t read = negative ? -magnitude : magnitude;
  if (read < low || read > high) return false;
  value = read;
  at = k;
  return true;
}

}  // namespace

bool ReadPlainLine(std::string_view line, Call& call) {
  const Command& command = *call.command;
  const std::size_t count = command.operands.size();
  if (call.operands.size() != count) call.operands.resize(count);
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    while (at < line.size() && IsSeparator(line[at])) ++at;
    Value& value = call.operands[k];
    switch (command.operands[k].kind) {
      case Kind::kDate: {
        if (call.settings.dates.input_formatted) return false;
        std::int32_t serial;
        // A date and then a time of day after one blank is one operand: the
        // general way reads it.
        if (line.size() - at < 10 || (line.size() - at > 10 && !IsSeparator(line[at + 10])) ||
            !ReadPlainDate(line.substr(at, 10), serial)) {
          return false;
        }
        value.whole = serial;
        at += 10;
        break;
      }
      case Kind::kShort:
        if (!ReadPlainWhole(line, at, std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max(), value.whole)) {
          return false;
        }
        break;
      case Kind::kLong:
        if (!ReadPlainWhole(line, at, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(), value.whole)) {
          return false;
        }
        break;
      default:
        return false;
    }
    value.given = true;
  }
  while (at < line.size() && IsSeparator(line[at])) ++at;
  return at == line.size();
}

}  // namespace daykit::host
