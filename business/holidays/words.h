// Words as the holiday readers compare and quote them.
#pragma once

#include <string>
#include <string_view>

namespace daykit::business {

// Names, enumerated values and parameter values compare without letter case.
bool SameWord(std::string_view a, std::string_view b);

// The text as a message quotes it: '...', cut to 60 bytes.
std::string Shown(std::string_view text);

}  // namespace daykit::business
