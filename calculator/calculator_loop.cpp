// The calculator popup: start-up, the modal event loop and the one way out.
#include <optional>

#include "calculator/button_controls.h"
#include "calculator/calculator.h"
#include "calculator/calculator_state.h"
#include "calculator/key_table.h"
#include "calculator/operations.h"
#include "calculator/value_text.h"
#include "runtime/edition.h"
#include "runtime/window_services/window_services.h"

namespace daykit::calculator {
namespace {

namespace rt = runtime;

rt::WindowHandle PrepareCalculatorWindow(CalculatorState& s) {
  if constexpr (kEdition16) {
    return rt::PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                             {rt::Bind(s.memory_flag), rt::Bind(s.display), rt::Bind(s.tape)});
  } else {
    return rt::PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                             {rt::Bind(s.memory_flag), rt::Bind(s.display)});
  }
}

// The window's buttons reach the engine under the engine's own names; a
// control no button has does nothing.
void HandleAccepted(rt::WindowHandle window, CalculatorState& s, const ClipboardPort& clipboard) {
  if (const std::optional<Button> button = ButtonAt(rt::EventField(window)))
    Dispatch(s, *button, clipboard);
}

// A key the calculator takes comes as its stroke, {Key, modifiers}, and
// stands for its button. The button takes the focus now, and its press is
// posted: the button's accepted event comes in the next turn, before any
// input still queued, and runs a click's own path (HandleAccepted). The post
// is kept on purpose: the press then has a turn of its own, as a click has,
// after the key's turn, which only moves the focus and leaves the display as
// it was; acting here would fold the two turns into one. Back-space, which has
// no button, acts at once.
void HandleKey(rt::WindowHandle window, CalculatorState& s, const ClipboardPort& clipboard) {
  const std::optional<Button> button = KeyButton(rt::AlertedKey(window));
  if (!button) return;
  if (*button == Button::BackSpace) return Dispatch(s, Button::BackSpace, clipboard);
  rt::Select(window, ControlOf(*button));
  rt::Post(window, rt::kAccepted, ControlOf(*button));
}

// A host field receives the result as the user saw it: +0.0 for a value that
// shows as zero (a rounding remainder such as 1 - .9 - .1), 0.0 for a value
// shown as a word. Digits cut from a shown non-zero value are kept.
double ReturnedValue(double accumulator) {
  if (!ShowsAsNumber(accumulator) || ShowsAsZero(accumulator)) return 0.0;
  return accumulator;
}

double CloseCalculator(rt::WindowHandle window, CalculatorState& s) {
  rt::CloseWindow(window);
  // The alerts died with the window; dropping them touches nothing of the host's.
  rt::Alert(window, 0, 0);
  s.result = ReturnedValue(s.accumulator);
  rt::EndLoops(window);
  rt::FreeWindow(window);
  rt::ClearLines(s.tape);
  return s.result;
}

}  // namespace

double Calculator(double) {
  CalculatorState s;
  const ClipboardPort clipboard{rt::Clipboard, rt::SetClipboard};
  rt::WindowHandle window = PrepareCalculatorWindow(s);
  // The record is filled before the window opens, so that it opens on [0.].
  StartCalculator(s);
  rt::OpenWindow(window);
  for (const KeyAlert& alert : KeyAlerts()) rt::Alert(window, alert.first, alert.last);

  for (bool over = false; !over;) {
    rt::Decision decision = rt::Decision::Continue;
    switch (rt::NextEvent(window)) {
      case rt::kAccepted:
        HandleAccepted(window, s, clipboard);
        break;
      case rt::kAlertedKey:
        HandleKey(window, s, clipboard);
        break;
      case rt::kCloseWindow:
      case rt::kCloseDown:
        decision = rt::Decision::Leave;
        break;
      default:
        break;
    }
    over = rt::EndTurn(window, decision);
  }
  return CloseCalculator(window, s);
}

}  // namespace daykit::calculator
