// Window descriptions: windows and their controls as data, parsed from the
// library's built-in text resource.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daykit::runtime {

enum class ControlKind {
  Button,        // a push button; its number comes back in accepted events
  Text,          // a fixed label
  VariableText,  // a text showing a bound variable
  Box,           // a coloured rectangle
  GroupFrame,    // a captioned frame around the controls listed after it
  List,          // a list of lines showing a bound line list
};

// Where a label or variable text sits across its control's width.
enum class TextAlign { Left, Centre, Right };

// A platform's value for an alignment, from its three in this order.
template <typename Value>
Value ByAlign(TextAlign align, Value left, Value centre, Value right) {
  return align == TextAlign::Right ? right : align == TextAlign::Centre ? centre : left;
}

struct FontSpec {
  std::string face;  // empty: the default face
  int size = 0;      // points; 0: the default size
  int weight = 0;    // 400 regular, 700 bold; 0: the default weight

  // Text colour, 0x00BBGGRR; none: the default.
  std::optional<std::uint32_t> colour;
};

struct ControlDescription {
  ControlKind kind = ControlKind::Text;
  int number = 0;  // 1..n in description order; 0 for labels and group frames
  int x = 0, y = 0;
  int width = -1, height = -1;  // -1: the control's natural size
  std::string caption;          // "&" marks the mnemonic, "&&" a literal "&"
  std::string picture;          // the picture of a variable text ("S15", "s20")
  int picture_width = 0;        // characters the picture shows (15 for "S15"); 0 without one
  std::optional<std::uint32_t> colour;  // 0x00BBGGRR as given
  std::optional<FontSpec> font;         // the control's own font
  TextAlign align = TextAlign::Left;    // labels and variable texts
  bool shows_variable = false;          // bound to the next variable in order
  bool close_action = false;            // pressing it closes the window (key Esc)
  bool is_default = false;              // the window's default button (Enter)
  int group = 0;  // index + 1 of the group frame this control stands in, 0 if none
  int line = 0;   // line of the description file, for messages
};

struct WindowDescription {
  std::string module;  // "DayKit$assort"
  std::string id;      // "CCALENDAR$SCREEN"
  std::string title;
  std::string icon;  // resource name of the icon, "CALEND_ICO"
  // The icon as the description names it, "CALEND.ICO".
  std::string icon_file;
  int width = 0, height = 0;
  std::optional<FontSpec> font;              // the window's font, for every control
  int bound_variables = 0;                   // number of controls that show a variable
  std::vector<ControlDescription> controls;  // in description order

  // Description file and line of the window, for messages.
  std::string file;
  int line = 0;
};

struct ParseResult {
  std::vector<WindowDescription> windows;
  std::string error;  // "file:line: message"; empty on success
};

// The text format is described in resources/README.md.
ParseResult ParseDescriptions(std::string_view text, std::string_view file_name);

// The window of the built-in resource ASSORT_RSC, parsed afresh, or nullopt
// when there is none.
std::optional<WindowDescription> FindWindow(std::string_view module, std::string_view window_id);

}  // namespace daykit::runtime
