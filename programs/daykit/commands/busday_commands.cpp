// busday-count, busday-offset and is-busday: the business-calendar library
// over a working week and a holiday file, made once per run. A file whose
// rules repeat without end gives the holidays of the days the queries reach,
// and again, wider, when a later query reaches further.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/holidays/holiday_file.h"
#include "programs/daykit/loading/business_library.h"
#include "programs/daykit/text/date_text.h"
#include "programs/daykit/text/output.h"

namespace daykit::host {
namespace {

constexpr std::int64_t kFirstDay = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLastDay = std::numeric_limits<std::int32_t>::max();
// Farther than a roll or a month's modified roll looks from its day.
constexpr std::int64_t kRollReach = 32;

struct CalendarFree {
  const BusinessLibrary* library;
  void operator()(DaykitBusdayCalendar* calendar) const { library->calendar_free(calendar); }
};
using CalendarPtr = std::unique_ptr<DaykitBusdayCalendar, CalendarFree>;

struct Business {
  BusinessLibrary library;
  std::array<std::uint8_t, 7> weekmask{};
  DaykitBusdayRoll roll = DAYKIT_ROLL_RAISE;
  std::optional<HolidayFile> holidays;
  CalendarPtr calendar{nullptr, CalendarFree{nullptr}};
  std::int64_t covered_first = 0;  // the days whose holidays the calendar holds
  std::int64_t covered_last = -1;
};

std::optional<Business>& State() {
  static std::optional<Business> state;
  return state;
}

bool Whole(const Business& business) {
  return business.covered_first == kFirstDay && business.covered_last == kLastDay;
}

void MakeCalendar(Business& business, const std::vector<std::int32_t>& days, std::int64_t first,
                  std::int64_t last) {
  DaykitBusdayCalendar* made = nullptr;
  const int status =
      business.library.calendar_new(business.weekmask.data(), days.data(), days.size(), &made);
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(business.library.message(status));
  business.calendar = CalendarPtr(made, CalendarFree{&business.library});
  business.covered_first = first;
  business.covered_last = last;
}

// Makes the calendar hold every holiday from `first` to `last` (clamped to
// the day-number range), widening what it covers by at least its own width so
// that queries spread over many years rebuild it only a few times.
void Cover(Business& business, std::int64_t first, std::int64_t last) {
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

const DaykitBusdayCalendar* CalendarFor(std::int64_t first, std::int64_t last) {
  Business& business = *State();
  Cover(business, first, last);
  return business.calendar.get();
}

void Check(int status) {
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(State()->library.message(status));
}

std::int32_t DateOf(const Call& call, std::size_t operand) {
  return static_cast<std::int32_t>(call.operands[operand].whole);
}

}  // namespace

void PrepareBusiness(const Call& call) {
  Business& business = State().emplace();
  business.library = OpenBusinessLibrary();
  const BusinessLibrary& library = business.library;
  const std::string mask = call.Has("--weekmask") ? call.Option("--weekmask").text : "1111100";
  if (library.parse_weekmask(mask.c_str(), business.weekmask.data()) != DAYKIT_BUSDAY_OK) {
    throw UsageError(Quoted("--weekmask", mask) +
                     " is not a working week: write seven flags from Monday (1111100) or "
                     "the days' names (Mon Tue Wed Thu Fri)");
  }
  if (std::all_of(business.weekmask.begin(), business.weekmask.end(),
                  [](std::uint8_t flag) { return flag == 0; })) {
    throw UsageError(Quoted("--weekmask", mask) + ": " +
                     library.message(DAYKIT_BUSDAY_NO_BUSINESS_DAYS));
  }
  if (call.Has("--roll")) {
    const std::string& roll = call.Option("--roll").text;
    if (library.parse_roll(roll.c_str(), &business.roll) != DAYKIT_BUSDAY_OK) {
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

int RunIsBusday(const Call& call, const Library&) {
  const std::int32_t day = DateOf(call, 0);
  std::uint8_t yes = 0;
  Check(State()->library.is_busday(CalendarFor(day, day), day, &yes));
  PrintLine(yes ? "yes" : "no");
  return yes ? 0 : 1;
}

int RunBusdayCount(const Call& call, const Library&) {
  const std::int32_t begin = DateOf(call, 0), end = DateOf(call, 1);
  const std::int64_t first = std::min(begin, end), last = std::int64_t{std::max(begin, end)} - 1;
  std::int64_t count = 0;
  Check(State()->library.count(CalendarFor(first, std::max(first, last)), begin, end, &count));
  PrintWhole(count);
  return 0;
}

// The walk from DATE to the answer looks only at a roll's reach around DATE
// and the days from there to the answer: holidays beyond cannot change it. With fewer
// holidays known the walk ends nearer, so an answer out of range stays so.
int RunBusdayOffset(const Call& call, const Library&) {
  Business& business = *State();
  const std::int32_t day = DateOf(call, 0);
  const std::int64_t offset = call.operands[1].whole;
  const auto working = std::count_if(business.weekmask.begin(), business.weekmask.end(),
                                     [](std::uint8_t flag) { return flag != 0; });
  const std::int64_t guess = offset / working * 7 + offset % working;
  std::int64_t first = std::min<std::int64_t>(day, day + guess) - kRollReach;
  std::int64_t last = std::max<std::int64_t>(day, day + guess) + kRollReach;
  for (;;) {
    Cover(business, first, last);
    DaykitDateSerial result = 0;
    const int status =
        business.library.offset(business.calendar.get(), day, offset, business.roll, &result);
    if (status == DAYKIT_BUSDAY_NAT) {
      PrintLine("NaT");
      return 0;
    }
    if (status == DAYKIT_BUSDAY_NOT_BUSINESS_DAY) {
      throw UsageError("DATE " + IsoDate(day) +
                       " is not a business day (--roll says where to move it)");
    }
    Check(status);
    std::uint8_t no_roll = 0;
    business.library.is_busday(business.calendar.get(), day, &no_roll);
    const std::int64_t reach = no_roll ? 0 : kRollReach;
    const std::int64_t low = std::min<std::int64_t>(day - reach, result);
    const std::int64_t high = std::max<std::int64_t>(day + reach, result);
    if ((low >= business.covered_first || business.covered_first == kFirstDay) &&
        (high <= business.covered_last || business.covered_last == kLastDay)) {
      PrintDate(call, result);
      return 0;
    }
    first = std::min(first, low);
    last = std::max(last, high);
  }
}

}  // namespace daykit::host
