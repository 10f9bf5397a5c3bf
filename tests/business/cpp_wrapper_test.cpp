// daykit_business.hpp: the RAII calendar over sys_days, its errors as
// exceptions and the nat roll as no day; its span forms against its
// single-day ones, across the blocks they are answered in.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "daykit_business.hpp"

namespace {

using namespace std::chrono;

// The status and the element index of the BusdayError call() throws, whose
// text must be the status's message; 0 and npos when it throws none.
template <class Call>
std::pair<int, std::size_t> Refusal(Call call) {
  // Only BusdayError is caught; another exception escapes to the calling test. What call() returns
  // is dropped, so the pair tells whether and where it threw. npos also comes with a refusal that
  // concerns no single element.
  try {
    call();
  } catch (const daykit::BusdayError& error) {
    EXPECT_STREQ(error.what(), daykit_busday_message(error.status()));
    return {error.status(), error.index()};
  }
  return {0, daykit::BusdayError::npos};
}

TEST(BusinessCalendarCpp, AnswersInSysDays) {
  const sys_days new_year = 2024y / January / 1;
  const daykit::BusinessCalendar calendar("Mon Tue Wed Thu Fri", {new_year});
  // The end day is left out: January 2024 has 23 weekdays, and less New Year's Day that is 22.
  EXPECT_EQ(calendar.Count(new_year, 2024y / February / 1), 22);
  // Swapped ends negate the count over the same days. 1 February is a working Thursday, so taking
  // it in would give -23.
  EXPECT_EQ(calendar.Count(2024y / February / 1, new_year), -22);
  // 5 January is a Friday, so the three business days after it are the 8th, 9th and 10th.
  EXPECT_EQ(calendar.Offset(2024y / January / 5, 3), sys_days{2024y / January / 10});
  EXPECT_EQ(calendar.Offset(new_year, 0, DAYKIT_ROLL_NAT), std::nullopt);
  // Rolling back from the Monday holiday also passes Sunday 31 and Saturday 30 December; offset 0
  // then stays on Friday the 29th.
  EXPECT_EQ(calendar.Offset(new_year, 0, DAYKIT_ROLL_BACKWARD), sys_days{2023y / December / 29});
  EXPECT_FALSE(calendar.IsBusday(new_year));
  EXPECT_TRUE(calendar.IsBusday(2024y / January / 2));

  // Sunday to Thursday from flags; a holiday beyond the serial range is no
  // business day anyway and is left out.
  const std::vector<sys_days> holidays = {2024y / January / 7, year{-6000000} / January / 1};
  const daykit::BusinessCalendar sunday_to_thursday({1, 1, 1, 1, 0, 0, 1}, holidays);
  // The flags run from Monday to Sunday. Friday 5 and Saturday 6 are off and Sunday 7 is the
  // holiday, which leaves Monday 8 to Thursday 11.
  EXPECT_EQ(sunday_to_thursday.Count(2024y / January / 5, 2024y / January / 12), 4);
  EXPECT_EQ(sunday_to_thursday.Offset(2024y / January / 5, 0, DAYKIT_ROLL_FORWARD),
            sys_days{2024y / January / 8});
}

// The header's example, a weekend text, and the refusals as exceptions.
TEST(BusinessCalendarCpp, SpreadsheetCalls) {
  const sys_days new_year = 2024y / January / 1;
  const daykit::BusinessCalendar sheet(daykit::WeekendCode(11), {new_year});
  // Code 11 takes only Sundays off, and unlike Count both ends are included: 31 days less four
  // Sundays and the holiday are 26.
  EXPECT_EQ(sheet.NetworkDays(new_year, 2024y / January / 31), 26);
  EXPECT_EQ(sheet.NetworkDays(2024y / January / 31, new_year), -26);
  EXPECT_EQ(sheet.WorkDay(2024y / January / 6, 1), sys_days{2024y / January / 8});
  // Offset 0 returns the start even on a holiday; no roll is applied.
  EXPECT_EQ(sheet.WorkDay(new_year, 0), new_year);
  // Here a 1 marks a day off, the reverse of the calendar's own flags. One day on from Thursday 4
  // January is therefore Sunday the 7th.
  const daykit::BusinessCalendar friday_saturday(daykit::WeekendDays("0000110"));
  EXPECT_EQ(friday_saturday.WorkDay(2024y / January / 4, 1), sys_days{2024y / January / 7});
  EXPECT_EQ(daykit::WeekendCode(7), daykit::WeekendDays("0000110"));
  // These lie just outside the spreadsheet codes, 1 to 7 and 11 to 17.
  for (const int code : {0, 8, 18}) {
    EXPECT_THROW(daykit::WeekendCode(code), daykit::BusdayError) << code;
  }
  EXPECT_THROW(daykit::WeekendDays("11"), daykit::BusdayError);
  EXPECT_THROW(daykit::BusinessCalendar(daykit::WeekendDays("1111111")), daykit::BusdayError);
  EXPECT_THROW(sheet.WorkDay(new_year, INT64_MAX), daykit::BusdayError);
}

TEST(BusinessCalendarCpp, ErrorsCarryTheirStatus) {
  const daykit::BusinessCalendar calendar;  // Monday to Friday
  const auto status_of = [](auto call) { return Refusal(call).first; };
  const sys_days saturday = 2024y / January / 6;
  // Day number 0 is 28 December 1800, so this is one past the largest 32-bit day number. Widening
  // before the + 1 keeps the sum from overflowing int.
  const sys_days beyond = sys_days{1800y / December / 28} + days{std::int64_t{INT32_MAX} + 1};
  EXPECT_EQ(status_of([&] { calendar.Offset(saturday, 1); }), DAYKIT_BUSDAY_NOT_BUSINESS_DAY);
  // The forward roll makes the Saturday acceptable as a start, so what fails is the reach of the
  // offset and the status differs from the one above.
  EXPECT_EQ(status_of([&] { calendar.Offset(saturday, INT64_MAX, DAYKIT_ROLL_FORWARD); }),
            DAYKIT_BUSDAY_OUT_OF_RANGE);
  // A queried day beyond the range throws rather than answering false, although such a day in a
  // holiday list is dropped.
  EXPECT_EQ(status_of([&] { calendar.IsBusday(beyond); }), DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(status_of([&] { calendar.Count(saturday, beyond); }), DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar("0000000"); }), DAYKIT_BUSDAY_NO_BUSINESS_DAYS);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar("Monday"); }), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar(std::array<bool, 7>{}); }),
            DAYKIT_BUSDAY_NO_BUSINESS_DAYS);
}

TEST(BusinessCalendarCpp, SpansAnswerAsSingleDays) {
  const sys_days new_year = 2024y / January / 1;
  const daykit::BusinessCalendar calendar("Mon Tue Wed Thu Fri", {new_year});
  const std::vector<sys_days> starts = {new_year, 2024y / March / 1};
  const std::vector<sys_days> ends = {2024y / February / 1, 2024y / April / 1};
  std::vector<std::int64_t> counts(starts.size());
  calendar.Count(starts, ends, counts);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{22, 21}));

  // More elements than a block, so that the blocks' seams are crossed.
  const std::size_t n = 700;
  std::vector<sys_days> days(n), others(n);
  std::vector<std::int64_t> offsets(n);
  for (std::size_t i = 0; i < n; ++i) {
    // 37 and 1000 share no factor, so the 700 days are distinct, and they run from 500 days before
    // New Year to 499 after. The cast comes before the subtraction because an unsigned value would
    // wrap below zero.
    days[i] = new_year + std::chrono::days{static_cast<int>(i * 37 % 1000) - 500};
    others[i] = new_year + std::chrono::days{static_cast<int>(i * 53 % 800) - 400};
    offsets[i] = static_cast<std::int64_t>(i % 41) - 20;
  }
  // std::vector<bool> packs its elements into bits and cannot supply the contiguous bools a span
  // needs.
  const auto flags = std::make_unique<bool[]>(n);
  calendar.IsBusday(days, std::span<bool>(flags.get(), n));
  // Grows counts from two elements to n, since an output span of another length is refused.
  counts.assign(n, -1);
  calendar.Count(days, others, counts);
  std::vector<std::optional<sys_days>> found(n);
  // The nat roll turns a start on a day off into nullopt; under the default roll the first such
  // start would throw and end the call.
  calendar.Offset(days, offsets, found, DAYKIT_ROLL_NAT);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(flags[i], calendar.IsBusday(days[i])) << i;
    EXPECT_EQ(counts[i], calendar.Count(days[i], others[i])) << i;
    EXPECT_EQ(found[i], calendar.Offset(days[i], offsets[i], DAYKIT_ROLL_NAT)) << i;
  }
}

TEST(BusinessCalendarCpp, SpanErrorsNameTheElement) {
  const daykit::BusinessCalendar calendar;  // Monday to Friday
  std::vector<sys_days> days(600, sys_days{2024y / January / 5});
  days[450] = 2024y / January / 6;  // a Saturday, in the second block
  const std::vector<std::int64_t> offsets(600, 1);
  std::vector<std::optional<sys_days>> found(600);
  // The index counts from the start of the whole span, not from the start of its block.
  EXPECT_EQ(Refusal([&] { calendar.Offset(days, offsets, found); }),
            std::pair(int{DAYKIT_BUSDAY_NOT_BUSINESS_DAY}, std::size_t{450}));
  EXPECT_EQ(found[449], sys_days{2024y / January / 8});  // those before it are written
  EXPECT_EQ(found[450], std::nullopt);

  // Count accepts the Saturday still at 450, so this element is the only one it can refuse.
  days[300] = sys_days{1800y / December / 28} + std::chrono::days{std::int64_t{INT32_MAX} + 1};
  std::vector<std::int64_t> counts(600);
  EXPECT_EQ(Refusal([&] { calendar.Count(days, days, counts); }),
            std::pair(int{DAYKIT_BUSDAY_OUT_OF_RANGE}, std::size_t{300}));
  // Five outputs for 600 inputs refuse the call as a whole: the length is reported rather than
  // element 300, and no index is given.
  EXPECT_EQ(Refusal([&] { calendar.Count(days, days, std::span(counts).first(5)); }),
            std::pair(int{DAYKIT_BUSDAY_BAD_ARGUMENT}, daykit::BusdayError::npos));
  EXPECT_EQ(Refusal([&] { calendar.IsBusday(days[0]); }), std::pair(0, daykit::BusdayError::npos));
}

// A holiday file read once, its days for any span in sys_days, its refusal
// as an exception that carries the reason.
TEST(BusinessCalendarCpp, HolidayFileGivesSysDays) {
  const std::string path = testing::TempDir() + "cpp_wrapper_holidays.ics";
  // The byte-order mark is a literal of its own because the B and E of BEGIN are hex digits and
  // would extend the last escape. The temporary stream closes at the end of the statement, before
  // the file is read.
  std::ofstream(path, std::ios::binary)
      << "\xEF\xBB\xBF"
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\n"
         "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const daykit::HolidayFile file(path);
  // The yearly rule has no end, so the span asked for bounds it; 1 January 2027 falls after the
  // last day.
  const std::vector<sys_days> days = file.Days(2024y / January / 1, 2026y / June / 1);
  EXPECT_EQ(days,
            (std::vector<sys_days>{2024y / January / 1, 2025y / January / 1, 2026y / January / 1}));
  EXPECT_EQ(file.Extent().first, sys_days{2024y / January / 1});
  const daykit::BusinessCalendar calendar("1111100", days);
  EXPECT_EQ(calendar.Count(2024y / January / 1, 2024y / February / 1), 22);
  EXPECT_TRUE(file.Days(2026y / June / 1, 2024y / June / 1).empty());
  // Past the years of sys_days' calendar the serials go on.
  EXPECT_EQ(file.Days(sys_days{year{-30000} / 1 / 1}, sys_days{year{30000} / 1 / 1}).size(),
            30000u - 2024u + 1u);

  // Opening the stream again truncates the file, so these two lines replace the whole calendar.
  std::ofstream(path, std::ios::binary) << "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n";
  try {
    daykit::HolidayFile cut(path);
    ADD_FAILURE() << "a cut file was read";
  } catch (const daykit::HolidayFileError& error) {
    EXPECT_EQ(error.status(), DAYKIT_BUSDAY_BAD_FILE);
    EXPECT_EQ(std::string(error.what()),
              path +
                  ":2: the file is cut short: it ends inside the VEVENT begun on line 2 "
                  "(END:VEVENT, END:VCALENDAR missing)");
  }
  EXPECT_THROW(daykit::HolidayFile(path + ".missing"), daykit::HolidayFileError);
}

}  // namespace
