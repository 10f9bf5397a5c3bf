#include "programs/daykit/commands/output.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/numbers.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace daykit::host {
namespace {

bool write_failed = false;
int first_write_error = 0;  // errno of the first write that failed, kept for the report

// errno of the write that just failed. Windows' C run-time reports a pipe
// whose reader has gone as EINVAL; the system's own error tells it apart
// (ERROR_NO_DATA on Windows, ERROR_PIPE_NOT_CONNECTED under Wine).
int WriteErrno() {
#if defined(_WIN32)
  const DWORD error = GetLastError();
  if ((errno == EINVAL || errno == EPIPE) &&
      (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED))
    return EPIPE;
#endif
  return errno;
}

void NoteWriteError() {
  if (!write_failed) first_write_error = WriteErrno();
  write_failed = true;
}

// Results gather here and go to stdout in blocks: a result line then costs
// a copy, not a call into the stream for each of millions of short lines.
struct Pending {
  char chars[1 << 16];
  std::size_t used = 0;
};
Pending pending;

void Drain() {
  if (pending.used == 0) return;
  if (std::fwrite(pending.chars, 1, pending.used, stdout) != pending.used) NoteWriteError();
  pending.used = 0;
}

// Room for `size` more bytes in `pending`, unless `size` is more than it holds.
bool MakeRoom(std::size_t size) {
  if (size > sizeof pending.chars - pending.used) Drain();
  return size <= sizeof pending.chars;
}

void Write(const char* chars, std::size_t size) {
  if (!MakeRoom(size)) {
    if (std::fwrite(chars, 1, size, stdout) != size) NoteWriteError();
    return;
  }
  std::memcpy(pending.chars + pending.used, chars, size);
  pending.used += size;
}

}  // namespace

std::string TextOf(const DaykitText& text, bool trim) {
  std::string characters(text.text, strnlen(text.text, sizeof text.text));
  if (trim) characters.erase(characters.find_last_not_of(' ') + 1);
  return characters;
}

void PrintLine(std::string_view line) {
  if (!MakeRoom(line.size() + 1)) {
    Write(line.data(), line.size());
    Write("\n", 1);
    return;
  }
  char* at = pending.chars + pending.used;
  std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\n';
  pending.used += line.size() + 1;
}

void PrintBlock(std::string_view text) {
  Write(text.data(), text.size());
}

void PrintText(const Call& call, const DaykitText& text) {
  std::size_t size = strnlen(text.text, sizeof text.text);
  if (call.settings.trim) {
    while (size > 0 && text.text[size - 1] == ' ') --size;
  }
  PrintLine(std::string_view(text.text, size));
}

void PrintWhole(std::int64_t value) {
  constexpr std::size_t kLongest = 21;  // "-9223372036854775808\n"
  MakeRoom(kLongest);
  char* at = pending.chars + pending.used;
  char* end = std::to_chars(at, at + kLongest - 1, value).ptr;
  *end++ = '\n';
  pending.used = static_cast<std::size_t>(end - pending.chars);
}

void PrintDate(const Call& call, std::int32_t serial) {
  const DateStyle& style = call.settings.dates;
  if (!style.formatted && !style.serial) {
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
  Drain();
  if (std::fflush(stdout) != 0) NoteWriteError();
}

bool OutputFailed() {
  return write_failed;
}

int StatusAfterOutput(int status) {
  errno = 0;
  Drain();
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && !write_failed) return status;
  const int error = first_write_error != 0 ? first_write_error : WriteErrno();
  std::fprintf(stderr, "daykit: cannot write the output: %s\n",
               error == EPIPE ? "the reader has gone (broken pipe)"
               : error != 0   ? std::strerror(error)
                              : "write error");
  return kExitOutputLost;
}

}  // namespace daykit::host
