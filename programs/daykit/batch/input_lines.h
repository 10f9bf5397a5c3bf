// Lines of a file or of standard input, read in large blocks and handed out
// as views into the block, so that a line costs no allocation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace daykit::host {

// Longer lines are read to their end but handed out cut to this length and
// marked `too_long`, so that one endless line cannot take all the memory.
inline constexpr std::size_t kLongestLine = std::size_t{1} << 20;

struct InputLines {
  int fd = -1;
  bool owned = false;        // opened here, closed by CloseInput
  bool interactive = false;  // a terminal: where poll cannot tell, flush before each read
  std::vector<char> buffer;
  std::size_t begin = 0;  // the unread bytes are buffer[begin, end)
  std::size_t end = 0;
  bool at_eof = false;
  bool started = false;  // the start of the input was looked at for its encoding
  std::string error;     // why reading stopped early, or empty
};

// "-" is standard input. Throws UsageError naming the file when it cannot be opened.
InputLines OpenInput(const std::string& path);
void CloseInput(InputLines& input);

// The next line without its "\n" or "\r\n"; the view lasts until the next
// call. False at the end of the input or after a read error (then `error`
// says why). A last line without a final newline is a line like the others.
// A UTF-8 byte-order mark before the first line is skipped; UTF-16 input is
// refused (`error` says to save it as UTF-8).
bool NextLine(InputLines& input, std::string_view& line, bool& too_long);

}  // namespace daykit::host
