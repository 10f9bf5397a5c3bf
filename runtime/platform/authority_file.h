// The X authority file, where the X libraries look for the cookie to show a
// server: the file XAUTHORITY names, else .Xauthority in HOME. The X client
// libraries read it to its end with blocking calls, so a name of /dev/zero or
// of a FIFO there would hold any connection for ever; it is read here first,
// as a regular file of a bounded size, and a display whose authority file is
// not one is not opened.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/platform/regular_file.h"

namespace daykit::runtime {

// Far more than any real one: an entry is some fifty bytes.
inline constexpr std::size_t kAuthorityFileBytes = std::size_t{1} << 20;

// The file's name; empty where neither XAUTHORITY nor HOME is set.
std::string AuthorityFilePath();

// The file as the client libraries would read it. Its problem, when it has
// one, starts "the X authority file <path> ...".
RegularFile ReadAuthorityFile();

}  // namespace daykit::runtime
