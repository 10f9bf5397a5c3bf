// Why a holiday file is refused, thrown by the readers and turned into the
// file's "FILE:LINE: reason" where the C call returns.
#pragma once

#include <cstddef>
#include <string>

namespace daykit::business {

// What is wrong with the text; line 0 when no one line is at fault.
struct FileFault {
  std::size_t line;
  std::string reason;
};

// The file could not be read at all (missing, a folder, a read error).
struct UnreadableFile {
  std::string reason;
};

}  // namespace daykit::business
