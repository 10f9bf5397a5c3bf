// The native popups of a DLL, worked with the system's own mouse and
// keyboard input: a click on a day cell at the place its description gives,
// the calendar's keyboard, the calculator's keys (main keyboard, Shift, the
// keypad, Enter on the default button, a mnemonic), and Copy and Paste
// through the system clipboard; and what the dialogs look like: the stacking
// of their controls, the default-button border, the calculator's display.
//
// Argument: the DLL of the edition this test is built for. Needs a desktop
// (under Wine: an X display).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "daykit.h"
#include "tests/windows_dlls/popup_window.h"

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

// The dialog's controls from the top of its stacking order down.
std::vector<HWND> StackedControls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
    controls.push_back(h);
  return controls;
}

bool IsClass(HWND control, const wchar_t* name) {
  wchar_t class_name[32] = {};
  GetClassNameW(control, class_name, 32);
  return lstrcmpiW(class_name, name) == 0;
}

LONG_PTR Style(HWND control) {
  return GetWindowLongPtrW(control, GWL_STYLE);
}

bool IsBox(HWND control) {
  return IsClass(control, L"Static") &&
         (GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_STATICEDGE) != 0;
}

bool IsPushButton(HWND control) {
  const LONG_PTR type = Style(control) & BS_TYPEMASK;
  return IsClass(control, L"Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The control that has the keyboard focus on the dialog's thread.
HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

// Relative luminance of a COLORREF.
double Luminance(COLORREF c) {
  auto lin = [](unsigned v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a control's text is drawn: the first and last columns holding a pixel
// that stands out from its commonest colour, and the best contrast found.
struct TextExtent {
  int left = -1, right = -1, width = 0;
  double contrast = 1;
  COLORREF background = 0;
};

TextExtent ExtentOf(HWND control) {
  TextExtent e;
  RECT r{};
  GetClientRect(control, &r);
  e.width = r.right;
  HDC dc = GetDC(control);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(control, dc);
  COLORREF background = 0;
  long votes = 0;
  for (COLORREF p : pixels) {
    if (votes == 0) background = p;
    votes += p == background ? 1 : -1;
  }
  e.background = background;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const double contrast = Contrast(pixels[i], background);
    e.contrast = std::max(e.contrast, contrast);
    if (contrast < 1.5) continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(r.right));
    if (e.left < 0 || x < e.left) e.left = x;
    e.right = std::max(e.right, x);
  }
  return e;
}

// The calculator's display: its one right-aligned text.
HWND DisplayOf(HWND dialog) {
  HWND display = nullptr;
  for (HWND control : StackedControls(dialog))
    if (IsClass(control, L"Static") && (Style(control) & SS_TYPEMASK) == SS_RIGHT)
      display = control;
  return display;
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

// Shift changes only Page Down (a year); with the other keys it is ignored.
TEST_F(Popups, CalendarShiftChangesOnlyThePageKeys) {
  const auto ccalendar = entries_.ccalendar;
  const DateSerial picked = Drive<DateSerial>(
      L"Calendar", [&] { return ccalendar(Serial(1999y / March / 15)); },
      [](HWND dialog) {
        for (WORD key : {VK_RIGHT, VK_DOWN, VK_HOME, VK_END, VK_LEFT, VK_NEXT, VK_RETURN})
          PressKey(key, true);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(picked, Serial(2000y / March / 30));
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

// No box lies above a control that overlaps it, so frames and their captions
// stay visible over the key panel; both calculators have a frame on a box.
TEST_F(Popups, BoxesLieUnderTheControlsOnThem) {
  const auto calculator = entries_.calculator;
  std::vector<std::string> faults;
  int framed = 0;
  Drive<double>(
      L"Calculator", [&] { return calculator(0.0); },
      [&](HWND dialog) {
        const std::vector<HWND> stacked = StackedControls(dialog);
        for (std::size_t above = 0; above < stacked.size(); ++above) {
          RECT a{}, b{}, common{};
          GetWindowRect(stacked[above], &a);
          for (std::size_t below = above + 1; below < stacked.size(); ++below) {
            GetWindowRect(stacked[below], &b);
            if (!IntersectRect(&common, &a, &b)) continue;
            if (IsBox(stacked[below]) && (Style(stacked[above]) & BS_TYPEMASK) == BS_GROUPBOX &&
                IsClass(stacked[above], L"Button"))
              ++framed;
            if (IsBox(stacked[above]) && !IsBox(stacked[below]))
              faults.push_back("box " + std::to_string(above) + " above control " +
                               std::to_string(below));
          }
        }
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(framed, 1) << "the Mem frame over the key panel";
}

// The thick default-button border is on the focused button and on no other,
// after the keyboard moved the focus to a day and after Today and a stepping
// button took it, by mouse and by Alt key.
TEST_F(Popups, DefaultBorderFollowsTheFocus) {
  const auto ccalendar = entries_.ccalendar;
  std::vector<std::string> faults;
  auto check = [&](HWND dialog, const char* after) {
    daykit::test::Settle(dialog);
    const HWND focus = FocusOf(dialog);
    if (focus == nullptr || !IsPushButton(focus)) faults.push_back(std::string(after) + ": focus");
    for (HWND control : StackedControls(dialog)) {
      if (!IsPushButton(control)) continue;
      const bool bordered = (Style(control) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      if (bordered != (control == focus))
        faults.push_back(std::string(after) + ": control " + std::to_string(GetDlgCtrlID(control)) +
                         (bordered ? " bordered without the focus" : " focused without border"));
    }
  };
  Drive<DateSerial>(
      L"Calendar", [&] { return ccalendar(Serial(2024y / March / 15)); },
      [&](HWND dialog) {
        PressKey(VK_RIGHT);
        check(dialog, "Right");
        ClickAt(dialog, 12 + 16, 28 + 7);  // "&Today"
        check(dialog, "a click on Today");
        PressKey(VK_LEFT);
        check(dialog, "Left");
        ClickAt(dialog, 12 + 16, 59 + 7);  // "+ Month"
        check(dialog, "a click on + Month");
        PressKey(VK_DOWN);
        PressAlt('T');
        check(dialog, "Alt+T");
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// The display's number ends at its right edge and reads on the panel in
// whatever colour the system gives the desktop (the Wine prefix of the tests
// sets it black).
TEST_F(Popups, DisplayNumberSitsRightAndReadsOnThePanel) {
  const auto calculator = entries_.calculator;
  TextExtent opening, typed;
  Drive<double>(
      L"Calculator", [&] { return calculator(0.0); },
      [&](HWND dialog) {
        const HWND display = DisplayOf(dialog);
        if (display == nullptr) return;
        opening = ExtentOf(display);
        for (WORD key : {WORD{'1'}, WORD{'2'}, WORD{'5'}}) PressKey(key);
        daykit::test::Settle(dialog);
        typed = ExtentOf(display);
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  std::printf(
      "desktop colour %06lx; display %d px: '0.' at %d..%d (contrast %.2f), "
      "'125.' at %d..%d (contrast %.2f)\n",
      static_cast<unsigned long>(GetSysColor(COLOR_BACKGROUND)), opening.width, opening.left,
      opening.right, opening.contrast, typed.left, typed.right, typed.contrast);
  ASSERT_GT(opening.width, 0) << "no right-aligned display";
  EXPECT_GT(opening.left, opening.width / 2);
  EXPECT_GE(opening.right, opening.width - 6);
  EXPECT_EQ(typed.right, opening.right);
  EXPECT_LT(typed.left, opening.left - 5);
  EXPECT_GE(opening.contrast, 4.5);
  EXPECT_GE(typed.contrast, 4.5);
}

// A change of the desktop colour while the calculator is open repaints its
// display panel in the new colour, the number still reading on it; the old
// colour comes back as it was.
TEST_F(Popups, DisplayPanelFollowsADesktopColourChange) {
  const auto calculator = entries_.calculator;
  const COLORREF before = GetSysColor(COLOR_BACKGROUND);
  const COLORREF changed = before == RGB(0, 0, 128) ? RGB(128, 0, 0) : RGB(0, 0, 128);
  TextExtent opening, recoloured, restored;
  auto set_desktop = [](COLORREF colour) {
    const INT element = COLOR_BACKGROUND;
    SetSysColors(1, &element, &colour);
  };
  Drive<double>(
      L"Calculator", [&] { return calculator(0.0); },
      [&](HWND dialog) {
        const HWND display = DisplayOf(dialog);
        if (display == nullptr) return;
        opening = ExtentOf(display);
        set_desktop(changed);
        daykit::test::Settle(dialog);
        recoloured = ExtentOf(display);
        set_desktop(before);
        daykit::test::Settle(dialog);
        restored = ExtentOf(display);
        PressKey(VK_ESCAPE);
        daykit::test::Settle(dialog);
      });
  set_desktop(before);
  ASSERT_GT(opening.width, 0) << "no right-aligned display";
  EXPECT_EQ(opening.background, before);
  EXPECT_EQ(recoloured.background, changed);
  EXPECT_GE(recoloured.contrast, 4.5);
  EXPECT_EQ(restored.background, before);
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
