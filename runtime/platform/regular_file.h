// Reading a whole file that another program handed us by name, as the
// environment names the X authority file: only a regular file, opened
// without waiting (a FIFO's open() waits for a writer for ever) and read up
// to a stated size (a device such as /dev/zero never ends).
#pragma once

#include <cstddef>
#include <string>

namespace daykit::runtime {

struct RegularFile {
  bool found = false;   // the file exists and could be opened
  std::string bytes;    // all of it, when found and no problem
  std::string problem;  // why it cannot be taken: "<path> is not a regular file",
                        // "<path> is larger than N bytes", "<path> cannot be read (...)"
};

// A missing or unreadable file (open() fails) is not found and has no problem.
RegularFile ReadRegularFile(const std::string& path, std::size_t most_bytes);

}  // namespace daykit::runtime
