// Drives the calculator engine without a window: the start-up state of a call,
// and button presses with a clipboard held in a string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/button_controls.h"
#include "calculator/calculator_state.h"
#include "calculator/operations.h"
#include "runtime/values/text.h"
#include "tests/calculator/button_names.h"

namespace daykit::calculator::testkit {

// The state at the end of a call's start-up: [0.] shown as a result.
inline CalculatorState StartedState() {
  CalculatorState s;
  StartCalculator(s);
  return s;
}

struct EngineRun {
  CalculatorState state = StartedState();
  std::string clipboard;

  ClipboardPort Port() {
    return {[this] { return clipboard; }, [this](std::string_view t) { clipboard = t; }};
  }
  void PressButton(Button button) { Dispatch(state, button, Port()); }
  // A control number as the popup's loop hands it on; one no button has does
  // nothing.
  void PressControl(int control) {
    if (const std::optional<Button> button = ButtonAt(control)) PressButton(*button);
  }
  void Press(std::string_view keys) {
    for (int control : Controls(keys)) PressControl(control);
  }
};

inline std::string Shown(const CalculatorState& s) {
  return std::string(runtime::Clip(s.display.view()));
}

inline std::vector<std::string> TapeLines(const CalculatorState& s) {
  std::vector<std::string> out;
  for (const auto& line : s.tape.lines) out.emplace_back(runtime::Clip(line.view()));
  return out;
}

}  // namespace daykit::calculator::testkit
