// What every window backend must do alike: one table of window-service cases
// and a runner over a backend's own way of giving input. The input of a case
// is all given before the loop takes its first event (typed ahead), so each
// key must be resolved in its turn, against the state the earlier input left.
//
// The cases open the built-in calendar or calculator window with a minimal
// loop: it leaves on 513 and 514, skips every other event, and reacts to the
// events a case names by selecting or posting, as a popup does.
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/edition.h"
#include "runtime/values/text.h"
#include "runtime/window_services/window_services.h"

namespace daykit::conformance {

using runtime::kAccepted;
using runtime::kAlertedKey;
using runtime::kCloseDown;
using runtime::kCloseWindow;

using runtime::Key;
using runtime::KeyCodeOf;
inline constexpr int kEnter = KeyCodeOf(Key::Enter), kEsc = KeyCodeOf(Key::Esc),
                     kSpace = KeyCodeOf(Key::Space), kHome = KeyCodeOf(Key::Home),
                     kLeft = KeyCodeOf(Key::Left), kUp = KeyCodeOf(Key::Up),
                     kRight = KeyCodeOf(Key::Right), kNine = KeyCodeOf(runtime::DigitKey(9)),
                     kLetterT = KeyCodeOf(runtime::LetterKey('T')),
                     kLetterX = KeyCodeOf(runtime::LetterKey('X'));
// The calendar's controls: "&Today", a day cell, "- Month", "+ Month", "E&xit".
inline constexpr int kToday = 1, kCell = 20, kMonthBack = 47, kMonthOn = 48, kExit = 51;
inline const int kEquals = kEdition16 ? 32 : 31;  // the calculator's default button

struct Input {
  enum Kind { Click, Key } kind;
  int value;
};
inline Input Click(int control) {
  return {Input::Click, control};
}
inline Input Key(int key_code) {
  return {Input::Key, key_code};
}

// In the turn of the first event with this field (or alerted key), the loop
// selects and posts as given (0: not).
struct Reaction {
  int field = 0;
  int key = 0;
  int select = 0;
  int post = 0;  // control of a kAccepted post
};

struct Seen {
  int event, field, accepted, key;
  bool operator==(const Seen&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.event << ", " << s.field << ", " << s.accepted << ", " << s.key << "}";
}

struct Case {
  const char* name;
  bool calculator = false;  // the calculator's window, else the calendar's
  std::vector<std::pair<int, int>> alerts;
  int select = 0;
  std::vector<Input> input;  // Esc is added where the input does not close the window
  std::vector<Reaction> reactions;
  std::vector<Seen> expected;  // with that Esc, the closing {513, 0, 0, 0} is added
};

inline const Seen kClosed{kCloseWindow, 0, 0, 0};

inline std::vector<Case> Cases() {
  return {
      {"alert range low to high",
       false,
       {{33, 40}},
       kCell,
       {Key(kHome)},
       {},
       {{kAlertedKey, kCell, 0, kHome}}},
      {"alert range high to low",
       false,
       {{40, 37}},
       kCell,
       {Key(kUp)},
       {},
       {{kAlertedKey, kCell, 0, kUp}}},
      {"alert of one key",
       false,
       {{kEnter, 0}},
       kCell,
       {Key(kEnter)},
       {},
       {{kAlertedKey, kCell, 0, kEnter}}},
      {"an alerted key is consumed",
       false,
       {{kSpace, 0}},
       kCell,
       {Key(kSpace)},
       {},
       {{kAlertedKey, kCell, 0, kSpace}}},
      {"alerts dropped by (0, 0)", false, {{33, 40}, {0, 0}}, kCell, {Key(kHome)}, {}, {}},
      {"Enter presses the default button",
       true,
       {},
       0,
       {Key(kEnter)},
       {},
       {{kAccepted, kEquals, kEquals, 0}}},
      {"Enter without one presses the focused button",
       false,
       {},
       kCell,
       {Key(kEnter)},
       {},
       {{kAccepted, kCell, kCell, 0}}},
      {"Enter presses no closing button", false, {}, kExit, {Key(kEnter)}, {}, {}},
      {"Space presses the focused button",
       false,
       {},
       kCell,
       {Key(kSpace)},
       {},
       {{kAccepted, kCell, kCell, 0}}},
      {"Space on a closing button closes",
       false,
       {},
       kExit,
       {Key(kSpace)},
       {},
       {{kCloseWindow, kExit, 0, 0}}},
      {"a mnemonic presses its button",
       false,
       {},
       kCell,
       {Key(kLetterT)},
       {},
       {{kAccepted, kToday, kToday, 0}}},
      {"the mnemonic of a closing button closes",
       false,
       {},
       kCell,
       {Key(kLetterX)},
       {},
       {{kCloseWindow, kExit, 0, 0}}},
      {"a click accepts, on a closing button closes",
       false,
       {},
       0,
       {Click(kMonthOn), Click(kExit)},
       {},
       {{kAccepted, kMonthOn, kMonthOn, 0}, {kCloseWindow, kExit, 0, 0}}},
      {"keys report the focus their turn left",
       false,
       {{kLeft, 0}},
       kCell,
       {Key(kLeft), Key(kLeft)},
       {{0, kLeft, kCell + 1, 0}},
       {{kAlertedKey, kCell, 0, kLeft}, {kAlertedKey, kCell + 1, 0, kLeft}}},
      {"posts come next, before input typed after",
       false,
       {},
       0,
       {Click(kMonthBack), Click(kMonthOn)},
       {{kMonthBack, 0, 0, 5}, {5, 0, 0, 6}},
       {{kAccepted, kMonthBack, kMonthBack, 0},
        {kAccepted, 5, 5, 0},
        {kAccepted, 6, 6, 0},
        {kAccepted, kMonthOn, kMonthOn, 0}}},
      {"a key that posts is not overtaken by a later click",
       false,
       {{kNine, 0}},
       kCell,
       {Key(kNine), Click(kMonthOn)},
       {{0, kNine, kMonthBack, kMonthBack}},
       {{kAlertedKey, kCell, 0, kNine},
        {kAccepted, kMonthBack, kMonthBack, 0},
        {kAccepted, kMonthOn, kMonthOn, 0}}},
      {"Space presses the button focused in the turn before",
       false,
       {{kRight, 0}},
       kCell,
       {Key(kRight), Key(kSpace)},
       {{0, kRight, kCell + 1, 0}},
       {{kAlertedKey, kCell, 0, kRight}, {kAccepted, kCell + 1, kCell + 1, 0}}},
  };
}

// A case whose input closes the window needs no Esc after it.
inline bool ClosesItself(const Case& c) {
  return !c.expected.empty() && c.expected.back().event == kCloseWindow;
}

// The variables the two windows show.
struct Variables {
  runtime::FixedText<25> title = runtime::MakeText<25>("");
  runtime::FixedText<1> memory = runtime::MakeText<1>("");
  runtime::FixedText<17> display = runtime::MakeText<17>("");
  runtime::LineList tape;
};

inline runtime::WindowHandle Prepare(bool calculator, Variables& v) {
  using runtime::Bind;
  if (!calculator)
    return runtime::PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {Bind(v.title)});
  if (kEdition16) {
    return runtime::PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                                  {Bind(v.memory), Bind(v.display), Bind(v.tape)});
  }
  return runtime::PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                                {Bind(v.memory), Bind(v.display)});
}

// Runs a case: `give_input` hands the whole input (Esc last) to the backend
// before the first event is taken. The events the loop saw.
using GiveInput = std::function<void(const Case&, const std::vector<Input>&)>;

inline std::vector<Seen> RunCase(const Case& c, const GiveInput& give_input) {
  Variables v;
  runtime::WindowHandle w = Prepare(c.calculator, v);
  if (w == nullptr) return {};
  runtime::OpenWindow(w);
  for (auto [first, last] : c.alerts) runtime::Alert(w, first, last);
  if (c.select != 0) runtime::Select(w, c.select);
  std::vector<Input> input = c.input;
  if (!ClosesItself(c)) input.push_back(Key(kEsc));
  give_input(c, input);
  std::vector<Seen> seen;
  std::vector<bool> reacted(c.reactions.size(), false);
  for (bool over = false; !over && seen.size() < 20;) {
    int e = runtime::NextEvent(w);
    Seen s{e, runtime::EventField(w), runtime::AcceptedControl(w), runtime::KeyCode(w)};
    seen.push_back(s);
    for (std::size_t i = 0; i < c.reactions.size(); ++i) {
      const Reaction& r = c.reactions[i];
      bool match = r.key != 0 ? s.key == r.key : s.event == kAccepted && s.field == r.field;
      if (reacted[i] || !match) continue;
      reacted[i] = true;
      if (r.select != 0) runtime::Select(w, r.select);
      if (r.post != 0) runtime::Post(w, kAccepted, r.post);
    }
    bool closing = e == kCloseWindow || e == kCloseDown;
    over = runtime::EndTurn(w, closing ? runtime::Decision::Leave : runtime::Decision::Skip);
  }
  runtime::CloseWindow(w);
  runtime::EndLoops(w);
  runtime::FreeWindow(w);
  return seen;
}

struct Check {
  const char* rule;
  bool holds;
};

// The rules that need no input: bound texts, properties, bad bindings, calls
// after close and on the null window.
inline std::vector<Check> CheckRulesWithoutInput() {
  using namespace runtime;
  std::vector<Check> checks;
  Variables v;
  Assign(v.title, "March 1999");
  WindowHandle w = Prepare(false, v);
  checks.push_back({"the calendar window is prepared", w != nullptr});
  if (w == nullptr) return checks;
  OpenWindow(w);
  checks.push_back(
      {"a bound text is shown without trailing blanks", TextProperty(w, 2) == "March 1999"});
  CloseWindow(w);
  FreeWindow(w);

  Assign(v.title, "  Longer than its picture   ");  // the title's picture is S15
  w = Prepare(false, v);
  if (w == nullptr) return checks;
  OpenWindow(w);
  checks.push_back(
      {"a bound text is shown cut to its picture", TextProperty(w, 2) == "  Longer than i"});
  checks.push_back({"a caption reads back as the text", TextProperty(w, kToday) == "&Today"});
  SetTextProperty(w, kCell, "15 ");
  checks.push_back({"a written text reads back as written", TextProperty(w, kCell) == "15 "});
  checks.push_back({"a control that is none reads as empty", TextProperty(w, 99).empty()});
  CloseWindow(w);
  checks.push_back({"after close, events close down", NextEvent(w) == kCloseDown});
  checks.push_back({"after close, the loop is over", EndTurn(w, Decision::Continue)});
  checks.push_back({"after close, texts read as empty", TextProperty(w, kToday).empty()});
  EndLoops(w);
  FreeWindow(w);

  checks.push_back({"bindings that do not fit give no window",
                    PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {}) == nullptr});
  checks.push_back({"an unknown window gives none",
                    PrepareWindow("DayKit$assort", "NO$SCREEN", {Bind(v.title)}) == nullptr});
  WindowHandle none = nullptr;
  OpenWindow(none);
  Alert(none, 1, 2);
  Select(none, 1);
  Post(none, kAccepted, 1);
  SetTextProperty(none, 1, "x");
  SetFontStyle(none, 1, kFontBold);
  checks.push_back({"the null window closes down at once", NextEvent(none) == kCloseDown});
  checks.push_back({"the null window has no event data",
                    AcceptedControl(none) == 0 && EventField(none) == 0 && KeyCode(none) == 0});
  checks.push_back({"the null window's loop is over", EndTurn(none, Decision::Continue)});
  checks.push_back({"the null window has no texts", TextProperty(none, 1).empty()});
  CloseWindow(none);
  EndLoops(none);
  FreeWindow(none);
  return checks;
}

inline std::vector<Seen> Expected(const Case& c) {
  std::vector<Seen> expected = c.expected;
  if (!ClosesItself(c)) expected.push_back(kClosed);
  return expected;
}

// What each case saw where it differs from the table, one line per case;
// empty when every case holds. A case that gets no window (a display's probe
// timed out on a loaded machine) is tried again, up to `attempts` times.
inline std::vector<std::string> TableFailures(const GiveInput& give_input, int attempts = 1) {
  std::vector<std::string> failures;
  for (const Case& c : Cases()) {
    std::vector<Seen> seen;
    for (int attempt = 0; attempt < attempts && seen.empty(); ++attempt)
      seen = RunCase(c, give_input);
    if (seen == Expected(c)) continue;
    std::ostringstream line;
    line << c.name << ":";
    for (const Seen& s : seen) line << " " << s;
    failures.push_back(line.str());
  }
  return failures;
}

// The rules without input that do not hold.
inline std::vector<std::string> RuleFailures() {
  std::vector<std::string> failures;
  for (const Check& check : CheckRulesWithoutInput())
    if (!check.holds) failures.emplace_back(check.rule);
  return failures;
}

}  // namespace daykit::conformance
