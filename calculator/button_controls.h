// The calculator's buttons and their control numbers in each edition's window.
// The 16-bit window has its tape list ahead of the key panel, so every control
// from there on is one higher. The back-space action has no control in either
// window; it goes by its own number, 255. Only the popup's loop and the tests
// of its window use these numbers; the engine acts on Button alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calculator/buttons.h"
#include "runtime/edition.h"

namespace daykit::calculator {

struct ButtonControl {
  Button button;
  std::int16_t control32;
  std::int16_t control16;
};

// In Button order.
inline constexpr std::array<ButtonControl, 29> kButtonControls{{
    {Button::Clear, 5, 6},          {Button::Copy, 6, 7},          {Button::Power, 7, 8},
    {Button::MemoryAdd, 8, 9},      {Button::MemorySub, 9, 10},    {Button::MemoryClear, 10, 11},
    {Button::MemoryRecall, 11, 12}, {Button::ClearEntry, 12, 13},  {Button::Paste, 13, 14},
    {Button::Sqrt, 14, 15},         {Button::Digit7, 15, 16},      {Button::Digit8, 16, 17},
    {Button::Digit9, 17, 18},       {Button::Add, 18, 19},         {Button::Digit4, 19, 20},
    {Button::Digit5, 20, 21},       {Button::Digit6, 21, 22},      {Button::Subtract, 22, 23},
    {Button::Digit1, 23, 24},       {Button::Digit2, 24, 25},      {Button::Digit3, 25, 26},
    {Button::Multiply, 26, 27},     {Button::Digit0, 27, 28},      {Button::Point, 28, 29},
    {Button::Divide, 29, 30},       {Button::Exit, 30, 31},        {Button::Equals, 31, 32},
    {Button::Negate, 32, 33},       {Button::BackSpace, 255, 255},
}};

constexpr bool RowsInButtonOrder() {
  for (std::size_t i = 0; i < kButtonControls.size(); ++i) {
    if (static_cast<std::size_t>(kButtonControls[i].button) != i) return false;
  }
  return true;
}
static_assert(RowsInButtonOrder());

// The control number of a button in the edition being built.
constexpr int ControlOf(Button button) {
  const ButtonControl& row = kButtonControls[static_cast<std::size_t>(button)];
  return kEdition16 ? row.control16 : row.control32;
}

// The button on a control number of the edition being built; nullopt for a
// number no button has.
constexpr std::optional<Button> ButtonAt(int control) {
  for (const ButtonControl& row : kButtonControls) {
    if ((kEdition16 ? row.control16 : row.control32) == control) return row.button;
  }
  return std::nullopt;
}

}  // namespace daykit::calculator
