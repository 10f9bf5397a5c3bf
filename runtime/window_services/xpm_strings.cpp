/*
 * Scans the text once from left to right, so quotes inside comments and comment marks inside
 * strings have no effect.
 */
#include "runtime/window_services/xpm_strings.h"

namespace daykit::runtime {

std::vector<std::string_view> XpmStrings(std::string_view text) {
  std::vector<std::string_view> strings;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      std::size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      // Stops on the closing slash; the loop's ++i then steps past it.
      i = end + 1;
    } else if (text[i] == '"') {
      std::size_t end = text.find('"', i + 1);
      // An unclosed string is dropped; earlier ones are kept.
      if (end == std::string_view::npos) break;
      strings.push_back(text.substr(i + 1, end - i - 1));
      i = end;
    }
  }
  return strings;
}

}  // namespace daykit::runtime
