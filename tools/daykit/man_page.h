// daykit(1) in roff, made from the command table when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace daykit::host {

// The whole page for `man -l`; `version` goes in its header line.
std::string ManPage(std::string_view version);

}  // namespace daykit::host
