// The native popups of a DLL, worked with the system's own mouse and
// keyboard input: a click on a day cell at the place its description gives,
// the calendar's keyboard, the calculator's keys (main keyboard, Shift, the
// keypad, Enter on the default button, a mnemonic), and Copy and Paste
// through the system clipboard.
//
// Argument: the DLL of the edition this test is built for. Needs a desktop
// (under Wine: an X display).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "daykit.h"
#include "tests/win32/popup_window.h"

namespace {

using namespace std::chrono;
using daykit::test::ClickAt;
using daykit::test::PressAlt;
using daykit::test::PressKey;

std::string g_dll;

DateSerial Serial(year_month_day date) {
  return static_cast<DateSerial>((sys_days{date} - sys_days{1800y / December / 28}).count());
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ReadClipboard() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void WriteClipboard(const std::string& text) {
  HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
  GlobalUnlock(data);
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
  DestroyWindow(owner);
}

class Popups : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(g_dll.c_str());
    ASSERT_NE(module_, nullptr) << g_dll;
#if defined(DAYKIT_EDITION_16)
    const int edition = DAYKIT_EDITION16;
#else
    const int edition = DAYKIT_EDITION32;
#endif
    ASSERT_EQ(daykit_bind_all_as(module_, edition, 1, &entries_), 0) << g_dll;
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Runs `popup` on this thread while another drives its dialog with `script`.
  // A popup still open once the script is done is closed after a while, so a
  // failure shows as a wrong result rather than a hang.
  template <typename Result>
  Result Drive(const wchar_t* title, const std::function<Result()>& popup,
               const std::function<void(HWND)>& script) {
    std::atomic<bool> returned{false};
    bool driven = false;
    std::thread driver([&] {
      HWND dialog = daykit::test::WaitForPopup(title, returned);
      if (dialog == nullptr) return;
      if (daykit::test::BringToFront(dialog)) {
        script(dialog);
        driven = true;
      }
      for (int waited = 0; waited < 10000 && !returned; waited += 20) Sleep(20);
      if (!returned) PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    const Result result = popup();
    returned = true;
    driver.join();
    EXPECT_TRUE(driven) << "the popup did not come to the front";
    return result;
  }

  HMODULE module_ = nullptr;
  DaykitEntryPoints entries_{};
};

TEST_F(Popups, ClickOnADayCellPicksThatDay) {
  const auto ccalendar = entries_.ccalendar;
  const year_month_day start = 2024y / March / 15;
  // Cell 5 + 7r + c, at (51 + 17c, 27 + 16r), 16 x 14; the month's first day
  // stands in the column of its weekday.
  for (unsigned d : {20u, 31u}) {
    const unsigned first = weekday{sys_days{2024y / March / 1}}.c_encoding();
    const int index = static_cast<int>(first + d - 1);
    const int x = 51 + 17 * (index % 7) + 8, y = 27 + 16 * (index / 7) + 7;
    const DateSerial picked = Drive<DateSerial>(
        L"Calendar", [&] { return ccalendar(Serial(start)); },
        [&](HWND dialog) { ClickAt(dialog, x, y); });
    EXPECT_EQ(picked, Serial(2024y / March / day{d})) << "day " << d;
  }
}

TEST_F(Popups, CalendarKeyboardMovesAndPicks) {
  const auto ccalendar = entries_.ccalendar;
  const DateSerial picked = Drive<DateSerial>(
      L"Calendar", [&] { return ccalendar(Serial(2024y / March / 15)); },
      [](HWND dialog) {
        PressKey(VK_RIGHT);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(picked, Serial(2024y / March / 23));
}

TEST_F(Popups, CalendarMonthButtonThenEscKeepsTheSteppedDate) {
  const auto ccalendar = entries_.ccalendar;
  const DateSerial kept = Drive<DateSerial>(
      L"Calendar", [&] { return ccalendar(Serial(2024y / March / 15)); },
      [](HWND dialog) {
        ClickAt(dialog, 12 + 16, 59 + 7);  // "+ Month"
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(kept, Serial(2024y / April / 15));
}

TEST_F(Popups, CalculatorKeysAndCopy) {
  const auto calculator = entries_.calculator;
  WriteClipboard("untouched");
  const double result = Drive<double>(
      L"Calculator", [&] { return calculator(-7.0); },
      [](HWND dialog) {
        for (WORD key : {WORD{'1'}, WORD{'2'}, WORD{'5'}}) PressKey(key);
        PressKey('8', true);  // "*"
        PressKey('8');
        PressKey(VK_SPACE);  // "="
        PressKey(VK_ADD);
        PressKey(VK_NUMPAD4);
        PressKey(VK_NUMPAD0);
        PressKey(VK_RETURN);  // the default button, "="
        PressAlt('Y');        // Cop&y
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(result, 1040.0);
  const std::string copied = ReadClipboard();
  EXPECT_EQ(copied.size(), 17u) << "[" << copied << "]";
  EXPECT_EQ(Trimmed(copied), "1040.");
}

TEST_F(Popups, CalculatorPastesFromTheClipboard) {
  const auto calculator = entries_.calculator;
  WriteClipboard(" 12.5 ");
  // "&Paste" at (33, 125), 24 x 14, in both editions' windows.
  const double result = Drive<double>(
      L"Calculator", [&] { return calculator(0.0); },
      [](HWND dialog) {
        ClickAt(dialog, 33 + 12, 125 + 7);
        PressKey(VK_MULTIPLY);
        PressKey('2');
        PressKey(VK_OEM_PLUS);  // "=" unshifted
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(result, 25.0);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EDITION_DLL\n", argv[0]);
    return 2;
  }
  g_dll = argv[1];
  return RUN_ALL_TESTS();
}
