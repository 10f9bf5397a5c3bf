/*
 * Turns line-based text into window descriptions, checking it on the way, and looks up single
 * windows in the embedded text. Each line is split into tokens and sent by its first word to a
 * handler that works on the one window being read; the closing 'end' checks that window as a whole
 * and adds it to the result. The first error stops the parse, is reported as file:line: message,
 * and leaves the result without windows. A handler can therefore return right after a failure
 * without undoing what it has already changed.
 */
#include "runtime/window_services/window_description.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

#include "runtime/window_services/description_tokens.h"
#include "runtime/window_services/resources.h"

namespace daykit::runtime {
namespace {

// Geometry and font sizes stay well inside what any toolkit takes.
constexpr long kMaxCoordinate = 32767;

// One row per control keyword. The numbered flag decides whether a control line must start with a
// number or with '-'.
struct KindName {
  std::string_view name;
  ControlKind kind;
  bool numbered;
};

// Searched in both directions: FindKind maps a keyword to its row, KindText maps a kind back to
// its keyword for error messages.
constexpr KindName kKinds[] = {
    {"button", ControlKind::Button, true},         {"label", ControlKind::Text, false},
    {"variable", ControlKind::VariableText, true}, {"box", ControlKind::Box, true},
    {"group", ControlKind::GroupFrame, false},     {"list", ControlKind::List, true},
};

// The match is exact, case included. The pointer refers to the static table, so it stays valid;
// nullptr means an unknown keyword.
const KindName* FindKind(std::string_view name) {
  for (const KindName& k : kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

std::string_view KindText(ControlKind kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  // Reached only by a kind without a row in the table; the word still reads well in Fits' message.
  return "control";
}

// These are the kinds CloseWindow counts against the 'bound' line, so a new kind that shows a
// variable has to be added here too.
bool ShowsVariable(ControlKind kind) {
  return kind == ControlKind::VariableText || kind == ControlKind::List;
}

// A decimal number in 0..max, or nullopt.
std::optional<long> ParseCount(std::string_view text, long max) {
  long value = 0;
  // from_chars skips no blanks and takes no '+', and the end check refuses trailing characters, so
  // "12px" fails. A leading '-' does parse, which is why the range test also looks for values
  // below 0.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > max) return std::nullopt;
  return value;
}

// 0x followed by 1..8 hex digits, or a decimal number that fits 32 bits.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
  int base = 10;
  // The size test needs at least one character after the prefix. A bare "0x" is read as decimal
  // instead, stops at the 'x' and is refused by the end check.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // With an unsigned type from_chars accepts no minus sign and reports anything above 32 bits as
  // out of range, so no separate range test is needed.
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "CALEND.ICO" names the resource CALEND_ICO.
// The characters a picture shows: its first run of digits ("S15": 15), 0 when
// it has none.
int PictureWidth(std::string_view picture) {
  std::size_t digits = picture.find_first_of("0123456789");
  if (digits == std::string_view::npos) return 0;
  // When the digits run to the end, find_first_not_of gives npos and substr cuts the huge count to
  // what is left: "S15" has digits at 1 and yields "15". A run above 200 gives width 0, the same
  // as no digits.
  std::optional<long> width = ParseCount(
      picture.substr(digits, picture.find_first_not_of("0123456789", digits) - digits), 200);
  return width ? static_cast<int>(*width) : 0;
}

std::string ResourceNameOf(std::string_view file) {
  std::string name;
  for (char c : file) {
    if (c == '.') c = '_';
    // Only ASCII letters change, independent of the locale; other characters pass through as they
    // are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    name += c;
  }
  return name;
}

// Holds the state of one parse: the position for messages, the first error, the finished windows
// and the window being read. Each call of ParseDescriptions makes a fresh one.
class Parser {
 public:
  explicit Parser(std::string_view file_name) : file_(file_name) {}

  ParseResult Run(std::string_view text) {
    while (!text.empty() && error_.empty()) {
      std::size_t eol = text.find('\n');
      // Without a newline eol is npos and substr takes the rest, so a last line that lacks its
      // newline is still parsed.
      std::string_view line = text.substr(0, eol);
      text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
      // Counted before the line is handled, so errors carry its own number; lines without tokens
      // count too.
      ++line_;
      TokenizedLine tokens = TokenizeLine(line);
      if (!tokens.error.empty()) {
        Fail(tokens.error);
      } else if (!tokens.tokens.empty()) {
        Line(tokens.tokens);
      }
    }
    if (error_.empty() && open_)
      FailAt(current_.file, current_.line, "window '" + current_.id + "' has no end");
    ParseResult result;
    // All or nothing: windows completed before an error are dropped with it.
    if (error_.empty()) result.windows = std::move(windows_);
    result.error = std::move(error_);
    return result;
  }

 private:
  void Fail(std::string message) { FailAt(file_, line_, std::move(message)); }
  void FailAt(const std::string& file, int line, std::string message) {
    // Only the first message is kept, so a later failure on the same line can't hide the original
    // cause.
    if (error_.empty()) error_ = file + ":" + std::to_string(line) + ": " + std::move(message);
  }

  void Line(const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    if (t[0].quoted) return Fail("unexpected quoted text at the start of a line");
    if (!open_) {
      if (word == "source") return Source(t);
      if (word == "window") return OpenWindow(t);
      return Fail("expected 'window' or 'source', found '" + word + "'");
    }
    // The order matters: 'end' and control lines are taken out first, and what is left can only be
    // a header keyword.
    if (word == "end") return CloseWindow(t);
    if (word == "-" || (word[0] >= '0' && word[0] <= '9')) return Control(t);
    if (word == "source" || word == "window") {
      // A new 'window' or 'source' means the open one was not ended, so the message points at the
      // line that opened it instead of the current one.
      return FailAt(current_.file, current_.line, "window '" + current_.id + "' has no end");
    }
    return Header(t);
  }

  // "source NAME": the lines after it are NAME's, counted from 1. The build
  // puts one before each file it joins into a resource.
  void Source(const std::vector<Token>& t) {
    if (t.size() != 2) return Fail("'source' takes one file name");
    file_ = t[1].text;
    // Run adds one before handling each line, so 0 here makes the next line number 1.
    line_ = 0;
  }

  void OpenWindow(const std::vector<Token>& t) {
    if (t.size() != 2 || t[1].text.empty()) return Fail("'window' takes one identifier");
    // Everything belonging to one window starts afresh here, except next_number_, which
    // CloseWindow sets back to 1. File and line are copied because later checks report against the
    // opening line.
    current_ = WindowDescription{};
    current_.id = t[1].text;
    current_.file = file_;
    current_.line = line_;
    open_ = true;
    controls_started_ = false;
    declared_bound_.reset();
    seen_headers_.clear();
  }

  void Header(const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    // After the first control no header is accepted; a known keyword gets a message about its
    // place, any other the unknown one.
    if (controls_started_) {
      if (word == "module" || word == "title" || word == "icon" || word == "size" ||
          word == "font" || word == "bound") {
        return Fail("'" + word + "' must come before the controls");
      }
      return Fail("unknown keyword '" + word + "'");
    }
    // The line is stored with the keyword because CloseWindow needs the line of 'bound' for its
    // mismatch message.
    if (!seen_headers_.emplace(word, line_).second) return Fail("'" + word + "' given twice");
    // Checks for exactly one argument. On false the failure has already been recorded, so the
    // callers just return.
    auto one = [&](std::string_view what) {
      if (t.size() != 2) Fail("'" + word + "' takes " + std::string(what));
      return t.size() == 2;
    };
    if (word == "module") {
      if (one("one identifier")) current_.module = t[1].text;
    } else if (word == "title") {
      if (!one("one quoted text")) return;
      if (!t[1].quoted) return Fail("the title must be quoted");
      current_.title = t[1].text;
    } else if (word == "icon") {
      if (!one("one file name")) return;
      current_.icon_file = t[1].text;
      current_.icon = ResourceNameOf(t[1].text);
    } else if (word == "size") {
      if (t.size() != 3) return Fail("'size' takes a width and a height");
      auto w = Number(t[1], kMaxCoordinate), h = Number(t[2], kMaxCoordinate);
      if (!w || !h) return;
      // Zero must be refused here, since CloseWindow takes a width of 0 to mean that no 'size'
      // line was given.
      if (*w == 0 || *h == 0) return Fail("a window needs a width and a height above 0");
      current_.width = static_cast<int>(*w);
      current_.height = static_cast<int>(*h);
    } else if (word == "font") {
      if (t.size() != 4 || !t[1].quoted) {
        return Fail("'font' takes a quoted face, a size and a weight");
      }
      auto size = Number(t[2], kMaxCoordinate), weight = Number(t[3], 1000);
      if (!size || !weight) return;
      // The last member, the text colour, stays unset: the window's font line has no column for
      // it.
      current_.font = FontSpec{t[1].text, static_cast<int>(*size), static_cast<int>(*weight), {}};
    } else if (word == "bound") {
      if (!one("a count")) return;
      auto count = Number(t[1], kMaxCoordinate);
      if (count) declared_bound_ = static_cast<int>(*count);
    } else {
      Fail("unknown keyword '" + word + "'");
    }
  }

  // Like ParseCount, but a bad number is also reported, so callers only return. Quoted digits are
  // refused.
  std::optional<long> Number(const Token& token, long max) {
    auto value = token.quoted ? std::nullopt : ParseCount(token.text, max);
    if (!value) Fail("bad number '" + token.text + "'");
    return value;
  }

  // A size column: a number, or "-" for the control's natural size.
  std::optional<int> Extent(const Token& token, bool& ok) {
    if (!token.quoted && token.text == "-") return -1;
    auto value = Number(token, kMaxCoordinate);
    ok = value.has_value();
    return value ? static_cast<int>(*value) : -1;
  }

  //  no  kind  x  y  width  height  caption  options...
  void Control(const std::vector<Token>& t) {
    controls_started_ = true;
    // Seven tokens are the fixed columns; whatever follows is read as options.
    if (t.size() < 7) return Fail("a control needs number, kind, x, y, width, height and caption");
    const KindName* kind = t[1].quoted ? nullptr : FindKind(t[1].text);
    if (!kind) return Fail("unknown control kind '" + t[1].text + "'");
    ControlDescription c;
    c.kind = kind->kind;
    c.line = line_;
    c.shows_variable = ShowsVariable(kind->kind);

    if (kind->numbered) {
      if (t[0].text == "-") return Fail("a " + t[1].text + " carries a number");
      auto number = Number(t[0], kMaxCoordinate);
      if (!number) return;
      // Numbered controls must count 1, 2, 3 in the order they are written, and the others don't
      // use up a number: button 1, label -, list 2 is right, while list 3 would be refused.
      if (*number != next_number_) {
        return Fail("control number " + t[0].text + " out of order; expected " +
                    std::to_string(next_number_));
      }
      c.number = next_number_++;
    } else if (t[0].text != "-") {
      return Fail("a " + t[1].text + " carries no number; write '-'");
    }

    auto x = Number(t[2], kMaxCoordinate);
    if (!x) return;
    auto y = Number(t[3], kMaxCoordinate);
    if (!y) return;
    c.x = static_cast<int>(*x);
    c.y = static_cast<int>(*y);
    bool ok = true;
    c.width = *Extent(t[4], ok);
    if (!ok) return;
    c.height = *Extent(t[5], ok);
    if (!ok) return;
    // -1 marks the natural size, so the signs differ exactly when one column is a number and the
    // other is "-".
    if ((c.width < 0) != (c.height < 0)) return Fail("give both width and height, or neither");

    // A quoted "-" is a caption consisting of a dash; only the bare one means no caption.
    if (t[6].quoted) {
      c.caption = t[6].text;
    } else if (t[6].text != "-") {
      return Fail("the caption must be quoted, or '-' for none");
    }

    for (std::size_t i = 7; i < t.size(); ++i) {
      if (!Option(c, t[i])) return;
    }
    // Added only after its options are read, so 'in-group' and 'default' search just the controls
    // above this one.
    current_.controls.push_back(std::move(c));
  }

  // An option as written: "name" or "name=value".
  struct OptionText {
    std::string name, value;
    bool has_value = false;
  };

  // Splits at the first '=', so a value may itself contain one: "face=a=b" gives the value "a=b".
  static OptionText SplitOption(std::string_view text) {
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return {std::string(text), {}, false};
    return {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)), true};
  }

  // Records the failure and returns false, so the option methods can refuse in a single return
  // statement.
  bool Refuse(const std::string& why) {
    Fail(why);
    return false;
  }

  // The option fits the control's kind and has a value exactly when it wants one.
  bool Fits(const ControlDescription& c, const OptionText& o, bool kind_fits, bool wants_value) {
    if (!kind_fits)
      return Refuse("option '" + o.name + "' does not apply to a " + std::string(KindText(c.kind)));
    // "close=" counts as having a value, though an empty one, and is refused for an option that
    // takes none.
    if (wants_value != o.has_value)
      return Refuse(wants_value ? "option '" + o.name + "' needs a value"
                                : "option '" + o.name + "' takes no value");
    return true;
  }

  // Routes by name to three groups of options. Each of those methods treats its last name as the
  // remaining case, so a new name must be handled there as well as listed here.
  bool Option(ControlDescription& c, const Token& token) {
    const OptionText o = SplitOption(token.text);
    if (o.name == "picture" || o.name == "colour" || o.name == "align") return LookOption(c, o);
    if (o.name == "close" || o.name == "default" || o.name == "in-group") return RoleOption(c, o);
    if (o.name == "face" || o.name == "size" || o.name == "weight" || o.name == "textcolour")
      return FontOption(c, o);
    return Refuse("unknown option '" + token.text + "'");
  }

  // picture= of a variable text, colour= of a box, align= of a text.
  bool LookOption(ControlDescription& c, const OptionText& o) {
    if (o.name == "align") {
      const bool is_text = c.kind == ControlKind::Text || c.kind == ControlKind::VariableText;
      if (!Fits(c, o, is_text, true)) return false;
      if (o.value == "left") {
        c.align = TextAlign::Left;
      } else if (o.value == "centre") {
        c.align = TextAlign::Centre;
      } else if (o.value == "right") {
        c.align = TextAlign::Right;
      } else {
        return Refuse("alignment '" + o.value + "' is not left, centre or right");
      }
      return true;
    }
    if (o.name == "picture") {
      if (!Fits(c, o, c.kind == ControlKind::VariableText, true)) return false;
      if (o.value.empty()) return Refuse("empty picture");
      c.picture = o.value;
      c.picture_width = PictureWidth(o.value);
      return true;
    }
    // Only colour is left at this point, because Option sends no other name here.
    if (!Fits(c, o, c.kind == ControlKind::Box, true)) return false;
    c.colour = ParseColour(o.value);
    // Tests whether a colour was parsed, not its value, so colour 0 is accepted.
    return c.colour ? true : Refuse("bad number '" + o.value + "'");
  }

  // close and default of a button, in-group of any control but a frame.
  bool RoleOption(ControlDescription& c, const OptionText& o) {
    if (o.name == "in-group") {
      if (!Fits(c, o, c.kind != ControlKind::GroupFrame, false)) return false;
      // Walks backwards to find the nearest frame above; an empty list ends the loop at once.
      for (std::size_t i = current_.controls.size(); i-- > 0;) {
        if (current_.controls[i].kind == ControlKind::GroupFrame) {
          // Stored as position plus one, counted over all controls, since frames carry no number:
          // a frame at index 2 gives group 3.
          c.group = static_cast<int>(i) + 1;
          return true;
        }
      }
      return Refuse("'in-group' with no group frame above it");
    }
    if (!Fits(c, o, c.kind == ControlKind::Button, false)) return false;
    if (o.name == "close") {
      c.close_action = true;
      return true;
    }
    // A window may have one default button, and the message names the line of the earlier one.
    for (const ControlDescription& other : current_.controls) {
      if (other.is_default)
        return Refuse("a second default button; the first is on line " +
                      std::to_string(other.line));
    }
    c.is_default = true;
    return true;
  }

  // face, size, weight and textcolour of the control's own font.
  bool FontOption(ControlDescription& c, const OptionText& o) {
    if (!Fits(c, o, c.kind != ControlKind::Box, true)) return false;
    // The first font option creates the font and later ones add to it, so "size=10 weight=700"
    // ends up in one FontSpec.
    if (!c.font) c.font = FontSpec{};
    FontSpec& font = *c.font;
    if (o.name == "face") {
      font.face = o.value;
    } else if (o.name == "textcolour") {
      font.colour = ParseColour(o.value);
      if (!font.colour) return Refuse("bad number '" + o.value + "'");
    } else {
      // Sizes share the coordinate limit, while weights stop at 1000 as on the window's own font
      // line.
      auto number = ParseCount(o.value, o.name == "size" ? kMaxCoordinate : 1000);
      if (!number) return Refuse("bad number '" + o.value + "'");
      (o.name == "size" ? font.size : font.weight) = static_cast<int>(*number);
    }
    return true;
  }

  // Checks what can only be known once the whole window is read: module, size, the bound count and
  // a unique identifier. Only a window that passes them all is added to the result.
  void CloseWindow(const std::vector<Token>& t) {
    if (t.size() != 1) return Fail("'end' takes nothing after it");
    open_ = false;
    // Control numbers start again at 1 in the next window.
    next_number_ = 1;
    auto at_window = [&](const std::string& message) {
      FailAt(current_.file, current_.line, message);
    };
    if (current_.module.empty()) return at_window("window '" + current_.id + "' has no module");
    if (current_.width == 0) return at_window("window '" + current_.id + "' has no size");
    for (const ControlDescription& c : current_.controls) {
      // Two variable texts and one list make 3, so such a window must say "bound 3".
      if (c.shows_variable) ++current_.bound_variables;
    }
    if (!declared_bound_) return at_window("window '" + current_.id + "' has no 'bound' count");
    if (*declared_bound_ != current_.bound_variables) {
      // Reported at the 'bound' line instead of the window's. The entry exists, because
      // declared_bound_ is set only after Header has recorded the keyword.
      return FailAt(current_.file, seen_headers_["bound"],
                    "window '" + current_.id + "' declares " + std::to_string(*declared_bound_) +
                        " bound variables but " + std::to_string(current_.bound_variables) +
                        " controls show one");
    }
    // The separator keeps module "AB" with id "C" apart from module "A" with id "BC". The same id
    // may be used in different modules.
    std::string key = current_.module + '\n' + current_.id;
    // emplace leaves an existing entry alone, so on a duplicate first->second still holds the
    // place of the first window.
    auto [first, fresh] =
        seen_windows_.emplace(key, current_.file + ":" + std::to_string(current_.line));
    if (!fresh) {
      return at_window("duplicate window identifier '" + current_.id + "' in module '" +
                       current_.module + "' (first at " + first->second + ")");
    }
    // current_ is left in a moved-from state; OpenWindow assigns a new description before it is
    // used again.
    windows_.push_back(std::move(current_));
  }

  // The name given to the constructor, until a 'source' line replaces it.
  std::string file_;
  int line_ = 0;
  std::string error_;
  std::vector<WindowDescription> windows_;
  std::map<std::string, std::string> seen_windows_;  // module and id -> file:line

  // The window being read.
  bool open_ = false;
  // Set by the first control line, even one that turns out to be wrong; from then on headers are
  // refused.
  bool controls_started_ = false;
  WindowDescription current_;
  int next_number_ = 1;
  // Optional so that "bound 0" can be told from a missing line.
  std::optional<int> declared_bound_;
  std::map<std::string, int> seen_headers_;
};

}  // namespace

ParseResult ParseDescriptions(std::string_view text, std::string_view file_name) {
  return Parser(file_name).Run(text);
}

// Parses the whole resource on each call, so a caller that needs a window repeatedly does better
// to keep the result. An error anywhere in the text leaves no windows, and every lookup then gives
// nullopt.
std::optional<WindowDescription> FindWindow(std::string_view module, std::string_view window_id) {
  ParseResult parsed = ParseDescriptions(EmbeddedResource("ASSORT_RSC"), "ASSORT_RSC");
  for (WindowDescription& w : parsed.windows) {
    // Parsing refuses duplicates, so the first match is the only one. It can be moved out because
    // parsed is local to this call.
    if (w.module == module && w.id == window_id) return std::move(w);
  }
  return std::nullopt;
}

}  // namespace daykit::runtime
