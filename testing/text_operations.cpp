/*
 * Compares, cuts and searches text without copying it, turning 1-based positions into
 * string_view's 0-based ones and back.
 */
#include "testing/text_operations.h"

namespace daykit::runtime {

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned character codes; the shorter side reads as blanks.
    const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t length) {
  // Start 0 would wrap in start - 1, and a start well past the end would make substr throw.
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

std::size_t Position(std::string_view text, std::string_view needle) {
  const std::size_t at = text.find(needle);
  // An empty needle is found at offset 0 and so gives 1, not 0.
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace daykit::runtime
