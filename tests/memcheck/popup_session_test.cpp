// A calendar and a calculator session on the scripted window backend, for
// valgrind's memcheck: every button and key path once, a second call of each
// popup, and the results they must give. The CTest run under valgrind fails
// on any memory error or leak.
#include <gtest/gtest.h>

#include <string>

#include "calculator/calculator.h"
#include "calendar/calendar.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/edition.h"
#include "runtime/values/day_number.h"
#include "testing/test_clock.h"

namespace {

namespace scripted = daykit::scripted;
namespace runtime = daykit::runtime;
using daykit::runtime::DATE;
using runtime::Key;
using runtime::KeyCodeOf;

// Control numbers of the edition's calculator window: the 16-bit window has its
// tape ahead of the key panel.
constexpr int kShift16 = daykit::kEdition16 ? 1 : 0;
int Button(int control32) {
  return control32 == 255 ? 255 : control32 + kShift16;
}

void ExpectCleanWindow(const scripted::WindowRecord& w) {
  EXPECT_EQ(w.calls, (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}));
  EXPECT_EQ(w.errors, std::vector<std::string>{});
}

TEST(PopupSession, CalendarStepsKeysAndPicks) {
  scripted::Reset();
  daykit::testing::SetToday(DATE(1, 5, 2024));
  // 15 March 1999: + Month, - Year, + Year, - Month, Right, Down, Page Down,
  // Shift+Page Up, Home, End, Today, an empty cell, then day 15 of January 2024.
  for (int control : {48, 49, 50, 47}) scripted::QueueAccept(control);
  for (int key : {KeyCodeOf(Key::Right), KeyCodeOf(Key::Down), KeyCodeOf(Key::PageDown),
                  KeyCodeOf(Key::PageUp, true), KeyCodeOf(Key::Home), KeyCodeOf(Key::End)})
    scripted::QueueKey(key);
  scripted::QueueAccept(1);
  scripted::QueueAccept(5);
  scripted::QueueAccept(15 + 1 + 4);  // January 2024 begins on a Monday (offset 1)
  EXPECT_EQ(daykit::calendar::CCalendar(DATE(3, 15, 1999)), DATE(1, 15, 2024));
  ExpectCleanWindow(scripted::LastWindow());

  // A second call, closed at once, returns its start.
  scripted::QueueClose();
  EXPECT_EQ(daykit::calendar::CCalendar(DATE(12, 31, 2099)), DATE(12, 31, 2099));
  ExpectCleanWindow(scripted::LastWindow());
  scripted::Reset();
}

TEST(PopupSession, CalculatorEveryButtonAndKey) {
  scripted::Reset();
  // 5 + 3 = (8), power 2 = (64), square root (8), memory add, recall, clear,
  // subtract; paste [$1,234.50]; copy; 1 / 0 = (Error), C; keypad 7, Shift+8,
  // 2, Back Space, 3, Enter (21); sign; C E; point 5; a number no button has;
  // Back Space.
  scripted::SetClipboardText("$1,234.50");
  for (int c : {20, 18, 25, 31, 7, 24, 31, 14, 8, 11, 10, 9}) scripted::QueueAccept(Button(c));
  for (int c : {13, 6, 23, 29, 27, 31, 5}) scripted::QueueAccept(Button(c));
  for (int key : {KeyCodeOf(runtime::NumpadKey(7)), KeyCodeOf(runtime::DigitKey(8), true),
                  KeyCodeOf(runtime::DigitKey(2)), KeyCodeOf(Key::BackSpace),
                  KeyCodeOf(runtime::DigitKey(3)), KeyCodeOf(Key::Enter)})
    scripted::QueueKey(key);
  for (int c : {32, 12, 28, 20, 200, 255}) scripted::QueueAccept(Button(c));
  scripted::QueueKey(runtime::Key::Esc);
  EXPECT_EQ(daykit::calculator::Calculator(0.0), 21.0);
  EXPECT_EQ(scripted::ClipboardText(), "1234.5           ");  // the pasted number, copied
  ExpectCleanWindow(scripted::LastWindow());

  // A second call starts afresh: 2 * 4 = gives 8.
  for (int c : {24, 26, 19, 31}) scripted::QueueAccept(Button(c));
  scripted::QueueClose();
  EXPECT_EQ(daykit::calculator::Calculator(123.0), 8.0);
  ExpectCleanWindow(scripted::LastWindow());
  scripted::Reset();
}

}  // namespace
