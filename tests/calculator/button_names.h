// The calculator's buttons as the tests name them, with each window's caption
// and control number, written out here independently of the popup's own table.
// A key sequence is a string of these names separated by blanks; a name made of
// digits and points ("12.50") stands for one press per character.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/edition.h"

namespace daykit::calculator::testkit {

struct ButtonName {
  std::string_view name;
  std::string_view caption32;
  std::string_view caption16;
  int control32;
  int control16;
};

inline constexpr std::array<ButtonName, 28> kButtonNames{{
    {"C", "&C", "&C", 5, 6},
    {"Copy", "Cop&y", "Cop&y", 6, 7},
    {"Pow", "Po&w", "Po&w", 7, 8},
    {"M+", "+ Mem", "M+", 8, 9},
    {"M-", "- Mem", "M-", 9, 10},
    {"MC", "&Flush", "MC", 10, 11},
    {"MR", "&Recall", "MR", 11, 12},
    {"CE", "C&E", "C&E", 12, 13},
    {"Paste", "&Paste", "&Paste", 13, 14},
    {"Sqrt", "S&qrt", "S&qrt", 14, 15},
    {"7", "7", "7", 15, 16},
    {"8", "8", "8", 16, 17},
    {"9", "9", "9", 17, 18},
    {"+", "+", "+", 18, 19},
    {"4", "4", "4", 19, 20},
    {"5", "5", "5", 20, 21},
    {"6", "6", "6", 21, 22},
    {"-", "-", "-", 22, 23},
    {"1", "1", "1", 23, 24},
    {"2", "2", "2", 24, 25},
    {"3", "3", "3", 25, 26},
    {"*", "*", "*", 26, 27},
    {"0", "0", "0", 27, 28},
    {".", ".", ".", 28, 29},
    {"/", "/", "/", 29, 30},
    {"Exit", "E&xit", "E&xit", 30, 31},
    {"=", "=", "=", 31, 32},
    {"Neg", "&Neg", "&Neg", 32, 33},
}};

// The back-space action: no control, the same number in both windows.
inline constexpr int kBackSpaceAction = 255;

inline int ControlFor(const ButtonName& b) {
  return kEdition16 ? b.control16 : b.control32;
}
inline std::string_view CaptionFor(const ButtonName& b) {
  return kEdition16 ? b.caption16 : b.caption32;
}

// The edition's control number of a button name ("BS": the back-space action).
inline int Control(std::string_view name) {
  if (name == "BS") return kBackSpaceAction;
  for (const ButtonName& b : kButtonNames) {
    if (b.name == name) return ControlFor(b);
  }
  throw std::invalid_argument("no button named " + std::string(name));
}

// The control numbers of a key sequence, in order.
inline std::vector<int> Controls(std::string_view keys) {
  std::vector<int> out;
  while (!keys.empty()) {
    const std::size_t start = keys.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    keys.remove_prefix(start);
    const std::string_view name = keys.substr(0, keys.find(' '));
    keys.remove_prefix(name.size());
    const bool number = name.size() > 1 && name.find_first_not_of("0123456789.") == name.npos;
    if (number) {
      for (char c : name) out.push_back(Control(std::string_view(&c, 1)));
    } else {
      out.push_back(Control(name));
    }
  }
  return out;
}

}  // namespace daykit::calculator::testkit
