/*
 * Cuts the text of a calendar into content lines, one for each call of IcsLines::Next. A call
 * first takes physical lines off the text, counting them and joining folded ones, and then splits
 * the result from left to right, throwing at the first character that does not fit. Names and
 * values are views into the caller's text or, for a folded line, into the reader's own buffer, so
 * the text must outlive them.
 */
#include "business/holidays/ics_lines.h"

#include "business/holidays/file_fault.h"
#include "business/holidays/ics_values.h"

namespace daykit::business {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

bool IsFold(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

std::size_t NameEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsNameChar(text[at])) ++at;
  return at;
}

}  // namespace

// The size test leaves a lone quote as it is, since one character would be both front and back.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The first match wins when a parameter is repeated. A parameter with an empty value gives the
// same answer as an absent one.
std::string_view ParameterOf(const IcsLine& line, std::string_view name) {
  for (const IcsParameter& parameter : line.parameters) {
    if (SameWord(parameter.name, name)) return Unquoted(parameter.value);
  }
  return {};
}

bool IcsLines::Next(IcsLine& line) {
  // The physical line at `at_` without its line end; moves past it.
  const auto physical = [&]() {
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view text = text_.substr(at_, end - at_);
    // A last line without a newline puts `at_` one past the size, so tests on it use < and >=, not
    // equality.
    at_ = end + 1;
    ++number_;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  };
  std::string_view text;
  do {
    if (at_ >= text_.size()) return false;
    text = physical();
    // Reached only at the start of the text or after an empty line: any other line that starts
    // with a blank was joined to the line before it.
    if (IsFold(text)) throw FileFault{number_, "a line that starts with a blank continues no line"};
  } while (text.empty());
  // Kept before the folds are joined, because each joined line moves `number_` on.
  line.number = number_;
  // Folded lines: each following line that starts with a blank, less the blank.
  bool folded = false;
  while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
    if (!folded) unfolded_.assign(text);
    folded = true;
    unfolded_ += physical().substr(1);
  }
  if (folded) text = unfolded_;

  const auto bad = [&] {
    return FileFault{line.number, Shown(text) +
                                      " is not a content line NAME:VALUE or "
                                      "NAME;PARAMETER=VALUE:VALUE"};
  };
  std::size_t at = NameEnd(text, 0);
  // A name that runs to the end has no separator. Refusing it here lets the loop below read
  // text[at] without a bounds test.
  if (at == 0 || at == text.size()) throw bad();
  line.name = text.substr(0, at);
  line.parameters.clear();
  while (text[at] == ';') {
    const std::size_t name_start = ++at;
    at = NameEnd(text, at);
    if (at == name_start || at == text.size() || text[at] != '=') throw bad();
    const std::size_t value_start = ++at;
    // One value or a list of them, each quoted or not.
    for (;;) {
      if (at < text.size() && text[at] == '"') {
        // The closing quote is looked for first, so ';', ':' and ',' inside quotes do not end the
        // value.
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos) throw bad();
        for (std::size_t k = at + 1; k < close; ++k) {
          if (IsControl(text[k])) throw bad();
        }
        at = close + 1;
      } else {
        while (at < text.size() && text[at] != ';' && text[at] != ':' && text[at] != ',' &&
               text[at] != '"' && !IsControl(text[at])) {
          ++at;
        }
      }
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
    if (at == text.size() || (text[at] != ';' && text[at] != ':')) throw bad();
    // The 1 taken off is the '=': in ";VALUE=DATE:" value_start is name_start + 6, which gives a
    // name of 5 characters.
    line.parameters.push_back({text.substr(name_start, value_start - 1 - name_start),
                               text.substr(value_start, at - value_start)});
  }
  if (text[at] != ':') throw bad();
  line.value = text.substr(at + 1);
  return true;
}

}  // namespace daykit::business
