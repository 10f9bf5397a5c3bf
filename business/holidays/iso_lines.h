// Holiday files of ISO dates, one a line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace daykit::business {

// Reads YYYY-MM-DD lines (years outside 0000..9999 with a sign and four to
// nine digits, +10000-01-01, -0001-12-31, as the daykit program reads dates),
// each optionally between blanks and followed by a # comment after a blank;
// blank lines and # comment lines are skipped, a final \r is dropped. The
// days come in file order. Throws FileFault naming the first bad line.
std::vector<std::int32_t> ReadIsoLines(std::string_view text);

}  // namespace daykit::business
