#include "tools/daykit/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/daykit/failure.h"
#include "tools/daykit/numbers.h"

namespace daykit::host {

std::string TextOf(const DaykitText& text, bool trim) {
  std::string characters(text.text, strnlen(text.text, sizeof text.text));
  if (trim) characters.erase(characters.find_last_not_of(' ') + 1);
  return characters;
}

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void PrintText(const Call& call, const DaykitText& text) {
  PrintLine(TextOf(text, call.settings.trim));
}

void PrintWhole(std::int64_t value) {
  PrintLine(std::to_string(value));
}

void PrintDate(const Call& call, std::int32_t serial) {
  PrintLine(FormatDate(serial, call.settings.dates));
}

void PrintReal(double value) {
  PrintLine(FormatReal(value));
}

int StatusAfterOutput(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return status;
  const int error = errno;
  std::fprintf(stderr, "daykit: cannot write the output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return kExitOutputLost;
}

}  // namespace daykit::host
