// A holiday file's bytes, read whole and only up to a bound, from a regular
// file, a pipe or a process substitution alike.
#pragma once

#include <cstddef>
#include <string>

namespace daykit::business {

// Throws UnreadableFile with the system's reason when the file cannot be
// opened or a read fails, and FileFault when it holds more than `limit` bytes
// (a device such as /dev/zero never ends). std::bad_alloc when memory runs out.
std::string ReadFileBytes(const char* path, std::size_t limit);

}  // namespace daykit::business
