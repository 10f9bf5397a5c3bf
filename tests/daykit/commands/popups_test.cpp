// The popups for scripts without a display: the popup's default on stdout,
// one line on stderr, and status 4 so that a script can tell.
#include <gtest/gtest.h>

#include <string>

#include "tests/daykit/daykit_process.h"
#include "tests/daykit/today.h"

namespace daykit::host_test {
namespace {

// Runs the calendar and the calculator where no display can be opened, and checks that each still
// gives a usable default on stdout. The tests pair both kinds of missing display with the bindings
// from AllBindings, and ExpectNoDisplay checks the status and the message they share. Calendar
// tests read the clock before and after the run, since the expected date may change at midnight.
struct NoDisplay {
  std::string name;
  // Changes made to the environment for the run. The "unset" entry makes none, so it relies on
  // RunDaykit starting the program without DISPLAY.
  EnvChanges env;
  std::string reason;  // in the message
};

// No DISPLAY at all, and one that names a server nobody runs.
const NoDisplay kNoDisplays[] = {
    {"unset", {}, "DISPLAY is not set"},
    {"dead", {{"DISPLAY", ":4093"}}, ":4093"},
};

void ExpectNoDisplay(const Outcome& outcome, const std::string& reason) {
  EXPECT_EQ(outcome.status, 4);
  // Needed before the next check: for empty text, find gives npos and size() - 1 wraps to the same
  // value, so the two would compare equal.
  ASSERT_FALSE(outcome.err.empty());
  // The first newline being the last character means exactly one line, properly ended.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
  EXPECT_NE(outcome.err.find("no display"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find(reason), std::string::npos) << outcome.err;
}

TEST(Popups, CalendarWithoutDisplayPrintsToday) {
  for (const NoDisplay& display : kNoDisplays) {
    for (const Binding& binding : AllBindings()) {
      SCOPED_TRACE(display.name + ", " + binding.name);
      std::vector<std::string> arguments = binding.options;
      arguments.push_back("calendar");
      const auto before = LocalToday();
      const Outcome outcome = RunDaykit(arguments, display.env);
      const auto after = LocalToday();
      ExpectNoDisplay(outcome, display.reason);
      // Either reading is accepted, because the program may have looked at the clock on either
      // side of midnight.
      EXPECT_TRUE(outcome.out == IsoOf(before) + "\n" || outcome.out == IsoOf(after) + "\n")
          << outcome.out;
    }
  }
}

TEST(Popups, CalendarResultFollowsDateOptions) {
  const auto before = LocalToday();
  const Outcome serial = RunDaykit({"--serial", "calendar"});
  const Outcome formatted = RunDaykit({"calendar", "--date-format", "%d/%m/%Y"});
  const auto after = LocalToday();
  const auto serial_of = [](date::sys_days day) {
    // Serials count days from 28 December 1800, which is 0; 5 January 2024 is 81457.
    return std::to_string((day - date::sys_days{date::year{1800} / 12 / 28}).count()) + "\n";
  };
  // With no environment changes the message is about DISPLAY itself, so the variable's name is
  // enough to look for.
  ExpectNoDisplay(serial, "DISPLAY");
  EXPECT_TRUE(serial.out == serial_of(before) || serial.out == serial_of(after)) << serial.out;
  ExpectNoDisplay(formatted, "DISPLAY");
  EXPECT_TRUE(formatted.out == date::format("%d/%m/%Y\n", before) ||
              formatted.out == date::format("%d/%m/%Y\n", after))
      << formatted.out;
}

TEST(Popups, CalculatorWithoutDisplayPrintsZero) {
  for (const NoDisplay& display : kNoDisplays) {
    for (const Binding& binding : AllBindings()) {
      SCOPED_TRACE(display.name + ", " + binding.name);
      std::vector<std::string> arguments = binding.options;
      arguments.push_back("calculator");
      const Outcome outcome = RunDaykit(arguments, display.env);
      ExpectNoDisplay(outcome, display.reason);
      EXPECT_EQ(outcome.out, "0\n");
    }
  }
}

}  // namespace
}  // namespace daykit::host_test
