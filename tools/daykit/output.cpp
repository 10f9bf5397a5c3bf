#include "tools/daykit/output.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "tools/daykit/numbers.h"

namespace daykit::host {

std::string TextOf(const DaykitText& text, bool trim) {
  std::string characters(text.text, strnlen(text.text, sizeof text.text));
  if (trim) characters.erase(characters.find_last_not_of(' ') + 1);
  return characters;
}

void PrintLine(const std::string& line) {
  // One write per result line: batch mode prints millions of short ones.
  char small[64];
  if (line.size() < sizeof small) {
    std::memcpy(small, line.data(), line.size());
    small[line.size()] = '\n';
    std::fwrite(small, 1, line.size() + 1, stdout);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void PrintText(const Call& call, const DaykitText& text) {
  PrintLine(TextOf(text, call.settings.trim));
}

void PrintWhole(std::int64_t value) {
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
  *end++ = '\n';
  std::fwrite(line, 1, static_cast<std::size_t>(end - line), stdout);
}

void PrintDate(const Call& call, std::int32_t serial) {
  const DateStyle& style = call.settings.dates;
  if (!style.formatted && !style.serial) {
    const IsoLine line = IsoDateLine(serial);
    std::fwrite(line.chars + line.start, 1, sizeof line.chars - line.start, stdout);
    return;
  }
  PrintLine(FormatDate(serial, style));
}

void PrintReal(double value) {
  PrintLine(FormatReal(value));
}

}  // namespace daykit::host
