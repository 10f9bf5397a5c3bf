// The calculator driven by an arbitrary sequence of control numbers (any
// number, 255 and numbers no button has included), keys and clipboard texts.
// The same sequence runs twice: through the engine with a clipboard held in a
// string, checked after every press, and through the popup on the scripted
// window backend, whose window must end as the engine did.
//
// Built once per edition: the edition fixes the control numbers.
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator/button_controls.h"
#include "calculator/calculator.h"
#include "calculator/calculator_state.h"
#include "calculator/key_table.h"
#include "calculator/operations.h"
#include "calculator/value_text.h"
#include "fuzz/fuzz_input.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/edition.h"
#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_services.h"

namespace {

namespace calc = daykit::calculator;
namespace scripted = daykit::scripted;
using calc::Button;
using calc::CalculatorState;
using daykit::fuzz::ByteReader;

using daykit::runtime::KeyCodeOf;
constexpr int kEnter = KeyCodeOf(daykit::runtime::Key::Enter);
constexpr int kEsc = KeyCodeOf(daykit::runtime::Key::Esc);

struct Action {
  enum Kind { Accept, Key, Close };
  Kind kind = Accept;
  int value = 0;
  bool sets_clipboard = false;  // the clipboard holds `clipboard` before this action
  std::string clipboard;
};

// The button a key presses through the window's own handling, 0 for none:
// Enter, shifted or not, presses the default button; a letter or digit the
// button whose caption marks it with "&".
int OwnHandlingControl(int key) {
  static const std::optional<daykit::runtime::WindowDescription> window =
      daykit::runtime::FindWindow("DayKit$assort", "CALCULATOR$SCREEN");
  const int code = key % daykit::runtime::kKeyShift;
  if (!window) return 0;
  for (const daykit::runtime::ControlDescription& c : window->controls) {
    if (c.kind != daykit::runtime::ControlKind::Button) continue;
    if (code == kEnter && c.is_default) return c.number;
    const std::size_t mark = c.caption.find('&');
    if (std::isalnum(code) && mark != std::string::npos && mark + 1 < c.caption.size() &&
        std::toupper(static_cast<unsigned char>(c.caption[mark + 1])) == code)
      return c.number;
  }
  return 0;
}

bool Dropped(const Action& a) {
  return a.kind == Action::Key && a.value % daykit::runtime::kKeyShift != kEsc &&
         !calc::KeyButton(a.value) && OwnHandlingControl(a.value) == 0;
}

std::vector<Action> ReadActions(ByteReader& in) {
  std::vector<Action> actions;
  bool pending_clip = false;
  std::string clip;
  while (!in.Done()) {
    const std::uint8_t kind = in.Byte();
    Action a;
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
        a.value = in.Byte();  // 0..255: every button, 255 and numbers none has
        break;
      case 4:
        a.kind = Action::Key;
        // Any key byte, named or not, with Shift or not.
        a.value = KeyCodeOf(static_cast<daykit::runtime::Key>(in.Byte()), (kind & 0x80) != 0);
        break;
      case 5:
        clip = in.Text(40);
        pending_clip = true;
        continue;
      case 6:
        a.value = in.Int16();  // far outside the windows' numbers
        break;
      default:
        a.kind = Action::Close;
        a.value = (kind & 0x80) != 0 ? daykit::runtime::kCloseDown : daykit::runtime::kCloseWindow;
        break;
    }
    if (pending_clip) {
      a.sets_clipboard = true;
      a.clipboard = clip;
      pending_clip = false;
    }
    actions.push_back(std::move(a));
  }
  return actions;
}

bool Printable(std::string_view t) {
  for (char c : t) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "-"? digits "." digits with 1..14 digits, or a word.
bool IsDisplayForm(std::string_view t) {
  if (t == calc::kErrorWord || t == calc::kOverflowWord) return true;
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  int digits = 0, points = 0;
  for (char c : t) {
    if (c == '.')
      ++points;
    else if (IsDigit(c))
      ++digits;
    else
      return false;
  }
  return points == 1 && digits >= 1 && digits <= 14;
}

void CheckState(const CalculatorState& s) {
  const std::string_view d = s.display.view();
  FUZZ_REQUIRE(d.size() == 17 && Printable(d), "display is not 17 printable characters");
  FUZZ_REQUIRE(d[0] != ' ', "display is not left-justified: [" + std::string(d) + "]");
  FUZZ_REQUIRE(IsDisplayForm(daykit::runtime::Clip(d)), "display form: [" + std::string(d) + "]");
  FUZZ_REQUIRE(s.memory_flag.view() == "M" || s.memory_flag.view() == " ", "memory indicator");
  for (const auto& line : s.tape.lines) FUZZ_REQUIRE(Printable(line.view()), "tape line");
  if (!daykit::kEdition16) FUZZ_REQUIRE(s.tape.lines.empty(), "a tape in the 32-bit edition");
}

bool ClosesWindow(const Action& a) {
  if (a.kind == Action::Close) return true;
  const int control =
      a.kind == Action::Key && !calc::KeyButton(a.value) ? OwnHandlingControl(a.value) : a.value;
  if (a.kind == Action::Key && a.value % daykit::runtime::kKeyShift == kEsc) return true;
  return control == calc::ControlOf(Button::Exit);
}

struct EngineRun {
  CalculatorState state;
  std::string clipboard;
};

// The engine as the popup drives it, up to the action that closes the window.
EngineRun RunEngine(const std::vector<Action>& actions) {
  EngineRun run;
  CalculatorState& s = run.state;
  calc::StartCalculator(s);
  CheckState(s);
  const calc::ClipboardPort port{[&run] { return run.clipboard; },
                                 [&run](std::string_view t) { run.clipboard = t; }};
  for (const Action& a : actions) {
    if (a.sets_clipboard) run.clipboard = a.clipboard;
    if (ClosesWindow(a)) break;
    int control = a.value;
    if (a.kind == Action::Key) {
      const std::optional<Button> key = calc::KeyButton(a.value);
      control = key ? calc::ControlOf(*key) : OwnHandlingControl(a.value);
      if (control == 0) continue;
    }
    // A control number no button has does nothing.
    const std::optional<Button> b = calc::ButtonAt(control);
    if (!b) continue;
    const std::string before = run.clipboard;
    calc::Dispatch(s, *b, port);
    CheckState(s);
    if (*b == Button::Clear) {
      FUZZ_REQUIRE(s.display.view() == "0.               ", "&C does not bring back [0.]");
      FUZZ_REQUIRE(s.accumulator == 0.0 && s.error_shown == 0 && s.tape.lines.empty() &&
                       s.pending_op == Button::Equals,
                   "&C does not clear");
    }
    if (*b == Button::Copy) {
      FUZZ_REQUIRE(run.clipboard == s.display.view(), "copy does not give the whole display");
    } else {
      FUZZ_REQUIRE(run.clipboard == before, "the clipboard changed without a copy");
    }
  }
  return run;
}

void RunPopup(const std::vector<Action>& actions, const EngineRun& engine) {
  scripted::Reset();
  for (const Action& a : actions) {
    if (a.kind == Action::Accept) scripted::QueueAccept(a.value);
    if (a.kind == Action::Key) scripted::QueueKey(a.value);
    if (a.kind == Action::Close) scripted::QueueClose(a.value);
  }
  // Before each turn the clipboard gets the text the script sets ahead of the
  // next action that gives an event (the window drops some keys on the way).
  std::size_t applied = 0;
  const std::size_t total = actions.size();
  scripted::SetTurnHook([&](int) {
    std::size_t next = total - static_cast<std::size_t>(scripted::PendingActions());
    while (next < total && Dropped(actions[next])) ++next;
    for (; applied <= next && applied < total; ++applied) {
      if (actions[applied].sets_clipboard) scripted::SetClipboardText(actions[applied].clipboard);
    }
  });
  const double result = calc::Calculator(0.0);
  scripted::SetTurnHook(nullptr);

  FUZZ_REQUIRE(scripted::WindowCount() == 1, "the calculator prepared more than one window");
  const scripted::WindowRecord& w = scripted::LastWindow();
  FUZZ_REQUIRE(w.prepare_error.empty(), "prepare: " + w.prepare_error);
  FUZZ_REQUIRE(w.errors.empty(), "window misuse: " + w.errors.front());
  FUZZ_REQUIRE(
      w.calls == (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}),
      "the window's life is not prepare, open, close, end the loops, free");
  for (const scripted::Turn& t : w.turns) {
    if (!t.ended) continue;
    FUZZ_REQUIRE(t.shown.size() >= 2 && t.shown[0].size() == 1 && t.shown[1].size() == 17,
                 "the window shows a display that is not 17 characters");
  }
  const CalculatorState& s = engine.state;
  FUZZ_REQUIRE(w.shown_at_close.size() >= 2 && w.shown_at_close[1] == s.display.view() &&
                   w.shown_at_close[0] == s.memory_flag.view(),
               "popup and engine differ: [" +
                   (w.shown_at_close.size() >= 2 ? w.shown_at_close[1] : "") + "] against [" +
                   std::string(s.display.view()) + "]");
  FUZZ_REQUIRE(w.lines_at_close.size() == s.tape.lines.size(), "popup and engine tapes differ");
  for (std::size_t i = 0; i < s.tape.lines.size(); ++i) {
    FUZZ_REQUIRE(w.lines_at_close[i] == s.tape.lines[i].view(), "popup and engine tapes differ");
  }
  // The last computed value, as shown: +0.0 for one that shows as zero (a
  // tiny remainder too), 0.0 for a word.
  const double acc = s.accumulator;
  const double expected = calc::ShowsAsNumber(acc) && !calc::ShowsAsZero(acc) ? acc : 0.0;
  FUZZ_REQUIRE(daykit::fuzz::SameReal(result, expected), "Calculator returned another value");
  FUZZ_REQUIRE(scripted::ClipboardText() == engine.clipboard, "popup and engine clipboards differ");
  scripted::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  const std::vector<Action> actions = ReadActions(in);
  const EngineRun engine = RunEngine(actions);
  RunPopup(actions, engine);
  return 0;
}
