// The subcommands of the twelve pure entry points: each passes its operands
// and flags straight through and prints the result.
#include <cstdint>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/text/output.h"

namespace daykit::host {
namespace {

std::int32_t DateOf(const Call& call, std::size_t operand) {
  return static_cast<std::int32_t>(call.operands[operand].whole);
}

}  // namespace

int RunDow(const Call& call, const Library& library) {
  const std::string& style = call.Option("--style").text;
  PrintText(call,
            library.entries.dow(DateOf(call, 0), style.c_str(), FlagOf(call, "--abbreviate")));
  return 0;
}

int RunMoy(const Call& call, const Library& library) {
  const std::string& style = call.Option("--style").text;
  PrintText(call,
            library.entries.moy(DateOf(call, 0), style.c_str(), FlagOf(call, "--abbreviate")));
  return 0;
}

int RunCadate(const Call& call, const Library& library) {
  PrintText(call, library.entries.cadate(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunSinceBoy(const Call& call, const Library& library) {
  PrintWhole(library.entries.since_boy(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunDaysEoy(const Call& call, const Library& library) {
  PrintWhole(library.entries.days_eoy(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunDaysBetween(const Call& call, const Library& library) {
  PrintWhole(
      library.entries.days_between(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")));
  return 0;
}

int RunInRange(const Call& call, const Library& library) {
  PrintWhole(library.entries.rdate(DateOf(call, 0), DateOf(call, 1), DateOf(call, 2)));
  return 0;
}

int RunQuarter(const Call& call, const Library& library) {
  PrintWhole(library.entries.quarter_year(DateOf(call, 0), DateOf(call, 1),
                                          FlagOf(call, "--calendar-year")));
  return 0;
}

int RunWorkDays(const Call& call, const Library& library) {
  PrintWhole(library.entries.work_days(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")));
  return 0;
}

int RunBDate(const Call& call, const Library& library) {
  const auto days = static_cast<std::int16_t>(call.operands[1].whole);
  PrintDate(call, library.entries.bdate(DateOf(call, 0), days, FlagOf(call, "--next-day")));
  return 0;
}

int RunRoundOff(const Call& call, const Library& library) {
  PrintReal(library.entries.round_off(call.operands[0].real, call.operands[1].real));
  return 0;
}

int RunConvHours(const Call& call, const Library& library) {
  PrintWhole(library.entries.conv_hours(static_cast<std::int32_t>(call.operands[0].whole)));
  return 0;
}

}  // namespace daykit::host
