// The window-description parser with arbitrary text: it either refuses with a
// "file:line: message" or gives windows whose controls keep the rules the
// popups rely on. It never crashes, and the same text always gives the same
// answer.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "runtime/window_services/window_description.h"

namespace {

namespace rt = daykit::runtime;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "anything:digits: message" on one line.
bool IsMessage(std::string_view e) {
  if (e.find('\n') != std::string_view::npos) return false;
  // Every colon is tried, so colons inside the file name do no harm. In "fuzz.window:3: bad" the
  // colon at 11 is followed by one digit, then by ": " at 13, then by text.
  for (std::size_t colon = e.find(':'); colon != std::string_view::npos;
       colon = e.find(':', colon + 1)) {
    std::size_t i = colon + 1;
    while (i < e.size() && IsDigit(e[i])) ++i;
    // The digit scan leaves i at most e.size(), so substr cannot throw. The last test refuses a
    // message with nothing after the blank.
    if (i > colon + 1 && e.substr(i, 2) == ": " && i + 2 < e.size()) return true;
  }
  return false;
}

// With natural_allowed, -1 is the one negative value let through.
bool InRange(int v, bool natural_allowed) {
  return (v >= 0 && v <= 32767) || (natural_allowed && v == -1);
}

void CheckWindow(const rt::WindowDescription& w) {
  FUZZ_REQUIRE(!w.id.empty(), "a window without an identifier");
  FUZZ_REQUIRE(w.width > 0 && w.height > 0 && InRange(w.width, false) && InRange(w.height, false),
               "window size");
  // next is the number the coming numbered control must carry, index the one-based position of the
  // current control, and shown the tally compared with bound_variables at the end.
  int next = 1, shown = 0, index = 0;
  for (const rt::ControlDescription& c : w.controls) {
    ++index;
    // Text and group frames carry 0 and use up no number: Text, Button, GroupFrame, List must be
    // numbered 0, 1, 0, 2.
    const bool numbered = c.kind != rt::ControlKind::Text && c.kind != rt::ControlKind::GroupFrame;
    FUZZ_REQUIRE(c.number == (numbered ? next : 0), "control numbers not 1..n in order");
    if (numbered) ++next;
    const bool variable =
        c.kind == rt::ControlKind::VariableText || c.kind == rt::ControlKind::List;
    FUZZ_REQUIRE(c.shows_variable == variable, "a control shows a variable it has none of");
    shown += c.shows_variable;
    FUZZ_REQUIRE(InRange(c.x, false) && InRange(c.y, false), "control position");
    // Width and height are -1 together or not at all.
    FUZZ_REQUIRE(
        InRange(c.width, true) && InRange(c.height, true) && (c.width < 0) == (c.height < 0),
        "control size");
    FUZZ_REQUIRE(!(c.close_action || c.is_default) || c.kind == rt::ControlKind::Button,
                 "close or default on a control that is no button");
    // A group is the one-based position of an earlier control, or 0 for none. Being below index
    // keeps the lookup at group - 1 in bounds.
    FUZZ_REQUIRE(c.group >= 0 && c.group < index, "group index");
    if (c.group > 0) {
      FUZZ_REQUIRE(w.controls[c.group - 1].kind == rt::ControlKind::GroupFrame,
                   "a control stands in something that is no group frame");
    }
  }
  FUZZ_REQUIRE(shown == w.bound_variables, "bound count differs from the controls");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rt::ParseResult r = rt::ParseDescriptions(text, "fuzz.window");
  if (!r.error.empty()) {
    FUZZ_REQUIRE(IsMessage(r.error), "refusal is not file:line: message: " + r.error);
    FUZZ_REQUIRE(r.windows.empty(), "windows given with a refusal");
  } else {
    for (const rt::WindowDescription& w : r.windows) CheckWindow(w);
  }
  // The second parse is compared by error text and window count, not by the windows' contents.
  const rt::ParseResult again = rt::ParseDescriptions(text, "fuzz.window");
  FUZZ_REQUIRE(again.error == r.error && again.windows.size() == r.windows.size(),
               "the same text parsed twice differs");
  return 0;
}
