// The calculator popup: start-up, the modal event loop and the one way out.
#include <optional>

#include "calculator/buttons.h"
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
                             {rt::Bind(s.MemoryFlag), rt::Bind(s.Display), rt::Bind(s.Tape)});
  } else {
    return rt::PrepareWindow("DayKit$assort", "CALCULATOR$SCREEN",
                             {rt::Bind(s.MemoryFlag), rt::Bind(s.Display)});
  }
}

// FIELD as an action number; a number no control can have acts as none.
std::int16_t ControlNumber(int field) {
  return field > 0 && field <= 255 ? static_cast<std::int16_t>(field) : 0;
}

// A key the calculator takes reaches its button as a click would, in the next
// turn; back-space, which has no button, acts at once.
void HandleKey(rt::WindowHandle window, CalculatorState& s, const ClipboardPort& clipboard) {
  const std::optional<Button> button = KeyButton(rt::KeyCode(window));
  if (!button) return;
  if (*button == Button::BackSpace) {
    s.Action = static_cast<std::int16_t>(ControlOf(Button::BackSpace));
    Dispatch(s, clipboard);
    return;
  }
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
  s.Result = ReturnedValue(s.Accumulator);
  rt::EndLoops(window);
  rt::FreeWindow(window);
  rt::ClearLines(s.Tape);
  return s.Result;
}

}  // namespace

double Calculator(double) {
  CalculatorState s;
  const ClipboardPort clipboard{rt::Clipboard, rt::SetClipboard};
  rt::WindowHandle window = PrepareCalculatorWindow(s);
  // The record is filled before the window opens, so that it opens on [0.].
  ClearAll(s);
  s.Memory = 0.0;
  Assign(s.PasteText, "");
  PasteNumber(s);
  rt::OpenWindow(window);
  for (const KeyAlert& alert : KeyAlerts()) rt::Alert(window, alert.first, alert.last);

  for (bool over = false; !over;) {
    rt::Decision decision = rt::Decision::Continue;
    switch (rt::NextEvent(window)) {
      case rt::kAccepted:
        s.Action = ControlNumber(rt::EventField(window));
        Dispatch(s, clipboard);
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
