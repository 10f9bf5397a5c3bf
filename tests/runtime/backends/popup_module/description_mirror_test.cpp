// The description crosses to the popup module as its C mirror: what the
// module makes of the mirror is the description the library had, field for
// field, for every window the library carries and for the optional fields
// set and unset.
#include "runtime/backends/popup_module/description_mirror.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace daykit::runtime {
namespace {

auto Fields(const FontSpec& f) {
  return std::tie(f.face, f.size, f.weight, f.colour);
}

bool Same(const std::optional<FontSpec>& a, const std::optional<FontSpec>& b) {
  return a.has_value() == b.has_value() && (!a || Fields(*a) == Fields(*b));
}

auto Fields(const ControlDescription& c) {
  return std::tie(c.kind, c.number, c.x, c.y, c.width, c.height, c.caption, c.picture,
                  c.picture_width, c.colour, c.align, c.shows_variable, c.close_action,
                  c.is_default, c.group, c.line);
}

auto Fields(const WindowDescription& d) {
  return std::tie(d.module, d.id, d.title, d.icon, d.icon_file, d.width, d.height,
                  d.bound_variables, d.file, d.line);
}

void ExpectSame(const WindowDescription& had, const WindowDescription& got) {
  EXPECT_TRUE(Fields(had) == Fields(got));
  EXPECT_TRUE(Same(had.font, got.font));
  ASSERT_EQ(had.controls.size(), got.controls.size());
  for (std::size_t i = 0; i < had.controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Fields(had.controls[i]) == Fields(got.controls[i]));
    EXPECT_TRUE(Same(had.controls[i].font, got.controls[i].font));
  }
}

WindowDescription RoundTrip(const WindowDescription& d) {
  std::vector<ControlMirror> controls;
  const DescriptionMirror mirror = MirrorOf(d, controls);
  return DescriptionOf(mirror);
}

TEST(DescriptionMirror, CarriedWindowsComeBackWhole) {
  for (const char* id : {"CCALENDAR$SCREEN", "CALCULATOR$SCREEN"}) {
    SCOPED_TRACE(id);
    const std::optional<WindowDescription> d = FindWindow("DayKit$assort", id);
    ASSERT_TRUE(d.has_value());
    ASSERT_FALSE(d->controls.empty());
    ExpectSame(*d, RoundTrip(*d));
  }
}

// Every optional field set, and unset, in one window; texts with a NUL, which
// only a counted text keeps.
TEST(DescriptionMirror, OptionalFieldsAndOddTextsSurvive) {
  WindowDescription d;
  d.module = "M";
  d.id = std::string("I\0D", 3);
  d.title = "";
  d.width = 7;
  d.height = -3;
  d.font = FontSpec{"Face", 9, 700, 0x00112233u};
  d.bound_variables = 2;
  d.line = 42;
  ControlDescription plain;
  ControlDescription full;
  full.kind = ControlKind::List;
  full.number = 5;
  full.x = -1;
  full.width = 300;
  full.caption = "&Exit";
  full.picture = "S15";
  full.picture_width = 15;
  full.colour = 0u;  // set, and black
  full.font = FontSpec{"", 0, 0, std::nullopt};
  full.align = TextAlign::Right;
  full.shows_variable = full.close_action = full.is_default = true;
  full.group = 3;
  full.line = 9;
  d.controls = {plain, full, plain};
  ExpectSame(d, RoundTrip(d));
  d.font.reset();
  ExpectSame(d, RoundTrip(d));
}

}  // namespace
}  // namespace daykit::runtime
