// busday-count, busday-offset and is-busday, and a sheet's networkdays and
// workday: the business-calendar library over a working week (or a sheet's
// weekend) and a holiday file, made once per run. A file whose rules repeat
// without end gives the holidays of the days the queries reach, and again,
// wider, when a later query reaches further.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/commands/output.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/holidays/holiday_file.h"
#include "programs/daykit/loading/business_library.h"
#include "programs/daykit/text/date_text.h"
#include "programs/daykit/text/numbers.h"

namespace daykit::host {
namespace {

constexpr std::int64_t kFirstDay = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLastDay = std::numeric_limits<std::int32_t>::max();
// Farther than a roll or a month's modified roll looks from its day.
constexpr std::int64_t kRollReach = 32;

bool Whole(const BusinessState& business) {
  return business.covered_first == kFirstDay && business.covered_last == kLastDay;
}

void MakeCalendar(BusinessState& business, const std::vector<std::int32_t>& days,
                  std::int64_t first, std::int64_t last) {
  DaykitBusdayCalendar* made = nullptr;
  const int status = business.library->busday_calendar_new(business.weekmask.data(), days.data(),
                                                           days.size(), &made);
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(business.library->busday_message(status));
  business.calendar = CalendarPtr(made, CalendarFree{business.library});
  business.covered_first = first;
  business.covered_last = last;
}

// Makes the calendar hold every holiday from `first` to `last` (clamped to
// the day-number range), widening what it covers by at least its own width so
// that queries spread over many years rebuild it only a few times.
void Cover(BusinessState& business, std::int64_t first, std::int64_t last) {
  if (Whole(business) ||
      (business.calendar && first >= business.covered_first && last <= business.covered_last)) {
    return;
  }
  if (business.calendar) {
    const std::int64_t width = business.covered_last - business.covered_first + 1;
    first = first < business.covered_first ? std::min(first, business.covered_first - width)
                                           : business.covered_first;
    last = last > business.covered_last ? std::max(last, business.covered_last + width)
                                        : business.covered_last;
  }
  first = std::max(first, kFirstDay);
  last = std::min(last, kLastDay);
  std::vector<std::int32_t> days;
  if (!business.holidays->Between(first, last, days)) {
    throw UsageError(business.holidays->TooLong(first, last));
  }
  MakeCalendar(business, days, first, last);
}

std::int32_t DateOf(const Call& call, std::size_t operand) {
  return static_cast<std::int32_t>(call.operands[operand].whole);
}

// The working week of --weekend, a sheet's weekend: a code, or seven 0 and 1
// from Monday with 1 for a rest day.
void ReadWeekend(BusinessState& business, const std::string& weekend) {
  const BusinessLibrary& library = *business.library;
  const std::optional<std::int64_t> code = ReadWhole(weekend, 0, 99);
  const int status =
      weekend.size() <= 2 && code
          ? library.busday_weekend_code(static_cast<int>(*code), business.weekmask.data())
          : library.busday_parse_weekend(weekend.c_str(), business.weekmask.data());
  if (status != DAYKIT_BUSDAY_OK) {
    throw UsageError(Quoted("--weekend", weekend) +
                     " is not a weekend: write a code, 1 to 7 for two days (1 Saturday and "
                     "Sunday .. 7 Friday and Saturday) or 11 to 17 for one (11 Sunday .. 17 "
                     "Saturday), or seven 0 and 1 from Monday, 1 for a rest day (0000011)");
  }
}

// Days a move of `days` business days reaches, about, in a week of `working` days.
std::int64_t GuessedReach(std::int64_t days, const BusinessState& business) {
  const auto working = std::count_if(business.weekmask.begin(), business.weekmask.end(),
                                     [](std::uint8_t flag) { return flag != 0; });
  return days / working * 7 + days % working;
}

}  // namespace

const DaykitBusdayCalendar* CalendarFor(BusinessState& business, std::int64_t first,
                                        std::int64_t last) {
  Cover(business, first, last);
  return business.calendar.get();
}

void Check(const BusinessState& business, int status) {
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(business.library->busday_message(status));
}

int MoveOverHolidays(BusinessState& business, std::int32_t day, std::int64_t days,
                     std::int64_t roll_reach, const Move& move, DaykitDateSerial& result) {
  const std::int64_t guess = GuessedReach(days, business);
  std::int64_t first = std::min<std::int64_t>(day, day + guess) - roll_reach;
  std::int64_t last = std::max<std::int64_t>(day, day + guess) + roll_reach;
  for (;;) {
    Cover(business, first, last);
    const int status = move(business.calendar.get(), day, days, &result);
    if (status != DAYKIT_BUSDAY_OK) return status;
    std::uint8_t no_roll = 0;
    business.library->is_busday(business.calendar.get(), day, &no_roll);
    const std::int64_t reach = no_roll ? 0 : roll_reach;
    const std::int64_t low = std::min<std::int64_t>(day - reach, result);
    const std::int64_t high = std::max<std::int64_t>(day + reach, result);
    if ((low >= business.covered_first || business.covered_first == kFirstDay) &&
        (high <= business.covered_last || business.covered_last == kLastDay)) {
      return status;
    }
    first = std::min(first, low);
    last = std::max(last, high);
  }
}

void PrepareBusiness(const Call& call, Session& session) {
  BusinessState& business = session.business.emplace();
  business.library = &session.libraries.Business();
  const BusinessLibrary& library = *business.library;
  const bool sheet =
      std::any_of(call.command->options.begin(), call.command->options.end(),
                  [](const OptionSpec& option) { return option.name == "--weekend"; });
  const std::string mask = call.Has("--weekmask")  ? call.Option("--weekmask").text
                           : call.Has("--weekend") ? call.Option("--weekend").text
                           : sheet                 ? "1"
                                                   : "1111100";
  if (sheet) {
    ReadWeekend(business, mask);
  } else if (library.busday_parse_weekmask(mask.c_str(), business.weekmask.data()) !=
             DAYKIT_BUSDAY_OK) {
    throw UsageError(Quoted("--weekmask", mask) +
                     " is not a working week: write seven flags from Monday (1111100) or "
                     "the days' names (Mon Tue Wed Thu Fri)");
  }
  if (std::all_of(business.weekmask.begin(), business.weekmask.end(),
                  [](std::uint8_t flag) { return flag == 0; })) {
    throw UsageError(sheet ? Quoted("--weekend", mask) + " leaves no working day"
                           : Quoted("--weekmask", mask) + ": " +
                                 library.busday_message(DAYKIT_BUSDAY_NO_BUSINESS_DAYS));
  }
  if (call.Has("--roll")) {
    const std::string& roll = call.Option("--roll").text;
    if (library.busday_parse_roll(roll.c_str(), &business.roll) != DAYKIT_BUSDAY_OK) {
      std::string modes(kRollModes);
      for (std::size_t at = modes.find(' '); at != std::string::npos;
           at = modes.find(' ', at + 2)) {
        modes.replace(at, 1, ", ");
      }
      throw UsageError(Quoted("--roll", roll) + " is none of " + modes);
    }
  }
  if (call.Has("--holidays")) business.holidays.emplace(library, call.Option("--holidays").text);
  // A file whose holidays end, and fit in one answer, gives the one calendar
  // of the run now; one whose rules repeat without end gives a calendar for
  // the days the queries reach.
  std::vector<std::int32_t> days;
  const HolidayFile* file = business.holidays ? &*business.holidays : nullptr;
  if (file == nullptr || file->Last() < kLastDay) {
    if (file == nullptr || file->Between(file->First(), file->Last(), days)) {
      MakeCalendar(business, days, kFirstDay, kLastDay);
    }
  }
}

int RunIsBusday(const Call& call, Session& session) {
  BusinessState& business = *session.business;
  const std::int32_t day = DateOf(call, 0);
  std::uint8_t yes = 0;
  Check(business, business.library->is_busday(CalendarFor(business, day, day), day, &yes));
  PrintLine(yes ? "yes" : "no");
  return yes ? 0 : 1;
}

int RunBusdayCount(const Call& call, Session& session) {
  BusinessState& business = *session.business;
  const std::int32_t begin = DateOf(call, 0), end = DateOf(call, 1);
  const std::int64_t first = std::min(begin, end), last = std::int64_t{std::max(begin, end)} - 1;
  std::int64_t count = 0;
  Check(business, business.library->busday_count(
                      CalendarFor(business, first, std::max(first, last)), begin, end, &count));
  PrintWhole(count);
  return 0;
}

// The walk from DATE to the answer looks only at a roll's reach around DATE
// and the days from there to the answer: holidays beyond cannot change it. With fewer
// holidays known the walk ends nearer, so an answer out of range stays so.
int RunBusdayOffset(const Call& call, Session& session) {
  BusinessState& business = *session.business;
  const std::int32_t day = DateOf(call, 0);
  DaykitDateSerial result = 0;
  const int status = MoveOverHolidays(
      business, day, call.operands[1].whole, kRollReach,
      [&](const DaykitBusdayCalendar* calendar, DaykitDateSerial from, std::int64_t offset,
          DaykitDateSerial* found) {
        return business.library->busday_offset(calendar, from, offset, business.roll, found);
      },
      result);
  if (status == DAYKIT_BUSDAY_NAT) {
    PrintLine("NaT");
    return 0;
  }
  if (status == DAYKIT_BUSDAY_NOT_BUSINESS_DAY) {
    throw UsageError("DATE " + IsoDate(day) +
                     " is not a business day (--roll says where to move it)");
  }
  Check(business, status);
  PrintDate(call, result);
  return 0;
}

// NETWORKDAYS: the holidays of the span, both ends included.
int RunNetworkdays(const Call& call, Session& session) {
  BusinessState& business = *session.business;
  const std::int32_t start = DateOf(call, 0), end = DateOf(call, 1);
  std::int64_t count = 0;
  Check(business,
        business.library->networkdays(
            CalendarFor(business, std::min(start, end), std::max(start, end)), start, end, &count));
  PrintWhole(count);
  return 0;
}

// WORKDAY: a move that starts the day after START (before it for a negative
// count), so no roll looks around START.
int RunWorkday(const Call& call, Session& session) {
  BusinessState& business = *session.business;
  DaykitDateSerial result = 0;
  Check(business, MoveOverHolidays(business, DateOf(call, 0), call.operands[1].whole, 0,
                                   business.library->workday, result));
  PrintDate(call, result);
  return 0;
}

}  // namespace daykit::host
