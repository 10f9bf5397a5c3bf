// Splitting one line of a window description into tokens.
//
// Tokens are separated by blanks or tabs. A double quote starts a quoted part
// that runs to the next unescaped double quote (\" and \\ inside it stand for
// " and \); a quoted part may sit inside a token (face="MS Sans Serif"). A
// token that begins with # outside quotes starts a comment to the end of the
// line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daykit::runtime {

struct Token {
  std::string text;     // quotes removed, escapes resolved
  bool quoted = false;  // some part of it was quoted
};

struct TokenizedLine {
  std::vector<Token> tokens;
  std::string error;  // empty unless the line is malformed
};

TokenizedLine TokenizeLine(std::string_view line);

}  // namespace daykit::runtime
