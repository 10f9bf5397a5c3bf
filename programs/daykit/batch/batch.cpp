#include "programs/daykit/batch/batch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif
#include <span>
#include <string>
#include <vector>

#include "programs/daykit/batch/input_lines.h"
#include "programs/daykit/batch/plain_line.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/text/date_text.h"
#include "programs/daykit/text/output.h"
#include "programs/daykit/text/printable.h"

namespace daykit::host {
namespace {

// The end of the field that starts at `at`: the first separator or the end.
// Eight bytes at a time where they are there to read; the lowest byte that
// the zero-byte test flags is exact, whatever it flags above it.
std::size_t FieldEnd(std::string_view line, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const auto zero_bytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    for (; at + 8 <= line.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, line.data() + at, 8);
      const std::uint64_t found = zero_bytes(word ^ (kOnes * ' ')) |
                                  zero_bytes(word ^ (kOnes * '\t')) |
                                  zero_bytes(word ^ (kOnes * ','));
      if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (at < line.size() && !IsSeparator(line[at])) ++at;
  return at;
}

// The fields --input-format itself splits into: at most those one of its
// dates takes on a batch line, or one more for a day padded with a blank (%e).
std::size_t FieldsOf(std::string_view format) {
  std::size_t fields = 0;
  for (std::size_t at = 0; at < format.size(); ++fields) {
    while (at < format.size() && IsSeparator(format[at])) ++at;
    if (at == format.size()) break;
    at = FieldEnd(format, at);
  }
  return fields;
}

bool ReadsAsDate(std::string_view text, const DateStyle& dates) {
  try {
    ReadDate("DATE", text, dates);
    return true;
  } catch (const UsageError&) {
    return false;
  }
}

// The operands of a line read with --input-format, whose dates may hold
// blanks and commas ("5 Jan 2024" by '%d %b %Y'): each date takes the fewest
// fields, with what lies between them, that read as a date, else as many as
// the format has; one word more than the command's operands at most, enough
// to refuse the line.
std::size_t SplitFormatted(std::string_view line, const Call& call,
                           std::vector<std::string_view>& words) {
  const Command& command = *call.command;
  const std::size_t own = std::max<std::size_t>(1, FieldsOf(call.settings.dates.input_format));
  words.clear();
  std::size_t at = 0;
  for (std::size_t k = 0; k <= command.operands.size(); ++k) {
    while (at < line.size() && IsSeparator(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t start = at;
    at = FieldEnd(line, at);
    if (k < command.operands.size() && command.operands[k].kind == Kind::kDate) {
      std::size_t found = 0;     // the end of the fewest fields that read
      std::size_t fallback = 0;  // the end of the format's own number of fields
      for (std::size_t fields = 1;; ++fields) {
        if (fields == own) fallback = at;
        if (ReadsAsDate(line.substr(start, at - start), call.settings.dates)) {
          found = at;
          break;
        }
        std::size_t next = at;
        while (next < line.size() && IsSeparator(line[next])) ++next;
        if (fields == own + 1 || next == line.size()) break;
        at = FieldEnd(line, next);
      }
      at = found != 0 ? found : fallback != 0 ? fallback : at;
    }
    words.push_back(line.substr(start, at - start));
  }
  return words.size();
}

// One query: `read` takes its operands into the call, then its result goes
// to stdout, or an empty line and the reason to stderr. `source` and
// `number` name the query ("line", 3) only when it fails.
// The handler's own status (is-busday's 1 for no) is an answer, printed as
// one, and is dropped: a run's status says only whether every query was
// answered.
template <typename Read>
bool RunQuery(Call& call, Read read, Session& session, const char* source, std::size_t number) {
  try {
    read();
    call.command->run(call, session);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "daykit: %.*s: %s %zu: %s\n", static_cast<int>(call.command->name.size()),
                 call.command->name.data(), source, number, error.what());
    PrintBlock("\n");
    return false;
  }
  return true;
}

}  // namespace

std::size_t SplitFields(std::string_view line, std::array<std::string_view, kMostFields>& fields) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < kMostFields) {
    const std::size_t gap = at;
    while (at < line.size() && IsSeparator(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t start = at;
    at = FieldEnd(line, at);
    const std::string_view field = line.substr(start, at - start);
    if (count > 0 && start - gap == 1 && line[gap] == ' ' && field.size() >= 5 && field[2] == ':' &&
        ReadTimeOfDay(field) != TimeReading::kNotTime) {
      const std::string_view& before = fields[count - 1];
      fields[count - 1] = std::string_view(before.data(), before.size() + 1 + field.size());
    } else {
      fields[count++] = field;
    }
  }
  return count;
}

int RunBatch(const CommandLine& line, Session& session) {
  Call call = line.call;
  bool all_good = true;
  if (!line.input) {
    for (std::size_t k = 0; k < line.queries.size() && !OutputFailed(); ++k) {
      const std::string_view word = line.queries[k];
      all_good &= RunQuery(
          call, [&] { ReadOperands(std::span(&word, 1), call); }, session, "argument", k + 1);
    }
    return all_good ? 0 : kExitUsage;
  }

  const std::string name(call.command->name);
  // Results go out in large blocks; the input side flushes them before it waits.
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
#if defined(__GLIBC__)
  // One thread writes: the stream's lock per result line is pure cost.
  __fsetlocking(stdout, FSETLOCKING_BYCALLER);
#endif
  InputLines input;
  try {
    input = OpenInput(*line.input);
  } catch (const UsageError& error) {
    throw UsageError(name + ": " + error.what());
  }
  std::array<std::string_view, kMostFields> fields;
  const bool formatted = call.settings.dates.input_formatted;
  std::vector<std::string_view> grouped;
  std::string_view text;
  bool too_long = false;
  for (std::size_t number = 1; !OutputFailed() && NextLine(input, text, too_long); ++number) {
    if (too_long) {
      std::fprintf(stderr, "daykit: %.*s: line %zu: longer than %zu characters\n",
                   static_cast<int>(call.command->name.size()), call.command->name.data(), number,
                   kLongestLine);
      PrintBlock("\n");
      all_good = false;
      continue;
    }
    if (ReadPlainLine(text, call)) {
      all_good &= RunQuery(
          call, [] {}, session, "line", number);  // read already
      continue;
    }
    if (formatted) {
      all_good &= RunQuery(
          call,
          [&] {
            const std::size_t count = SplitFormatted(text, call, grouped);
            ReadOperands(std::span(grouped.data(), count), call);
          },
          session, "line", number);
      continue;
    }
    all_good &= RunQuery(
        call, [&] { ReadOperands(std::span(fields.data(), SplitFields(text, fields)), call); },
        session, "line", number);
  }
  CloseInput(input);
  if (!input.error.empty()) {
    std::fprintf(
        stderr, "daykit: %s: reading %s: %s\n", name.c_str(),
        *line.input == "-" ? "standard input" : Printable(Quoted("--input", *line.input)).c_str(),
        input.error.c_str());
    all_good = false;
  }
  return all_good ? 0 : kExitUsage;
}

}  // namespace daykit::host
