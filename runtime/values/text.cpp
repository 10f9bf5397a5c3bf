/*
 * Treats trailing blanks as padding: the length and emptiness checks both rest on the clipped
 * view.
 */
#include "runtime/values/text.h"

namespace daykit::runtime {

std::string_view Clip(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

std::size_t ClippedLength(std::string_view text) {
  return Clip(text).size();
}

bool IsEmptyText(std::string_view text) {
  return ClippedLength(text) == 0;
}

std::string LeftJustify(std::string_view text) {
  std::size_t lead = 0;
  while (lead < text.size() && text[lead] == ' ') ++lead;
  std::string out(text.substr(lead));
  // Text of blanks alone leaves nothing to copy, and this restores its full length.
  out.append(lead, ' ');
  return out;
}
}  // namespace daykit::runtime
