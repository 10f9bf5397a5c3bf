#include "programs/daykit/batch/input_lines.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "business/holidays/text_encoding.h"
#include "programs/daykit/commands/output.h"
#include "programs/daykit/failure.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace daykit::host {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// Whether a read would wait: a reader at the other end of a pipe or a person
// at a terminal then needs the answers so far before they send more.
bool WouldBlock(const InputLines& input) {
#if defined(_WIN32)
  return input.interactive;
#else
  pollfd ready = {input.fd, POLLIN, 0};
  return poll(&ready, 1, 0) == 0;
#endif
}

// Appends what one read gives to the buffer; false at the end or on an error.
bool Fill(InputLines& input) {
  if (input.at_eof) return false;
  if (input.begin > 0) {
    std::memmove(input.buffer.data(), input.buffer.data() + input.begin, input.end - input.begin);
    input.end -= input.begin;
    input.begin = 0;
  }
  if (input.buffer.size() - input.end < kBlock) input.buffer.resize(input.end + kBlock);
  if (WouldBlock(input)) FlushOutput();
  for (;;) {
#if defined(_WIN32)
    const int n = _read(input.fd, input.buffer.data() + input.end, static_cast<unsigned>(kBlock));
#else
    const ssize_t n = read(input.fd, input.buffer.data() + input.end, kBlock);
#endif
    if (n > 0) {
      input.end += static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) input.error = std::strerror(errno);
    input.at_eof = true;
    return false;
  }
}

// Skips a UTF-8 byte-order mark; false for UTF-16, which is refused. Reads
// no further than the first read gives, unless a mark's first byte asks for
// the rest of it.
bool ReadStart(InputLines& input) {
  input.started = true;
  const auto held = [&] { return input.end - input.begin; };
  if (held() == 0 && !Fill(input)) return true;
  const auto first = static_cast<unsigned char>(input.buffer[input.begin]);
  while ((first == 0xEF || first == 0xFF || first == 0xFE) && held() < 3 && Fill(input)) {
  }
  const business::TextStart start =
      business::SniffTextStart(std::string_view(input.buffer.data() + input.begin, held()));
  if (start.encoding != business::Encoding::kUtf8) {
    input.error = std::string(business::kSaveAsUtf8);
    input.at_eof = true;
    input.begin = input.end;
    return false;
  }
  input.begin += start.mark_length;
  return true;
}

}  // namespace

InputLines OpenInput(const std::string& path) {
  InputLines input;
  if (path == "-") {
    input.fd = 0;
  } else {
#if defined(_WIN32)
    input.fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
    input.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (input.fd < 0) {
      throw UsageError(Quoted("--input", path) + " cannot be read: " + std::strerror(errno));
    }
    input.owned = true;
  }
#if defined(_WIN32)
  if (input.fd == 0) _setmode(0, _O_BINARY);
  input.interactive = _isatty(input.fd) != 0;
#else
  input.interactive = isatty(input.fd) != 0;
#endif
  // A block and a half: once the unread tail moves down, a whole block is
  // free for the next read, so the buffer grows only for lines longer than
  // half a block. It then stays below the size from which the allocator maps
  // pages of its own, where reading a large input took the kernel about
  // twice the time (whatever had been allocated before decided it).
  input.buffer.resize(kBlock + kBlock / 2);
  return input;
}

void CloseInput(InputLines& input) {
  if (!input.owned) return;
#if defined(_WIN32)
  _close(input.fd);
#else
  close(input.fd);
#endif
  input.owned = false;
}

bool NextLine(InputLines& input, std::string_view& line, bool& too_long) {
  too_long = false;
  if (!input.started && !ReadStart(input)) return false;
  std::size_t scanned = 0;  // bytes after `begin` known to hold no newline
  for (;;) {
    const char* start = input.buffer.data() + input.begin;
    std::size_t held = input.end - input.begin;
    const auto* newline =
        static_cast<const char*>(std::memchr(start + scanned, '\n', held - scanned));
    if (newline != nullptr || (held > 0 && input.at_eof)) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - start) : held;
      input.begin += newline != nullptr ? length + 1 : length;
      line = std::string_view(start, length);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (too_long) line = line.substr(0, kLongestLine);
      return true;
    }
    if (held > kLongestLine) {
      // Keep the start of the line; the rest up to its newline is dropped.
      too_long = true;
      input.end = input.begin + kLongestLine;
      held = kLongestLine;
    }
    scanned = held;
    if (!Fill(input) && held == 0) return false;
  }
}

}  // namespace daykit::host
