// daykit(1) in roff, made from the command table when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace daykit::host {

// The whole page for `man -l`; `version` and `date` (YYYY-MM-DD, the
// release's) go in its header line.
std::string ManPage(std::string_view version, std::string_view date);

}  // namespace daykit::host
