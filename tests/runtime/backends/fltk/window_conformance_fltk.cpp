// The conformance table on the FLTK backend under Xvfb: the input of each
// case is typed and clicked with xdotool while the loop is not yet reading,
// so the toolkit finds it all queued at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/window_services/window_description.h"
#include "tests/support/window_conformance.h"

namespace daykit::conformance {
namespace {

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  return text;
}

int Field(const std::string& text, const std::string& label) {
  std::size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

int Pixels(int units, int per_unit, int divisor) {
  return (units * per_unit + divisor / 2) / divisor;
}

const char* KeyName(int key_code) {
  switch (key_code) {
    case kEnter:
      return "Return";
    case kEsc:
      return "Escape";
    case kSpace:
      return "space";
    case kHome:
      return "Home";
    case kLeft:
      return "Left";
    case kUp:
      return "Up";
    case kRight:
      return "Right";
    case kNine:
      return "9";
    case kLetterT:
      return "t";
    case kLetterX:
      return "x";
    default:
      return nullptr;
  }
}

// A click in the middle of a control, placed by the rule of dialog units from
// the window's size in pixels.
void ClickControl(const runtime::WindowDescription& d, const std::string& window, int number) {
  const std::string info = Output("xwininfo -id " + window);
  const int cw = Pixels(4, Field(info, "Width: "), d.width);
  const int ch = Pixels(8, Field(info, "Height: "), d.height);
  for (const runtime::ControlDescription& c : d.controls) {
    if (c.number != number) continue;
    int x = Pixels(c.x, cw, 4) + Pixels(c.width, cw, 4) / 2;
    int y = Pixels(c.y, ch, 8) + Pixels(c.height, ch, 8) / 2;
    std::string command = "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                          std::to_string(y) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
}

void TypeAhead(const Case& c, const std::vector<Input>& input) {
  std::optional<runtime::WindowDescription> d =
      runtime::FindWindow("DayKit$assort", c.calculator ? "CALCULATOR$SCREEN" : "CCALENDAR$SCREEN");
  ASSERT_TRUE(d.has_value());
  // Waits (bounded) for the window: on a loaded server it may be mapped only
  // after the popup's own wait for it has given up.
  std::string window = Output("timeout 30 xdotool search --sync --onlyvisible --name '^" +
                              d->title + "$' | head -n1");
  while (!window.empty() && window.back() == '\n') window.pop_back();
  ASSERT_FALSE(window.empty()) << c.name;
  for (const Input& i : input) {
    if (i.kind == Input::Click) {
      ClickControl(*d, window, i.value);
      continue;
    }
    const char* key = KeyName(i.value);
    ASSERT_NE(key, nullptr) << i.value;
    ASSERT_EQ(std::system(("xdotool key " + std::string(key)).c_str()), 0);
  }
  std::system("xdotool sleep 0.2");
}

TEST(WindowConformance, FltkBackendFollowsTheTable) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr);
  EXPECT_EQ(TableFailures(TypeAhead, 3), std::vector<std::string>{});
  EXPECT_EQ(RuleFailures(), std::vector<std::string>{});
}

}  // namespace
}  // namespace daykit::conformance
