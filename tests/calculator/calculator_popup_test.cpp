// The calculator popup through the scripted window backend: start-up, the
// returned value, the keyboard, the clipboard and the bound variables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/key_table.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/edition.h"
#include "tests/calculator/engine_driver.h"

namespace daykit::calculator::testkit {
namespace {

namespace scripted = daykit::scripted;

using runtime::Key;
using runtime::KeyCodeOf;
// KeyCodeOf is constexpr, so both codes are compile-time constants and can be used wherever a key
// is queued or compared.
constexpr int kEsc = KeyCodeOf(Key::Esc);
constexpr int kBackSpaceKey = KeyCodeOf(Key::BackSpace);

// Controls splits the sequence, so "12.50" queues five accepts and "M+" one. Nothing is pressed
// yet: the queued events are consumed when Calculator runs. A misspelled name throws
// std::invalid_argument from Control, which ends the test instead of silently skipping a press.
void QueueClicks(std::string_view keys) {
  for (int control : Controls(keys)) scripted::QueueAccept(control);
}

// Makes a field comparable with a short literal: the unlit memory indicator is a single blank and
// becomes "", and a padded display becomes "0.". Tests that care about the padding compare the raw
// strings instead.
std::string Clipped(const std::string& text) {
  return std::string(runtime::Clip(text));
}

// The display as the window showed it after its last turn.
std::string LastDisplay(const scripted::WindowRecord& w) {
  // Field 0 is the memory indicator and field 1 the display. The last turn is normally the closing
  // one, so this is what the user saw as the window went away. With no turns the result is an
  // empty text, which matches no expected display and fails the caller's comparison.
  return w.turns.empty() ? std::string() : Clipped(w.turns.back().shown.at(1));
}

// Call this after Calculator has returned, since the list includes closing and freeing. Comparing
// the whole list checks the order and also that each step happened exactly once. The checks are
// EXPECTs, so the caller goes on to its own comparisons after a failure.
void ExpectCleanRun(const scripted::WindowRecord& w) {
  EXPECT_TRUE(w.prepare_error.empty()) << w.prepare_error;
  EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors.front());
  EXPECT_EQ(w.calls, (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}));
  EXPECT_TRUE(w.alerts.empty());
  EXPECT_FALSE(w.ran_dry);
}

// The four ways a window closes.
void QueueClosing(int way) {
  // Ways 0 and 1 are window events, 2 is a click on the Exit button and the default, 3, is the Esc
  // key. Each script must end with one of them, queued after its presses, because it marks where
  // that popup ends.
  switch (way % 4) {
    case 0:
      scripted::QueueClose(runtime::kCloseWindow);
      break;
    case 1:
      scripted::QueueClose(runtime::kCloseDown);
      break;
    case 2:
      scripted::QueueAccept(Control("Exit"));
      break;
    default:
      scripted::QueueKey(kEsc);
      break;
  }
}

// The returned value follows the accumulator, not the display: "5 + 3" returns 5 because "+"
// stored the 5 while the 3 is still only typed, and "9 Sqrt" returns 0 until "=" stores the 3.
// Results shown as Error or Overflow come back as 0.
TEST(CalculatorPopup, ReturnsTheLastComputedValue) {
  struct Case {
    const char* keys;
    double returned;
  };
  const Case cases[] = {
      {"", 0},
      {"5", 0},
      {"5 =", 5},
      {"5 + 3", 5},
      {"5 + 3 =", 8},
      {"9 Sqrt", 0},
      {"9 Sqrt =", 3},
      {"5 Neg =", -5},
      {"2 / 3 =", 2.0 / 3.0},
      {"7 M+ MR", 0},
      {"1 / 0 =", 0},
      {"1 / 0 = CE", 0},
      {"1 / 0 = C", 0},
      {"4 Neg Sqrt", 0},
      {"4 Neg Sqrt =", 0},
      {"10 Pow 400 =", 0},
      {"8 Neg Pow .5 =", 0},
      {"99999999 * 99999999 =", 0},
      {"99999999999999 + 1 =", 0},
      {"5 Neg * 0 =", 0},
      // What the display showed: a zero for a rounding remainder, the hidden
      // fraction of a non-zero figure.
      {"1 - .9 - .1 =", 0},
      {".1 + .2 = - .3 =", 0},
      {"1 - .9 - .1 -", 0},
      {"78622249569341 / 2 = *", 39311124784670.5},
      {"4938271560493 / 4 = * 4 =", 4938271560493},
      {"1 / 3 =", 1.0 / 3.0},
  };
  const double arguments[] = {0.0, 42.0, -1e300, std::numeric_limits<double>::quiet_NaN()};
  for (const Case& c : cases) {
    // The closing way also picks the argument, so each case runs four times, not sixteen; NaN, for
    // instance, is always paired with Esc.
    for (int way = 0; way < 4; ++way) {
      SCOPED_TRACE(testing::Message() << "keys [" << c.keys << "] closing " << way);
      scripted::Reset();
      QueueClicks(c.keys);
      QueueClosing(way);
      const double returned = Calculator(arguments[way]);
      EXPECT_EQ(returned, c.returned);
      // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check. "5 Neg * 0 =" is
      // the case that matters: the engine's accumulator holds -0.0 there.
      if (c.returned == 0) {
        EXPECT_FALSE(std::signbit(returned)) << "a zero comes back as +0.0";
      }
      ExpectCleanRun(scripted::LastWindow());
    }
  }
}

TEST(CalculatorPopup, ArgumentChangesNothing) {
  // Holds the turns of the first run, with argument 0.0, as the reference for the other three.
  std::optional<std::vector<scripted::Turn>> first;
  for (double argument : {0.0, 1.0, -7.5, std::numeric_limits<double>::infinity()}) {
    scripted::Reset();
    QueueClicks("1 2 . 5 + 3 M+ = Neg");
    QueueClosing(0);
    // 12.5 + 3 gives 15.5. M+ leaves the typed 3 in place, and the final Neg changes the shown
    // figure without touching the value that is returned.
    EXPECT_EQ(Calculator(argument), 15.5);
    const std::vector<scripted::Turn>& turns = scripted::LastWindow().turns;
    // The turns are copied, because the reference points into the backend's record and the next
    // pass resets the backend.
    if (!first) first = turns;
    ASSERT_EQ(turns.size(), first->size());
    for (std::size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i].shown, (*first)[i].shown);
  }
}

// The window opens on [0.], no "M" and an empty tape; what it shows after each
// turn is the engine's state after the same presses.
TEST(CalculatorPopup, ShowsTheBoundVariablesEveryTurn) {
  const std::string keys = "7 M+ C 1 2 . 5 Neg + 3 = + 2 / 3 = Sqrt MR * 2 = BS 4 CE 9 =";
  scripted::Reset();
  QueueClicks(keys);
  QueueClosing(0);
  Calculator(0.0);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanRun(w);
  // An ASSERT, because the next lines index the first two fields. The 16-bit window has a third
  // field on top of these.
  ASSERT_GE(w.shown_at_open.size(), 2u);
  EXPECT_EQ(Clipped(w.shown_at_open[0]), "");
  EXPECT_EQ(Clipped(w.shown_at_open[1]), "0.");
  EXPECT_EQ(w.shown_at_open.size(), kEdition16 ? 3u : 2u);

  EngineRun engine;
  const std::vector<int> controls = Controls(keys);
  ASSERT_EQ(w.turns.size(), controls.size() + 1);  // and the closing turn
  for (std::size_t i = 0; i < controls.size(); ++i) {
    engine.PressControl(controls[i]);
    SCOPED_TRACE(testing::Message() << "after press " << i);
    EXPECT_EQ(w.turns[i].event, runtime::kAccepted);
    // These two fields are compared unclipped, so the padding has to agree as well; only the tape
    // lines are clipped.
    EXPECT_EQ(w.turns[i].shown[0], std::string(engine.state.memory_flag.view()));
    EXPECT_EQ(w.turns[i].shown[1], std::string(engine.state.display.view()));
    std::vector<std::string> lines;
    for (const std::string& line : w.turns[i].lines) lines.push_back(Clipped(line));
    EXPECT_EQ(lines, TapeLines(engine.state));
  }
  // Without this the tape comparison could pass with both sides empty. The index is that of the
  // last press; the closing turn comes one later.
  if (kEdition16) {
    EXPECT_FALSE(w.turns[controls.size() - 1].lines.empty());
  }
}

// Both scripts are queued before either call. The first closing event ends the first popup, and
// the rest is left for the second. The first run leaves 7 in memory and 8 as its result, so an
// "MR" showing 7 or a return of 8 would mean state had leaked between calls.
TEST(CalculatorPopup, SecondCallStartsAfresh) {
  scripted::Reset();
  QueueClicks("7 M+ C 5 + 3 = +");
  QueueClosing(0);
  QueueClicks("MR =");
  QueueClosing(1);
  EXPECT_EQ(Calculator(0.0), 8.0);
  EXPECT_EQ(Calculator(0.0), 0.0);
  ASSERT_EQ(scripted::WindowCount(), 2);
  const scripted::WindowRecord& second = scripted::WindowAt(1);
  ExpectCleanRun(second);
  EXPECT_EQ(Clipped(second.shown_at_open.at(1)), "0.");
  // One turn each for "MR", "=" and the closing event.
  ASSERT_EQ(second.turns.size(), 3u);
  for (const scripted::Turn& turn : {second.turns[0], second.turns[1]}) {
    EXPECT_EQ(Clipped(turn.shown[0]), "");
    EXPECT_EQ(Clipped(turn.shown[1]), "0.");
  }
  EXPECT_TRUE(second.turns[0].lines.empty());
  std::vector<std::string> tape;
  for (const std::string& line : second.turns[1].lines) tape.push_back(Clipped(line));
  // "=" on a fresh calculator starts a tape with a rule and the first operand, here 0. The 32-bit
  // window has no tape, so nothing is expected there.
  const std::vector<std::string> expected_tape =
      kEdition16 ? std::vector<std::string>{"----------", "= 0"} : std::vector<std::string>{};
  EXPECT_EQ(tape, expected_tape);
}

// The calculator's keys and the buttons they reach, from the key table of the
// calculator's design.
struct KeyCase {
  // The code includes Shift where the case needs it, so "=" and Shift with "=" are two different
  // keys.
  int key;
  const char* button;
};

std::vector<KeyCase> KeyCases() {
  std::vector<KeyCase> cases;
  const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int d = 0; d < 10; ++d) {
    cases.push_back({KeyCodeOf(runtime::DigitKey(d)), digits[d]});
    cases.push_back({KeyCodeOf(runtime::NumpadKey(d)), digits[d]});
  }
  // The second argument of KeyCodeOf adds Shift: Shift with "=" is "+" and Shift with 8 is "*".
  // Back Space is left out because it has no control to select; the tests that need it add it
  // themselves.
  const KeyCase others[] = {
      {KeyCodeOf(Key::NumpadAdd), "+"},      {KeyCodeOf(Key::Equals, true), "+"},
      {KeyCodeOf(Key::NumpadSubtract), "-"}, {KeyCodeOf(Key::Minus), "-"},
      {KeyCodeOf(Key::NumpadMultiply), "*"}, {KeyCodeOf(runtime::DigitKey(8), true), "*"},
      {KeyCodeOf(Key::NumpadDivide), "/"},   {KeyCodeOf(Key::Slash), "/"},
      {KeyCodeOf(Key::NumpadDecimal), "."},  {KeyCodeOf(Key::Period), "."},
      {KeyCodeOf(Key::Space), "="},          {KeyCodeOf(Key::Equals), "="},
      {KeyCodeOf(Key::Enter), "="}};
  cases.insert(cases.end(), std::begin(others), std::end(others));
  return cases;
}

// Each key selects its button and posts it an accepted event, which acts in
// the next turn exactly as a click.
TEST(CalculatorPopup, KeysReachTheirButtons) {
  for (const KeyCase& k : KeyCases()) {
    SCOPED_TRACE(testing::Message() << "key " << k.key << " [" << k.button << "]");
    const int control = Control(k.button);
    scripted::Reset();
    QueueClicks("6 + 2");
    scripted::QueueKey(k.key);
    QueueClicks("3 =");
    QueueClosing(0);
    const double returned = Calculator(0.0);
    const scripted::WindowRecord& w = scripted::LastWindow();
    ExpectCleanRun(w);
    ASSERT_GE(w.turns.size(), 5u);
    // "6 + 2" takes turns 0 to 2, the key is turn 3 and the event it posts is turn 4. The posted
    // event thus runs before the click on "3", although that click was queued earlier.
    const scripted::Turn& key_turn = w.turns[3];
    EXPECT_EQ(key_turn.event, runtime::kAlertedKey);
    EXPECT_EQ(key_turn.key, k.key);
    EXPECT_EQ(key_turn.shown, w.turns[2].shown) << "the key itself changes nothing";
    const scripted::Turn& posted = w.turns[4];
    EXPECT_TRUE(posted.posted);
    EXPECT_EQ(posted.event, runtime::kAccepted);
    EXPECT_EQ(posted.field, control);
    // Clicks select nothing, so the key's own control must be the only entry.
    EXPECT_EQ(w.selects, std::vector<int>{control});
    EXPECT_EQ(key_turn.focus, control);

    EngineRun clicks;
    // The trailing "3 =" makes the key's effect visible in the result: "+" gives 6 + 2 + 3 = 11,
    // while "5" gives 6 + 253 = 259.
    clicks.Press(std::string("6 + 2 ") + k.button + " 3 =");
    EXPECT_EQ(LastDisplay(w), Shown(clicks.state));
    EXPECT_EQ(returned, clicks.state.accumulator);
  }
}

// Alt and Ctrl held with a key of the table change nothing: the key still
// reaches its button, as its alert still matches.
TEST(CalculatorPopup, KeysHeldWithAltOrCtrlReachTheirButtons) {
  using runtime::kModifierAlt;
  using runtime::kModifierCtrl;
  using runtime::kModifierShift;
  const runtime::KeyStroke strokes[] = {
      {runtime::DigitKey(5), kModifierCtrl},
      {Key::NumpadAdd, kModifierAlt},
      {runtime::NumpadKey(3), kModifierCtrl | kModifierAlt},
      {runtime::DigitKey(8), kModifierShift | kModifierAlt},  // "*"
      {runtime::DigitKey(2), kModifierAlt},
      {Key::Enter, kModifierCtrl},                    // "="
      {Key::Equals, kModifierShift | kModifierCtrl},  // "+"
      {runtime::DigitKey(4), kModifierCtrl},
      {Key::Space, kModifierAlt},  // "="
  };
  scripted::Reset();
  for (const runtime::KeyStroke& stroke : strokes) scripted::QueueKey(stroke);
  QueueClosing(0);
  // 5 + 3 is 8, times 2 is 16, and adding 4 gives 20. One lost or misread modifier would change
  // the total or the list of selected controls.
  EXPECT_EQ(Calculator(0.0), 20.0);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanRun(w);
  EXPECT_EQ(w.selects, Controls("5 + 3 * 2 = + 4 ="));
  EXPECT_EQ(LastDisplay(w), "20.");
}

TEST(CalculatorPopup, KeyTableCoversExactlyTheCalculatorsKeys) {
  const std::vector<KeyCase> cases = KeyCases();
  // Each code is checked both ways, so a key the table has in excess fails just as a missing one
  // does. Codes from 1024 up are not probed.
  for (int key = 0; key < 1024; ++key) {
    std::optional<int> expected;
    for (const KeyCase& k : cases) {
      if (k.key == key) expected = Control(k.button);
    }
    if (key == kBackSpaceKey) expected = kBackSpaceAction;
    const std::optional<Button> button = KeyButton(key);
    ASSERT_EQ(button.has_value(), expected.has_value()) << key;
    if (button) {
      EXPECT_EQ(ControlOf(*button), *expected) << key;
    }
  }
}

TEST(CalculatorPopup, AlertsTheTableKeysWhileOpen) {
  scripted::Reset();
  std::vector<int> missing, extra;
  // Alerts are examined from inside the first turn, while the window is still open. The hook only
  // collects codes, and the comparison with an empty list afterwards prints the offending ones. It
  // captures both vectors by reference, so Calculator must run while they are in scope.
  scripted::SetTurnHook([&](int turn) {
    if (turn != 0) return;
    const scripted::WindowRecord& w = scripted::LastWindow();
    for (const KeyCase& k : KeyCases()) {
      if (!w.IsAlerted(k.key)) missing.push_back(k.key);
    }
    if (!w.IsAlerted(kBackSpaceKey)) missing.push_back(kBackSpaceKey);
    for (int key : {27, 65, 304, 305, 264, 108, 186, 188}) {
      if (w.IsAlerted(key)) extra.push_back(key);
    }
  });
  QueueClosing(0);
  Calculator(0.0);
  EXPECT_EQ(missing, std::vector<int>{});
  EXPECT_EQ(extra, std::vector<int>{});
  ExpectCleanRun(scripted::LastWindow());
}

TEST(CalculatorPopup, BackSpaceEnterAndOtherKeys) {
  scripted::Reset();
  QueueClicks("1 2 3");
  scripted::QueueKey(kBackSpaceKey);      // [12.]
  scripted::QueueKey(Key::A);             // not the calculator's: dropped
  scripted::QueueKey(Key::Digit0, true);  // Shift+0: not the calculator's either
  QueueClicks("+ 1");
  scripted::QueueKey(Key::Enter);  // Enter acts as "="
  QueueClosing(3);
  EXPECT_EQ(Calculator(0.0), 13.0);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanRun(w);
  // Turn 3 is the Back Space key itself: it edits the entry in its own turn, without selecting or
  // posting a button.
  EXPECT_EQ(Clipped(w.turns.at(3).shown.at(1)), "12.");
  // Enter is the only key here that goes through a button. Back Space, the two dropped keys and
  // the closing Esc must leave no trace in either list.
  EXPECT_EQ(w.selects, std::vector<int>{Control("=")});
  EXPECT_EQ(w.posted, (std::vector<std::pair<int, int>>{{runtime::kAccepted, Control("=")}}));
  EXPECT_EQ(LastDisplay(w), "13.");
}

// Input typed ahead of the popup takes effect in the order typed: a key that
// posts its button is not overtaken by the mnemonic, Back Space or click
// typed after it.
TEST(CalculatorPopup, TypedAheadInputKeepsItsOrder) {
  // N and W are the mnemonics in the captions "&Neg" and "Po&w".
  constexpr int kLetterN = KeyCodeOf(Key::A) + ('N' - 'A'),
                kLetterW = KeyCodeOf(runtime::LetterKey('W')), kEqualsKey = KeyCodeOf(Key::Equals);
  struct Typed {
    bool key;
    int value;  // a key code, or a control
  };
  struct Case {
    std::vector<Typed> input;
    const char* display;
  };
  // The first case is 9 to the power 5, 59049. In the last two a wrong order would show: Back
  // Space ahead of the 5 would leave "5.", and the click ahead of the 6 would give "36.".
  const Case cases[] = {
      {{{true, KeyCodeOf(runtime::DigitKey(9))},
        {true, kLetterW},
        {true, KeyCodeOf(runtime::DigitKey(5))},
        {true, kEqualsKey}},
       "59049."},
      {{{true, KeyCodeOf(runtime::DigitKey(4))}, {true, kLetterN}}, "-4."},
      {{{true, KeyCodeOf(runtime::DigitKey(5))}, {true, kBackSpaceKey}}, "0."},
      {{{true, KeyCodeOf(runtime::DigitKey(6))}, {false, Control("3")}}, "63."},
  };
  for (const Case& c : cases) {
    scripted::Reset();
    for (const Typed& t : c.input) {
      if (t.key)
        scripted::QueueKey(t.value);
      else
        scripted::QueueAccept(t.value);
    }
    // The Esc is typed ahead too, so it must also wait for the last posted button; otherwise the
    // window would close before that press took effect.
    QueueClosing(3);
    Calculator(0.0);
    const scripted::WindowRecord& w = scripted::LastWindow();
    ExpectCleanRun(w);
    EXPECT_EQ(LastDisplay(w), c.display);
  }
}

TEST(CalculatorPopup, CopiesAndPastesThroughTheClipboard) {
  scripted::Reset();
  scripted::SetClipboardText("$1,234.50\r\n");
  QueueClicks("Paste + 2.5 Neg = Copy");
  QueueClosing(0);
  // The pasted text reads as 1234.5, its currency sign, comma and line end accepted, and adding
  // -2.5 gives 1232.
  EXPECT_EQ(Calculator(0.0), 1232.0);
  // Copy takes the display at its full width of 17 characters, so "1232." is followed by 12
  // blanks. The single write shows that no other press wrote to the clipboard.
  EXPECT_EQ(scripted::ClipboardText(), "1232." + std::string(12, ' '));
  EXPECT_EQ(scripted::ClipboardWrites(), 1);
  ExpectCleanRun(scripted::LastWindow());
}

TEST(CalculatorPopup, TapeShownInTheSixteenBitWindow) {
  scripted::Reset();
  QueueClicks("5 + 3 = +");
  QueueClosing(0);
  Calculator(0.0);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanRun(w);
  const std::vector<std::string> tape = {"----------", "= 5", "3+", "----------", "= 8"};
  std::vector<std::string> shown;
  // Turn 4 is the final "+", which writes the second rule and "= 8"; the first three lines come
  // from the earlier calculation.
  for (const std::string& line : w.turns.at(4).lines) shown.push_back(Clipped(line));
  EXPECT_EQ(shown, kEdition16 ? tape : std::vector<std::string>{});
}

}  // namespace
}  // namespace daykit::calculator::testkit
