// The twelve pure entry points with arbitrary arguments: any serial, day
// count, flag byte, real and style text. Each call is checked against the
// properties that always hold and, where a date lies in <chrono>'s years,
// against a reference computed with <chrono>.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dates/decimal_multiple.h"
#include "daykit.h"
#include "fuzz/civil_reference.h"
#include "fuzz/fuzz_input.h"
#include "testing/test_clock.h"

namespace {

using daykit::fuzz::ByteReader;
using daykit::fuzz::Civil;
using daykit::fuzz::InChronoReach;
using daykit::fuzz::SameReal;
using daykit::fuzz::SerialOf;
using daykit::fuzz::Weekday;
namespace chr = std::chrono;

// Indexed by Weekday(), so Sunday must stay first. Column 0 is the three-letter form and column 1
// the nine-character form padded with blanks. CheckNames compares whole strings, so each blank
// counts.
constexpr const char* kDays[7][2] = {
    {"Sun", "Sunday   "}, {"Mon", "Monday   "}, {"Tue", "Tuesday  "}, {"Wed", "Wednesday"},
    {"Thu", "Thursday "}, {"Fri", "Friday   "}, {"Sat", "Saturday "}};
// Indexed by month number less one. CheckNames matches both columns byte for byte against MOY, and
// CheckCadate takes its month from column 0, so a changed entry alters what both accept.
constexpr const char* kMonths[12][2] = {
    {"Jan", "January  "}, {"Feb", "Feburary "}, {"Mar", "March    "}, {"Apr", "April    "},
    {"May", "May      "}, {"Jun", "June     "}, {"Jul", "July     "}, {"Aug", "August   "},
    {"Sep", "September"}, {"Oct", "October  "}, {"Nov", "November "}, {"Dec", "December "}};

// The serial a 32-bit host gets for serial + days.
std::int32_t Wrapped(std::int64_t value) {
  // The sum arrives in 64 bits because adding in 32 could overflow, which is undefined for signed
  // types. The unsigned casts keep the low 32 bits: 2147483648 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Keeps the low 16 bits, as Wrapped does for 32: 40000 becomes -25536.
std::int16_t Short(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

// Zero and negative years work too, since only remainders equal to zero matter: 0 and -4 are leap,
// 1900 is not, 2000 is.
bool IsLeap(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::string Text(const DaykitText& t, std::size_t width) {
  // The terminator is checked first, so that strlen below cannot run past the width. The strlen
  // check then refuses a NUL that comes too early.
  FUZZ_REQUIRE(t.text[width] == '\0', "text result not ended after its width");
  FUZZ_REQUIRE(std::strlen(t.text) == width, "text result of the wrong width");
  return std::string(t.text, width);
}

// Style equals "A" when trailing blanks are ignored.
bool StyleIsA(const char* style) {
  // Null must be ruled out before the first character is read. An empty style fails here as well,
  // since its first character is the terminator. "A  " passes; "a" and "AB" do not.
  if (style == nullptr || style[0] != 'A') return false;
  for (const char* p = style + 1; *p != '\0'; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}

// Reduces a flag byte to 0 or 1. The checks call an entry point with both the raw and the reduced
// byte, so 2 or 255 has to act exactly like 1.
std::uint8_t Truth(std::uint8_t flag) {
  return flag != 0;
}

void CheckConvHours(std::int32_t hhmm) {
  // Division and remainder both truncate toward zero, so the minutes carry the sign of hhmm: -830
  // splits into -8 and -30.
  const std::int64_t hours = hhmm / 100, minutes = hhmm % 100;
  // minutes * 100 / 60 = minutes * 5 / 3, never a half: round by integers.
  const std::int64_t magnitude = ((minutes < 0 ? -minutes : minutes) * 5 + 1) / 3;
  // 830 gives 8 * 100 + (150 + 1) / 3 = 850, and -830 gives -850. Near the limit the result can
  // leave 32 bits: 2147483647 gives 2147483600 + 78, which is why Wrapped is applied before
  // comparing.
  const std::int64_t expected = hours * 100 + (minutes < 0 ? -magnitude : magnitude);
  FUZZ_REQUIRE(ConvHours(hhmm) == Wrapped(expected),
               "ConvHours(" + std::to_string(hhmm) + ") = " + std::to_string(ConvHours(hhmm)));
}

void CheckNames(std::int32_t date, const char* style, std::uint8_t abbreviate) {
  // Either the flag or the style is enough to ask for the short form, which also fixes the
  // expected width.
  const bool abbreviated = abbreviate != 0 || StyleIsA(style);
  const std::size_t width = abbreviated ? 3 : 9;
  const std::string dow = Text(DOW(date, style, abbreviate), width);
  // The weekday needs only a remainder by 7, so this holds for every 32-bit serial, with no test
  // of <chrono>'s reach.
  FUZZ_REQUIRE(dow == kDays[Weekday(date)][abbreviated ? 0 : 1], "DOW " + std::to_string(date));
  FUZZ_REQUIRE(Text(DOW(date, style, Truth(abbreviate)), width) == dow, "DOW flag byte");

  const std::string moy = Text(MOY(date, style, abbreviate), width);
  FUZZ_REQUIRE(Text(MOY(date, style, Truth(abbreviate)), width) == moy, "MOY flag byte");
  // Far from serial 0 there is no reference month, so the least that must hold is that the text is
  // one of the twelve names in the right form.
  bool known = false;
  for (const auto& m : kMonths) known = known || moy == m[abbreviated ? 0 : 1];
  FUZZ_REQUIRE(known, "MOY gives no month name for " + std::to_string(date));
  if (InChronoReach(date)) {
    const unsigned month = static_cast<unsigned>(Civil(date).month());
    FUZZ_REQUIRE(moy == kMonths[month - 1][abbreviated ? 0 : 1], "MOY " + std::to_string(date));
  }
}

void CheckCadate(std::int32_t date, std::uint8_t today, std::int32_t today_serial) {
  const std::string text = Text(CADATE(date, today), 11);
  // With the flag set, the date argument must be ignored and today's serial printed, so the call
  // has to match a plain call for that serial. The layout checks below then need only the plain
  // call.
  FUZZ_REQUIRE(text == Text(CADATE(today != 0 ? today_serial : date, 0), 11), "CADATE today flag");
  if (today != 0) return;
  if (!InChronoReach(date)) {
    FUZZ_REQUIRE(text.find('\0') == std::string::npos, "CADATE holds a NUL");
    return;
  }
  const chr::year_month_day ymd = Civil(date);
  const int year = static_cast<int>(ymd.year());
  // The day has no leading zero, so the length varies: 5-Jan-2024 has 10 characters and gets one
  // blank, while 28-Dec-1800 fills all 11.
  const std::string form = std::to_string(static_cast<unsigned>(ymd.day())) + "-" +
                           kMonths[static_cast<unsigned>(ymd.month()) - 1][0] + "-" +
                           std::to_string(year);
  const std::string expected =
      form.size() > 11 ? std::string(11, '*') : form + std::string(11 - form.size(), ' ');
  if (year >= 1 && year <= 9999) {
    FUZZ_REQUIRE(text == expected, "CADATE(" + std::to_string(date) + ") = [" + text + "]");
  } else {
    // Outside years 1..9999 only the form is fixed: that text, or stars.
    FUZZ_REQUIRE(text == expected || text == std::string(11, '*'),
                 "CADATE(" + std::to_string(date) + ") = [" + text + "]");
  }
}

void CheckYear(std::int32_t date, std::uint8_t today, std::int32_t today_serial) {
  const std::int32_t since = SinceBOY(date, today), left = DaysEoy(date, today);
  // The date the two calls should really have used; every later check works from it.
  const std::int32_t d = today != 0 ? today_serial : date;
  FUZZ_REQUIRE(since == SinceBOY(d, 0) && left == DaysEoy(d, 0), "SinceBOY/DaysEoy today flag");
  FUZZ_REQUIRE(since >= 1 && since <= 366 && left >= 1 && left <= 366,
               "SinceBOY/DaysEoy out of 1..366 for " + std::to_string(d));
  if (!InChronoReach(d)) {
    // Both counts include the day itself, so their sum is the year's length plus one: 1 January of
    // a common year gives 1 + 365 = 366. Out of reach the leap rule cannot be applied, so either
    // length passes.
    FUZZ_REQUIRE(since + left == 366 || since + left == 367, "SinceBOY + DaysEoy");
    return;
  }
  const chr::year_month_day ymd = Civil(d);
  const int year = static_cast<int>(ymd.year());
  FUZZ_REQUIRE(since + left == (IsLeap(year) ? 367 : 366),
               "SinceBOY + DaysEoy is not the year's length + 1 for " + std::to_string(d));
  FUZZ_REQUIRE(since == d - SerialOf(ymd.year() / chr::January / 1) + 1,
               "SinceBOY " + std::to_string(d));
}

void CheckQuarter(std::int32_t date, std::int32_t start, std::uint8_t calendar) {
  const std::uint8_t q = QuarterYear(date, start, calendar);
  FUZZ_REQUIRE(q == QuarterYear(date, start, Truth(calendar)), "QuarterYear flag byte");
  // With the calendar flag the quarter follows from the month alone, so start plays no part in the
  // expected value: March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1 = 2.
  if (calendar != 0) {
    FUZZ_REQUIRE(q >= 1 && q <= 4, "QuarterYear with the calendar flag gives " + std::to_string(q));
    if (InChronoReach(date)) {
      const unsigned month = static_cast<unsigned>(Civil(date).month());
      FUZZ_REQUIRE(q == (month - 1) / 3 + 1, "calendar quarter of " + std::to_string(date));
    }
    return;
  }
  FUZZ_REQUIRE((q >= 1 && q <= 4) || q == 99, "QuarterYear gives " + std::to_string(q));
  if (!InChronoReach(start) || !InChronoReach(date)) return;
  // Bound k: the start's day of the month, 3k months on, counted from the first
  // of that month so that a day the month lacks runs on.
  const chr::year_month_day s = Civil(start);
  // Months are added to a year and month without a day, so no invalid date can arise on the way. A
  // start of 31 January puts bound 1 at 1 April plus 30 days, which is 1 May.
  const chr::year_month first{s.year(), s.month()};
  std::int64_t bounds[5] = {start};
  for (int k = 1; k <= 4; ++k) {
    bounds[k] = SerialOf((first + chr::months{3 * k}) / 1) + static_cast<unsigned>(s.day()) - 1;
  }
  int expected = 99;
  for (int k = 0; k < 4; ++k) {
    // Each quarter includes its lower bound and excludes its upper one, so a date equal to
    // bounds[1] is in quarter 2. Dates before the start, or from bounds[4] on, keep 99.
    if (bounds[k] <= date && date < bounds[k + 1] && expected == 99) expected = k + 1;
  }
  if (date < start) expected = 99;
  FUZZ_REQUIRE(q == expected, "QuarterYear(" + std::to_string(date) + ", " + std::to_string(start) +
                                  ") = " + std::to_string(q));
}

void CheckSpans(std::int32_t date, std::int32_t other, std::uint8_t today,
                std::int32_t today_serial) {
  // DaysBetween puts today in place of the second date when the flag is set. The difference is
  // taken in 64 bits and then cut to 16; equal dates give 1.
  const std::int32_t second = today != 0 ? today_serial : other;
  FUZZ_REQUIRE(
      DaysBetween(date, other, today) == Short(static_cast<std::int64_t>(date) - second + 1),
      "DaysBetween");
  // Both ends are inclusive. Without the today flag, second equals other, so the range is a single
  // day; with it, the range runs from other to today.
  FUZZ_REQUIRE(RDATE(date, other, second) == (other <= date && date <= second), "RDATE");
  FUZZ_REQUIRE(RDATE(date, date, date) == 1, "RDATE(d, d, d)");
}

// One day at a time, as the count is defined: every day that is neither Sunday
// nor Monday adds one to a short.
std::int16_t SlowWorkDays(std::int32_t first, std::int32_t last) {
  std::int16_t count = 0;
  // A 64-bit counter lets the loop end when last is the largest 32-bit value, where a 32-bit one
  // would overflow.
  for (std::int64_t x = first; x <= last; ++x) {
    if (Weekday(x) >= 2) count = Short(count + 1);
  }
  return count;
}

void CheckWorkDays(std::int32_t first, std::int32_t last, std::uint8_t today,
                   std::int32_t today_serial, std::int32_t split) {
  const std::int16_t n = WorkDays(first, last, today);
  if (today != 0) {
    FUZZ_REQUIRE(n == WorkDays(first, today_serial, 0), "WorkDays today flag");
    return;
  }
  if (first > last) {
    FUZZ_REQUIRE(n == 0, "WorkDays of a reversed span");
    return;
  }
  const std::int64_t span = static_cast<std::int64_t>(last) - first;
  // The limit keeps the day-by-day loop short, yet 70,000 days hold about 50,000 counted ones,
  // enough to go past 32767 and check the wrap of the short as well.
  if (span <= 70'000) {
    FUZZ_REQUIRE(n == SlowWorkDays(first, last), "WorkDays(" + std::to_string(first) + ", " +
                                                     std::to_string(last) +
                                                     ") = " + std::to_string(n));
  }
  // Any span splits into two whose counts add up, modulo 65536.
  const std::int64_t m =
      first + static_cast<std::int64_t>(static_cast<std::uint32_t>(split)) % (span + 1);
  // The split point lies in first..last. When it equals last the second part would be empty, and
  // mid + 1 could overflow, so that case is skipped.
  if (m < last) {
    const std::int32_t mid = static_cast<std::int32_t>(m);
    // The parts are added as int and cut back to 16 bits: 20000 + 20000 must match a whole count
    // of -25536.
    FUZZ_REQUIRE(n == Short(WorkDays(first, mid, 0) + WorkDays(mid + 1, last, 0)),
                 "WorkDays does not add up over a split");
  }
}

void CheckBDate(std::int32_t date, std::int16_t days, std::uint8_t next) {
  const std::int32_t r = BDate(date, days, next);
  FUZZ_REQUIRE(r == BDate(date, days, Truth(next)), "BDate flag byte");
  FUZZ_REQUIRE(Weekday(r) != 0 && Weekday(r) != 6, "BDate on a weekend: " + std::to_string(r));
  // With next set the step is one day and days is ignored. The weekday below is taken after
  // wrapping, because 2^32 is not a multiple of 7 and a wrap therefore shifts the weekday.
  const std::int32_t x = Wrapped(static_cast<std::int64_t>(date) + (next != 0 ? 1 : days));
  const int w = Weekday(x);
  // Saturday moves on two days and Sunday one, both to Monday. The largest 32-bit serial is itself
  // a Monday, so this last step cannot overflow.
  FUZZ_REQUIRE(r == Wrapped(static_cast<std::int64_t>(x) + (w == 6   ? 2
                                                            : w == 0 ? 1
                                                                     : 0)),
               "BDate(" + std::to_string(date) + ", " + std::to_string(days) + ")");
}

// Seventeen significant digits identify a double exactly, so a failure message is enough to repeat
// the call.
std::string Real(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

void CheckRoundOff(double value, double unit) {
  const double r = RoundOff(value, unit);
  const std::string call = "RoundOff(" + Real(value) + ", " + Real(unit) + ") = " + Real(r) + ": ";
  // Compared by bits, with NaN equal to NaN, so this can run before the special cases are sorted
  // out.
  FUZZ_REQUIRE(SameReal(r, RoundOff(value, -unit)), call + "RoundOff depends on the unit's sign");
  if (unit == 0.0) {
    // The result must be positive zero whatever the value, NaN and infinities included. Returning
    // here also keeps the division below from having a zero divisor.
    FUZZ_REQUIRE(SameReal(r, 0.0), call + "RoundOff with a zero unit");
    return;
  }
  FUZZ_REQUIRE(SameReal(r, daykit::dates::RoundOffExactly(value, unit)),
               call + "RoundOff differs from its exact decimal definition");
  const double q = value / unit;
  // An infinite unit is not caught here: with a finite value its quotient is 0, and it goes on to
  // the checks below.
  if (!std::isfinite(value) || std::isnan(unit)) {
    FUZZ_REQUIRE(SameReal(r, value), call + "RoundOff changed a value it cannot round");
    return;
  }
  if (r == 0.0) {
    // A small negative value such as -0.2 with unit 1 must give plain 0.0, so zero is handled
    // before the sign comparison, which it would fail.
    FUZZ_REQUIRE(!std::signbit(r), call + "RoundOff gives -0.0");
    FUZZ_REQUIRE(std::fabs(q) <= 0.5 + 1e-15,
                 call + "RoundOff gave 0 for a quotient beyond a half");
    return;
  }
  FUZZ_REQUIRE(std::signbit(r) == std::signbit(value), call + "RoundOff changed the sign");
  const double u = std::fabs(unit);
  if (std::isinf(r)) {
    // Only where the nearest multiple lies beyond the largest double.
    FUZZ_REQUIRE(std::fabs(value) + u / 2 > 1.7e308, call + "RoundOff overflowed");
    return;
  }
  // A subnormal prints with fewer digits than it holds, so its decimal, which
  // is what RoundOff rounds to, can lie well apart from it.
  if (u < 1e-290 || std::fabs(value) < 1e-290) return;
  // Decimal units such as 0.01 have no exact binary form, so half a unit needs some tolerance: one
  // part scales with the unit, the other with the value's own precision.
  const double slack = 1e-9 * u + 2e-15 * std::fabs(value);
  FUZZ_REQUIRE(std::fabs(r - value) <= u / 2 + slack,
               call + "RoundOff moved the value by more than half a unit");
  // The limit is 2^52; from there on neighbouring doubles are at least 1 apart, so a quotient is
  // whole whatever RoundOff did.
  if (!(std::fabs(q) < 4503599627370496.0)) return;  // no fraction is left to check there
  const double k = r / u;
  FUZZ_REQUIRE(std::fabs(k - std::round(k)) <= 1e-6 * std::fmax(1.0, std::fabs(k)),
               call + "RoundOff result is not a multiple of the unit");
}

}  // namespace

// Runs a sequence of calls from one input: each turn reads an operation byte, two dates and a
// flag, then whatever its case needs. Reads past the end give 0, so a cut-off last turn still runs
// with zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  const std::int32_t today = in.Int32();
  // Must come before the checks, which are handed this same serial to predict what a set today
  // flag gives.
  daykit::testing::SetToday(today);
  while (!in.Done()) {
    const std::uint8_t op = in.Byte();
    const std::int32_t a = in.Int32();
    // Half of the second dates lie near the first, where spans are short.
    const std::int32_t b =
        (op & 0x80) != 0 ? Wrapped(static_cast<std::int64_t>(a) + in.Int16()) : in.Int32();
    const std::uint8_t flag = in.Byte();
    // Values 8 and 9 both fall to the default, so RoundOff gets about twice the share of any other
    // case. Bits 0x80 and 0x40 of the same byte also steer the second date and the null style.
    switch (op % 10) {
      case 0:
        CheckConvHours(a);
        break;
      case 1: {
        // Read even when a null style is passed, so the bytes that follow keep their meaning
        // whichever way bit 0x40 is set.
        const std::string style = in.Text(8);
        CheckNames(a, (op & 0x40) != 0 ? nullptr : style.c_str(), flag);
        break;
      }
      case 2:
        CheckCadate(a, flag, today);
        break;
      case 3:
        CheckYear(a, flag, today);
        break;
      case 4:
        // The dates go in swapped, with a as the start. A b derived from a 16-bit offset then
        // lands within about 90 years of it, where quarters 1 to 4 can occur.
        CheckQuarter(b, a, flag);
        break;
      case 5:
        CheckSpans(a, b, flag, today);
        break;
      case 6:
        CheckWorkDays(a, b, flag, today, in.Int32());
        break;
      case 7:
        CheckBDate(a, static_cast<std::int16_t>(b), flag);
        break;
      default: {
        const double value = in.Real();
        const double unit = in.Real();
        CheckRoundOff(value, unit);
        break;
      }
    }
  }
  // The clock outlives the call, so it is put back to the default rather than left at this input's
  // date.
  daykit::testing::SetToday(daykit::testing::kDefaultToday);
  return 0;
}
