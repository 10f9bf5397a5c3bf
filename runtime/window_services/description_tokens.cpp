/*
 * Cuts a line into tokens in one pass, a single index moving through plain and quoted parts alike.
 */
#include "runtime/window_services/description_tokens.h"

namespace daykit::runtime {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

TokenizedLine TokenizeLine(std::string_view line) {
  TokenizedLine out;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Tested between tokens, so the "#" in a#b is ordinary text.
    if (i == line.size() || line[i] == '#') return out;
    Token token;
    while (i < line.size() && !IsBlank(line[i])) {
      if (line[i] != '"') {
        token.text += line[i++];
        continue;
      }
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Before other characters the backslash stays in the text.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        token.text += c;
      }
      if (!closed) {
        // Tokens completed earlier stay in the result; the broken one is left out.
        out.error = "unterminated quoted text";
        return out;
      }
    }
    out.tokens.push_back(std::move(token));
  }
}

}  // namespace daykit::runtime
