// The icons are XPM images built in as text: a C array of quoted strings.
#pragma once

#include <string_view>
#include <vector>

namespace daykit::runtime {

// The quoted strings of an XPM image's C array, in order, comments skipped;
// empty for text that holds none. Views into text.
std::vector<std::string_view> XpmStrings(std::string_view text);

}  // namespace daykit::runtime
