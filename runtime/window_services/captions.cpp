/*
 * Adds, drops and finds the "&" marks of captions, scanning from left to right.
 */
#include "runtime/window_services/captions.h"

#include "runtime/values/text.h"

namespace daykit::runtime {

std::string ShownCaption(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An "&" in last place marks nothing and is shown itself.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

std::string LiteralCaption(std::string_view text) {
  std::string caption;
  for (char c : text) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

int MnemonicOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return static_cast<unsigned char>(AsciiUpper(caption[i + 1]));
    // Steps over the second "&" of a pair, so "A&&B" gives 0.
    ++i;
  }
  return 0;
}

}  // namespace daykit::runtime
