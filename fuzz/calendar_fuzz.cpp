// The calendar driven by arbitrary events on the scripted window backend: any
// start date, any today, accepted controls of any number, keys alerted or not,
// closing and unknown event codes. The call always returns, with its window
// prepared, opened, closed, its loops ended and freed, and nothing asked of the
// window that it does not have. Where the years allow, the window ends showing
// the month of the returned date, drawn as <chrono> draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "fuzz/civil_reference.h"
#include "fuzz/fuzz_input.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/values/day_number.h"
#include "testing/test_clock.h"

namespace {

namespace scripted = daykit::scripted;
namespace chr = std::chrono;
using daykit::fuzz::ByteReader;

constexpr const char* kNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// The keys the calendar takes, and a few it does not.
using daykit::runtime::Key;
using daykit::runtime::KeyCodeOf;
constexpr int kKeys[] = {
    KeyCodeOf(Key::Enter),          KeyCodeOf(Key::Esc),      KeyCodeOf(Key::Space),
    KeyCodeOf(Key::PageUp),         KeyCodeOf(Key::PageDown), KeyCodeOf(Key::End),
    KeyCodeOf(Key::Home),           KeyCodeOf(Key::Left),     KeyCodeOf(Key::Up),
    KeyCodeOf(Key::Right),          KeyCodeOf(Key::Down),     KeyCodeOf(Key::PageUp, true),
    KeyCodeOf(Key::PageDown, true), KeyCodeOf(Key::Tab),      KeyCodeOf(Key::BackSpace),
    KeyCodeOf(Key::Enter, true)};

struct Cell {
  std::string text;
  int style = 0;
};

// A serial of years 1801..2099, or any serial at all.
std::int32_t ReadDate(ByteReader& in) {
  const std::uint8_t kind = in.Byte();
  const std::int32_t raw = in.Int32();
  if (kind < 64) return raw;
  const std::uint32_t span = 109211 - 4 + 1;  // 1 January 1801 .. 31 December 2099
  return static_cast<std::int32_t>(4 + static_cast<std::uint32_t>(raw) % span);
}

void QueueEvents(ByteReader& in) {
  while (!in.Done()) {
    const std::uint8_t kind = in.Byte();
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        scripted::QueueAccept(in.Byte() % 64);  // every control, and some past 51
        break;
      case 3:
        scripted::QueueAccept(in.Int32());
        break;
      case 4:
        scripted::QueueKey(kKeys[in.Byte() % std::size(kKeys)]);
        break;
      case 5:
        // Any key byte, named or not, with Shift or not.
        scripted::QueueKey(static_cast<Key>(in.Byte()), (kind & 0x80) != 0);
        break;
      case 6:
        scripted::QueueClose((kind & 0x80) != 0 ? 514 : 513);
        break;
      default:
        scripted::QueueClose(in.Int16());  // any event code, closing or not
        break;
    }
  }
}

void CheckWrites(const std::vector<scripted::PropertyWrite>& writes, std::vector<Cell>& grid) {
  for (const scripted::PropertyWrite& p : writes) {
    FUZZ_REQUIRE(p.control >= 5 && p.control <= 46,
                 "a property of control " + std::to_string(p.control) + " written");
    Cell& c = grid[p.control - 5];
    if (p.property == daykit::runtime::kPropertyText) {
      c.text = p.text;
    } else {
      FUZZ_REQUIRE(p.style == 400 || p.style == 0x3000, "font style " + std::to_string(p.style));
      c.style = p.style;
    }
  }
}

std::string DayText(unsigned day) {
  std::string text = day < 10 ? " " : "";
  text += std::to_string(day);
  text += ' ';
  return text;
}

// The window at its close shows the month of the returned date: its title and
// its grid, today's cell marked.
void CheckShownMonth(const scripted::WindowRecord& w, const std::vector<Cell>& grid,
                     std::int32_t result, std::int32_t today) {
  if (!daykit::fuzz::InChronoReach(result)) return;
  const chr::year_month_day ymd = daykit::fuzz::Civil(result);
  const int year = static_cast<int>(ymd.year());
  if (year < -32768 || year > 32767) return;  // the calendar holds its year in 16 bits
  const unsigned month = static_cast<unsigned>(ymd.month());
  std::string title = std::string(kNames[month - 1]) + " " + std::to_string(year);
  title.resize(25, ' ');
  FUZZ_REQUIRE(!w.shown_at_close.empty() && w.shown_at_close[0] == title,
               "closed on [" + (w.shown_at_close.empty() ? "" : w.shown_at_close[0]) +
                   "] returning " + std::to_string(result));
  const chr::year_month ym{ymd.year(), ymd.month()};
  const unsigned first = chr::weekday{chr::sys_days{ym / 1}}.c_encoding();
  const unsigned last = static_cast<unsigned>((ym / chr::last).day());
  for (unsigned i = 0; i < 42; ++i) {
    const bool has_day = i >= first && i - first < last;
    const unsigned day = i - first + 1;
    const std::string text = has_day ? DayText(day) : "";
    const bool is_today = has_day && daykit::fuzz::SerialOf(ym / day) == today;
    FUZZ_REQUIRE(grid[i].text == text && grid[i].style == (is_today ? 0x3000 : 400),
                 "cell " + std::to_string(i + 5) + " shows [" + grid[i].text + "]");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  const std::int32_t start = ReadDate(in);
  const std::int32_t today = ReadDate(in);
  scripted::Reset();
  daykit::testing::SetToday(today);
  QueueEvents(in);

  const std::int32_t result = daykit::calendar::CCalendar(start);

  FUZZ_REQUIRE(scripted::WindowCount() == 1, "the calendar prepared more than one window");
  const scripted::WindowRecord& w = scripted::LastWindow();
  FUZZ_REQUIRE(w.prepare_error.empty(), "prepare: " + w.prepare_error);
  FUZZ_REQUIRE(w.errors.empty(), "window misuse: " + w.errors.front());
  FUZZ_REQUIRE(
      w.calls == (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}),
      "the window's life is not prepare, open, close, end the loops, free");
  std::vector<Cell> grid(42);
  CheckWrites(w.opening_writes, grid);
  for (const scripted::Turn& t : w.turns) {
    CheckWrites(t.writes, grid);
    if (t.ended) FUZZ_REQUIRE(t.shown.size() == 1 && t.shown[0].size() == 25, "title width");
  }
  for (const Cell& c : grid) {
    FUZZ_REQUIRE(c.text.empty() || (c.text.size() == 3 && c.text[2] == ' '),
                 "cell text [" + c.text + "]");
  }
  CheckShownMonth(w, grid, result, today);

  scripted::Reset();
  daykit::testing::SetToday(daykit::testing::kDefaultToday);
  return 0;
}
