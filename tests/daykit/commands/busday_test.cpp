// busday-count, busday-offset and is-busday against a day-by-day walk over
// the same working week and holidays, in batch mode so that one run answers
// many queries; and the ways a run is refused.
#include <date/date.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

using namespace date;

const sys_days kOrigin = sys_days{year{1800} / 12 / 28};

// A file that holds `text` for as long as it lives, named with `suffix`.
struct TempFile {
  std::filesystem::path path;
  TempFile(const std::string& text, const std::string& suffix) {
    static int count = 0;
    // The process id keeps concurrent runs of the test program apart and the counter keeps files
    // within one run apart, so several TempFile objects can live at once under the same suffix.
    path = std::filesystem::temp_directory_path() /
           ("daykit_busday_" + std::to_string(getpid()) + "_" + std::to_string(count++) + suffix);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and closed before a daykit process opens the path. Binary mode leaves the \r\n of the
    // calendars as written.
    std::ofstream(path, std::ios::binary) << text;
  }
  ~TempFile() { std::filesystem::remove(path); }
};

// The reference: a working week (Monday first) and a set of holidays, asked
// one day at a time.
struct Week {
  // Indexed from Monday = 0 to Sunday = 6, the order in which Mask writes the flags.
  std::array<bool, 7> works;
  std::set<sys_days> holidays;

  bool IsBusday(sys_days day) const {
    // iso_encoding runs from 1 for Monday to 7 for Sunday, hence the minus one. A holiday that
    // falls on a day off changes nothing.
    return works[weekday{day}.iso_encoding() - 1] && !holidays.contains(day);
  }
  // Counts the business days of the half-open range: begin is included and end is not. A reversed
  // pair is swapped, counted the same way and negated. With Monday to Friday working, 2024-01-05
  // to 2024-01-08 covers Friday, Saturday and Sunday and gives 1; the reverse gives -1.
  std::int64_t Count(sys_days begin, sys_days end) const {
    const bool back = end < begin;
    if (back) std::swap(begin, end);
    std::int64_t count = 0;
    for (sys_days day = begin; day < end; day += days{1}) count += IsBusday(day);
    return back ? -count : count;
  }
  // Returns `day` itself when it is a business day, otherwise the nearest one in the direction of
  // `step`, which is 1 or -1. It ends because the holidays are finite, provided that at least one
  // weekday works; with an all-false week it would loop forever.
  sys_days Next(sys_days day, int step) const {
    while (!IsBusday(day)) day += days{step};
    return day;
  }
  // nullopt for NaT; "raise" is left to the caller.
  std::optional<sys_days> Offset(sys_days day, int offset, const std::string& roll) const {
    // Rolling comes first and uses up none of the offset, so a day off with offset 0 gives the
    // rolled day. For "raise" no branch below matches and the day stays where it is, so callers
    // passing it must start from a business day.
    if (!IsBusday(day)) {
      if (roll == "nat") return std::nullopt;
      const auto month = year_month_day{day}.month();
      if (roll == "forward" || roll == "following") {
        day = Next(day, 1);
      } else if (roll == "backward" || roll == "preceding") {
        day = Next(day, -1);
      } else if (roll == "modifiedfollowing") {
        const sys_days next = Next(day, 1);
        // Following, unless that leaves the month. With Monday to Friday working, Saturday
        // 2024-08-31 would go to Monday 2024-09-02, so it goes back to Friday 2024-08-30 instead.
        day = year_month_day{next}.month() == month ? next : Next(day, -1);
      } else if (roll == "modifiedpreceding") {
        const sys_days before = Next(day, -1);
        // The mirror case: Sunday 2024-09-01 would go back to 2024-08-30, in another month, so it
        // moves forward to Monday 2024-09-02.
        day = year_month_day{before}.month() == month ? before : Next(day, 1);
      }
    }
    const int step = offset < 0 ? -1 : 1;
    // Each round leaves the current business day by one calendar day and then skips days off, so
    // it uses up exactly one unit of the offset. From Friday 2024-01-05, one round tries Saturday
    // and Sunday and stops at Monday 2024-01-08.
    for (int left = offset < 0 ? -offset : offset; left > 0; --left)
      day = Next(day + days{step}, step);
    return day;
  }
};

// Writes both the queries and the expected answers, so the two sides of a comparison share one
// spelling of a day.
std::string Iso(sys_days day) {
  return format("%F", day);
}

// The seven flags for --weekmask, Monday first: Monday to Friday gives 1111100.
std::string Mask(const Week& week) {
  std::string mask;
  for (bool works : week.works) mask += works ? '1' : '0';
  return mask;
}

// Random weeks with at least one working day and holidays on any day.
Week RandomWeek(std::mt19937& random, sys_days first, int span, int holidays) {
  // The draw is repeated while no day works, because Next would not end on such a week and daykit
  // refuses the mask 0000000.
  Week week{};
  do {
    for (bool& works : week.works) works = random() % 3 != 0;
  } while (week.works == std::array<bool, 7>{});
  // The same day may be drawn twice and the set keeps it once, so `holidays` is an upper bound on
  // how many there are.
  for (int k = 0; k < holidays; ++k) week.holidays.insert(first + days{random() % span});
  return week;
}

// One ISO day per line in ascending order, under a comment line the reader has to skip. With no
// holidays the file holds just that comment.
std::string IsoFile(const Week& week) {
  std::string text = "# random holidays\n";
  for (sys_days day : week.holidays) text += Iso(day) + "\n";
  return text;
}

// Every kind of query in one run each, for random weeks and holidays.
TEST(Busday, AgreesWithADayByDayWalk) {
  // A fixed seed gives the same weeks, holidays and queries on every run, so a failure can be
  // repeated. Adding or moving a draw changes all that follow it.
  std::mt19937 random(2024);
  const sys_days first = sys_days{2020_y / January / 1};
  const int span = 3 * 366;
  for (int round = 0; round < 6; ++round) {
    // The rounds draw 0, 15, 30, 45, 60 and 75 holidays, so the first one tests the weekmask
    // alone.
    const Week week = RandomWeek(random, first, span, round * 15);
    const TempFile holidays(IsoFile(week), ".txt");
    const std::vector<std::string> options = {"--weekmask", Mask(week), "--holidays",
                                              holidays.path.string()};
    std::string count_input, count_want, busday_input, busday_want;
    for (int k = 0; k < 300; ++k) {
      // b lies from 100 days before a to 99 days after it, so negative counts and empty ranges can
      // occur too. The cast to int comes before the subtraction because the generator's values are
      // unsigned and would wrap instead of going below zero.
      const sys_days a = first + days{random() % span}, b = a + days{int(random() % 200) - 100};
      count_input += Iso(a) + " " + Iso(b) + "\n";
      count_want += std::to_string(week.Count(a, b)) + "\n";
      busday_input += Iso(a) + "\n";
      busday_want += std::string(week.IsBusday(a) ? "yes" : "no") + "\n";
    }
    const TempFile counts(count_input, ".in"), days_in(busday_input, ".in");
    std::vector<std::string> count_args = {"busday-count", "--input", counts.path.string()};
    count_args.insert(count_args.end(), options.begin(), options.end());
    const Outcome counted = RunDaykit(count_args);
    EXPECT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.out, count_want) << "weekmask " << Mask(week);
    std::vector<std::string> busday_args = {"is-busday", "--input", days_in.path.string()};
    busday_args.insert(busday_args.end(), options.begin(), options.end());
    EXPECT_EQ(RunDaykit(busday_args).out, busday_want);

    // Every roll but "raise", which the reference does not model; the refusals further down cover
    // it.
    for (const std::string roll : {"nat", "forward", "following", "backward", "preceding",
                                   "modifiedfollowing", "modifiedpreceding"}) {
      std::string input, want;
      for (int k = 0; k < 100; ++k) {
        // Days start at least 200 days from either end of the span, so holidays can lie on both
        // sides. In a five-day week, 60 business days are 84 calendar days before holidays are
        // counted; a week with a single working day can carry the walk past the span, where
        // neither side has holidays.
        const sys_days day = first + days{200 + random() % (span - 400)};
        const int offset = int(random() % 121) - 60;
        input += Iso(day) + " " + std::to_string(offset) + "\n";
        const std::optional<sys_days> moved = week.Offset(day, offset, roll);
        want += (moved ? Iso(*moved) : "NaT") + "\n";
      }
      const TempFile queries(input, ".in");
      std::vector<std::string> args = {"busday-offset", "--roll", roll, "--input",
                                       queries.path.string()};
      args.insert(args.end(), options.begin(), options.end());
      const Outcome moved = RunDaykit(args);
      EXPECT_EQ(moved.status, 0) << moved.err;
      EXPECT_EQ(moved.out, want) << "roll " << roll << ", weekmask " << Mask(week);
    }
  }
}

// A calendar of yearly and monthly rules, asked in random order over a century, so that
// the expansion is widened many times, both ways.
TEST(Busday, IcsHolidaysWidenWithTheQueries) {
  // The rules are repeated by hand in the loop below, and the two must stay in step. DTEND is
  // exclusive, so the second event covers December 25 and 26 but not 27.
  const std::string calendar =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19700101\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19701225\r\nDTEND;VALUE=DATE:19701227\r\n"
      "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19700907\r\nRRULE:FREQ=YEARLY;BYMONTH=9;BYDAY=1MO\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19700115\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=15\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";
  const TempFile file(calendar, ".ics");
  Week week{{true, true, true, true, true, false, false}, {}};
  // The range has to contain every day the walks can reach. Starts go up to 45000 days past 1975,
  // into 2098, and 2000 business days add about eight years. A walk back may pass 1970, before
  // which the rules have not begun and the set is empty as well.
  for (int y = 1970; y <= 2200; ++y) {
    week.holidays.insert(sys_days{year{y} / January / 1});
    week.holidays.insert(sys_days{year{y} / December / 25});
    week.holidays.insert(sys_days{year{y} / December / 26});
    week.holidays.insert(sys_days{year{y} / September / Monday[1]});
    for (unsigned m = 1; m <= 12; ++m) week.holidays.insert(sys_days{year{y} / month{m} / 15});
  }
  std::mt19937 random(7);
  const sys_days first = sys_days{1975_y / January / 1};
  std::string count_input, count_want, offset_input, offset_want;
  for (int k = 0; k < 400; ++k) {
    const sys_days a = first + days{random() % 45000};
    const sys_days b = a + days{int(random() % 3000) - 1500};
    // The operands are joined by a comma here and by a blank in the other batch inputs, so both
    // separators are exercised.
    count_input += Iso(a) + "," + Iso(b) + "\n";
    count_want += std::to_string(week.Count(a, b)) + "\n";
    const int offset = int(random() % 4001) - 2000;
    offset_input += Iso(a) + " " + std::to_string(offset) + "\n";
    // "following" yields a day for any start, so the optional can be dereferenced without a check.
    offset_want += Iso(*week.Offset(a, offset, "following")) + "\n";
  }
  const TempFile counts(count_input, ".in"), offsets(offset_input, ".in");
  const Outcome counted = RunDaykit(
      {"busday-count", "--holidays", file.path.string(), "--input", counts.path.string()});
  EXPECT_EQ(counted.status, 0) << counted.err;
  EXPECT_EQ(counted.out, count_want);
  const Outcome moved = RunDaykit({"busday-offset", "--roll", "following", "--holidays",
                                   file.path.string(), "--input", offsets.path.string()});
  EXPECT_EQ(moved.status, 0) << moved.err;
  EXPECT_EQ(moved.out, offset_want);
  // A run of one query starts with the first guess of how far it reaches.
  for (int k = 0; k < 12; ++k) {
    const sys_days a = first + days{random() % 40000};
    // Even rounds go forward and odd ones back, by 500 to 3499 business days, each in a process of
    // its own, so nothing expanded for one query helps the next.
    const int offset = (k % 2 == 0 ? 1 : -1) * int(500 + random() % 3000);
    const Outcome one = RunDaykit({"busday-offset", "--roll", "backward", "--holidays",
                                   file.path.string(), Iso(a), std::to_string(offset)});
    EXPECT_EQ(one.out, Iso(*week.Offset(a, offset, "backward")) + "\n") << Iso(a) << " " << offset;
  }
}

// Refused before anything is printed (status 2), or per query in batch mode.
TEST(Busday, RefusesWithFileLineAndReason) {
  const TempFile bad_iso("2024-01-01\n# fine\n2024-02-30\n", ".txt");
  const TempFile bad_ics(
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nSUMMARY:no start\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
      ".ics");
  const TempFile endless(
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=YEARLY\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n",
      ".ics");
  const std::string iso = bad_iso.path.string(), ics = bad_ics.path.string();
  Week new_years{{true, true, true, true, true, false, false}, {}};
  // The same holidays as the endless rule, as far as the cases below need them. 2000 and 2001
  // serve the query in the year 1000000, which has the same calendar as 2000 because 1000000 is a
  // multiple of 400.
  for (int y = 2024; y <= 2700; ++y) new_years.holidays.insert(sys_days{year{y} / 1 / 1});
  for (int y = 2000; y <= 2001; ++y) new_years.holidays.insert(sys_days{year{y} / 1 / 1});
  // 2000-12-29 is a Friday. The weekend and the holiday on Monday 2001-01-01 are skipped, so three
  // steps land on 2001-01-04.
  const year_month_day far{*new_years.Offset(sys_days{2000_y / 12 / 29}, 3, "raise")};
  std::string far_day(1, '+');
  // Moves the year back up by 998000, so 2001-01-04 becomes +1000001-01-04.
  far_day.append(std::to_string(int(far.year()) - 2000 + 1000000)).append(format("-%m-%d\n", far));
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string err;  // all of stderr
    int status;
  };
  // Two rows worked through: from Monday 2582-12-02, 21 steps reach Tuesday 2582-12-31, and the
  // 22nd skips the holiday on January 1 to give 2583-01-02. The last row spans 4294967295 days
  // with the end excluded, which is 613566756 * 7 + 3, so 613566756 * 5 + 1 business days.
  const Case cases[] = {
      {{"busday-count", "--holidays", iso, "2024-01-01", "2024-02-01"},
       "",
       "daykit: busday-count: " + iso + ":3: '2024-02-30' is not a day of the calendar\n",
       2},
      {{"is-busday", "--holidays", ics, "2024-01-01", "2024-01-02"},
       "",
       "daykit: is-busday: " + ics + ":5: the VEVENT begun here has no DTSTART\n",
       2},
      {{"is-busday", "--holidays", "/nonexistent/h.txt", "2024-01-01"},
       "",
       "daykit: is-busday: /nonexistent/h.txt: cannot be read: No such file or directory\n",
       2},
      {{"busday-count", "--weekmask", "1111", "2024-01-01", "2024-02-01"},
       "",
       "daykit: busday-count: --weekmask '1111' is not a working week: write seven flags from "
       "Monday (1111100) or the days' names (Mon Tue Wed Thu Fri)\n",
       2},
      {{"busday-count", "--weekmask", "0000000", "2024-01-01", "2024-02-01"},
       "",
       "daykit: busday-count: --weekmask '0000000': the weekmask has no business day\n",
       2},
      {{"busday-offset", "--roll", "sideways", "2024-01-01", "1"},
       "",
       "daykit: busday-offset: --roll 'sideways' is none of raise, nat, forward, following, "
       "backward, preceding, modifiedfollowing, modifiedpreceding\n",
       2},
      {{"busday-offset", "2024-01-06", "1"},
       "",
       "daykit: busday-offset: DATE 2024-01-06 is not a business day (--roll says where to move "
       "it)\n",
       2},
      {{"--serial", "busday-offset", "2147483640", "10"},
       "",
       "daykit: busday-offset: the resulting day is out of the day-number range\n",
       2},
      // A rule without end is exact on any day, past the year 2582 too.
      {{"busday-count", "--holidays", endless.path.string(), "2500-01-01", "2600-01-01"},
       std::to_string(new_years.Count(sys_days{2500_y / 1 / 1}, sys_days{2600_y / 1 / 1})) + "\n",
       "",
       0},
      {{"busday-offset", "--holidays", endless.path.string(), "2582-12-02", "22"},
       Iso(*new_years.Offset(sys_days{2582_y / 12 / 2}, 22, "raise")) + "\n",
       "",
       0},
      // The calendar repeats every 400 years: as from 2000-12-29.
      {{"busday-offset", "--holidays", endless.path.string(), "+1000000-12-29", "3"},
       far_day,
       "",
       0},
      {{"is-busday", "2024-01-05"}, "yes\n", "", 0},
      {{"is-busday", "2024-01-06"}, "no\n", "", 1},
      {{"is-busday", "--weekmask", "Sat", "2024-01-06"}, "yes\n", "", 0},
      // Batch mode: a query that cannot be answered is an empty line; the run goes on.
      {{"busday-offset", "-"}, "", "", 0},
      // The whole day-number range: 613566756 weeks of five and a Friday, Saturday, Sunday.
      {{"--serial", "busday-count", "-2147483648", "2147483647"}, "3067833781\n", "", 0},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunDaykit(c.arguments);
    // The trace prints the first two arguments, so each row needs at least two.
    EXPECT_EQ(outcome.out, c.out) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.status, c.status) << c.arguments[0] << " " << c.arguments[1];
  }
  // The refused Saturday in the middle must keep its place as an empty line, so that answers still
  // line up with queries. The other two are answered, yet the run as a whole exits with 2.
  const TempFile queries("2024-01-05 1\n2024-01-06 1\n2024-01-08 -1\n", ".in");
  const Outcome batch = RunDaykit({"busday-offset", "--input", queries.path.string()});
  EXPECT_EQ(batch.out, "2024-01-08\n\n2024-01-05\n");
  EXPECT_EQ(batch.err,
            "daykit: busday-offset: line 2: DATE 2024-01-06 is not a business day (--roll says "
            "where to move it)\n");
  EXPECT_EQ(batch.status, 2);
}

// Holiday files that never end, fail to read, come from a pipe or take more
// memory than there is: each a message and status 2, or the answer.
TEST(Busday, HolidayFilesThatNeverEndOrFailToRead) {
  // The object is used for its unique name: the file it made is replaced by a directory at the
  // same path.
  const TempFile folder("", ".d");
  std::filesystem::remove(folder.path);
  std::filesystem::create_directory(folder.path);
  const std::string too_large =
      ": is larger than 16777216 bytes, the most a holiday file may hold\n";
  struct Case {
    std::string holidays;
    std::string err;
  };
  // The first two paths can be read without end, so the size limit has to stop the reading. The
  // last two can be opened but fail on the first read: nothing is mapped at address 0 of the
  // process, and a directory has no bytes to read.
  const Case cases[] = {
      {"/dev/zero", "/dev/zero" + too_large},
      {"/dev/urandom", "/dev/urandom" + too_large},
      {"/proc/self/mem", "/proc/self/mem: cannot be read: Input/output error\n"},
      {folder.path.string(), folder.path.string() + ": cannot be read: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome =
        RunDaykit({"busday-count", "--holidays", c.holidays, "2024-01-01", "2025-01-01"});
    EXPECT_EQ(outcome.out, "") << c.holidays;
    EXPECT_EQ(outcome.err, "daykit: busday-count: " + c.err);
    EXPECT_EQ(outcome.status, 2) << c.holidays;
  }
  // The destructor of `folder` will find nothing left, which std::filesystem::remove reports as
  // false and not as an error.
  std::filesystem::remove(folder.path);
  // A process substitution is a pipe read to its end.
  const Outcome piped =
      RunDaykit({"-c",
                 "\"$0\" busday-count --holidays <(printf '2024-01-01\\n2024-01-02\\n') 2024-01-01 "
                 "2024-02-01",
                 DaykitPath()},
                {}, "/bin/bash");
  // January 2024 begins on a Monday and has 23 weekdays; the two holidays from the pipe leave 21.
  EXPECT_EQ(piped.out, "21\n") << piped.err;
  EXPECT_EQ(piped.status, 0);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve more address space than any limit
// Under ever tighter limits of address space, a run that cannot have the
// memory for a large holiday file says so and exits 2; none aborts.
TEST(Busday, OutOfMemoryIsAMessage) {
  // The text stops just past 15 MiB, below the 16777216 bytes a holiday file may hold, so a
  // refusal comes from the memory limit and not from the size check. At 11 bytes a line that is
  // about 1.43 million days, which keeps the years at four digits.
  std::string text;
  // Every day from the year 5000 on, some 3900 years of them: none in 2024.
  for (sys_days day = sys_days{year{5000} / 1 / 1}; text.size() < (std::size_t{15} << 20);
       day += days{1}) {
    text += format("%Y-%m-%d\n", day);
  }
  const TempFile holidays(text, ".txt");
  int refused = 0;
  for (int kib = 30000; kib <= 120000; kib += 10000) {
    const Outcome outcome = RunDaykit({"-c",
                                       "ulimit -v " + std::to_string(kib) +
                                           "; exec \"$0\" busday-count --holidays \"$1\" "
                                           "2024-01-01 2024-02-01",
                                       DaykitPath(), holidays.path.string()},
                                      {}, "/bin/bash");
    // 127 is allowed because under the tightest limits the dynamic loader may be unable to map the
    // shared libraries, and it then exits with that status before the program's own code runs.
    ASSERT_TRUE(outcome.status == 0 || outcome.status == 2 || outcome.status == 127)
        << kib << " KiB: " << outcome.status << " " << outcome.err;
    if (outcome.status == 0) {
      // None of the file's holidays falls in 2024, so all 23 weekdays of January count.
      EXPECT_EQ(outcome.out, "23\n") << kib;
    }
    if (outcome.status == 2) {
      EXPECT_NE(outcome.err.find("out of memory"), std::string::npos) << outcome.err;
      ++refused;
    }
  }
  // Without this the test would pass even if every limit were roomy enough, or so tight that the
  // program did not start, and the message would go unchecked.
  EXPECT_GT(refused, 0) << "no limit was tight enough";
}
#endif

}  // namespace
}  // namespace daykit::host_test
