#include "tools/daykit/output.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "tools/daykit/failure.h"
#include "tools/daykit/numbers.h"

namespace daykit::host {
namespace {

bool write_failed = false;
int first_write_error = 0;  // errno of the first write that failed, kept for the report

void NoteWriteError() {
  if (!write_failed) first_write_error = errno;
  write_failed = true;
}

void Write(const char* chars, std::size_t size) {
  if (std::fwrite(chars, 1, size, stdout) != size) NoteWriteError();
}

}  // namespace

std::string TextOf(const DaykitText& text, bool trim) {
  // The array may be full with no terminating zero, so the length is bounded by its size.
  std::string characters(text.text, strnlen(text.text, sizeof text.text));
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
  // it all.
  if (trim) characters.erase(characters.find_last_not_of(' ') + 1);
  return characters;
}

void PrintLine(const std::string& line) {
  // One write per result line: batch mode prints millions of short ones.
  char small[64];
  // Up to 63 characters fit with their newline.
  if (line.size() < sizeof small) {
    std::memcpy(small, line.data(), line.size());
    small[line.size()] = '\n';
    Write(small, line.size() + 1);
    return;
  }
  Write(line.data(), line.size());
  Write("\n", 1);
}

void PrintBlock(std::string_view text) {
  Write(text.data(), text.size());
}

void PrintText(const Call& call, const DaykitText& text) {
  PrintLine(TextOf(text, call.settings.trim));
}

void PrintWhole(std::int64_t value) {
  // The longest value, the int64 minimum, takes 20 characters; the last byte is held back from
  // to_chars for the newline.
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
  *end++ = '\n';
  Write(line, static_cast<std::size_t>(end - line));
}

void PrintDate(const Call& call, std::int32_t serial) {
  const DateStyle& style = call.settings.dates;
  if (!style.formatted && !style.serial) {
    // The default style skips building a string: the line fills the end of `chars`, from `start`
    // on.
    const IsoLine line = IsoDateLine(serial);
    Write(line.chars + line.start, sizeof line.chars - line.start);
    return;
  }
  PrintLine(FormatDate(serial, style));
}

void PrintReal(double value) {
  PrintLine(FormatReal(value));
}

void FlushOutput() {
  if (std::fflush(stdout) != 0) NoteWriteError();
}

bool OutputFailed() {
  return write_failed;
}

int StatusAfterOutput(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && !write_failed) return status;
  const int error = first_write_error != 0 ? first_write_error : errno;
  std::fprintf(stderr, "daykit: cannot write the output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return kExitOutputLost;
}

}  // namespace daykit::host
