/*
 * Compares words without regard to ASCII letter case and quotes text for messages.
 */
#include "business/holidays/words.h"

namespace daykit::business {
namespace {

// Changes only a to z, whatever the locale; other bytes, including those of UTF-8 characters, must
// match exactly.
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (Upper(a[k]) != Upper(b[k])) return false;
  }
  return true;
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string shown(1, '\'');
  shown.append(text.substr(0, kShown));
  shown.append(text.size() > kShown ? "...'" : "'");
  return shown;
}

}  // namespace daykit::business
