// Drives the calculator engine without a window: the start-up state of a call,
// and button presses with a clipboard held in a string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/operations.h"
#include "runtime/values/text.h"
#include "tests/calculator/button_names.h"

namespace daykit::calculator::testkit {

// The state at the end of a call's start-up: [0.] shown as a result.
inline CalculatorState StartedState() {
  CalculatorState s;
  ClearAll(s);
  s.Memory = 0.0;
  Assign(s.PasteText, "");
  PasteNumber(s);
  return s;
}

struct EngineRun {
  CalculatorState state = StartedState();
  std::string clipboard;

  ClipboardPort Port() {
    return {[this] { return clipboard; }, [this](std::string_view t) { clipboard = t; }};
  }
  void PressControl(int control) {
    state.Action = static_cast<std::int16_t>(control);
    Dispatch(state, Port());
  }
  void Press(std::string_view keys) {
    for (int control : Controls(keys)) PressControl(control);
  }
};

inline std::string Shown(const CalculatorState& s) {
  return std::string(runtime::Clip(s.Display.view()));
}

inline std::vector<std::string> TapeLines(const CalculatorState& s) {
  std::vector<std::string> out;
  for (const auto& line : s.Tape.lines) out.emplace_back(runtime::Clip(line.view()));
  return out;
}

}  // namespace daykit::calculator::testkit
