// The subcommands of the twelve pure entry points: each passes its operands
// and flags straight through and prints the result.
#include <cstdint>
#include <string>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/text/output.h"
#include "programs/daykit/text/today.h"

namespace daykit::host {
namespace {

std::int32_t DateOf(const Call& call, std::size_t operand) {
  return static_cast<std::int32_t>(call.operands[operand].whole);
}

const Entries& EntriesOf(Session& session) {
  return session.libraries.Edition().entries;
}

// The day OTHER or LAST stands for: today with --today, which waives it.
std::int64_t SecondDateOf(const Call& call) {
  return call.Has("--today") ? TodaySerial() : call.operands[1].whole;
}

// A count that the library returns as a short, which wraps modulo 65536: the
// true count is the one within 32768 of `estimate` that wraps to `result`.
// Printed where the short holds it; refused, naming it, where the short cannot.
void PrintCount(std::int16_t result, std::int64_t estimate) {
  const auto off = static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<std::uint16_t>(result) - static_cast<std::uint16_t>(estimate)));
  const std::int64_t count = estimate + off;
  if (count != result) {
    throw UsageError("the count is " + std::to_string(count) +
                     ", outside the 16-bit result's range -32768 to 32767");
  }
  PrintWhole(count);
}

}  // namespace

int RunDow(const Call& call, Session& session) {
  const std::string& style = call.Option("--style").text;
  PrintText(call,
            EntriesOf(session).dow(DateOf(call, 0), style.c_str(), FlagOf(call, "--abbreviate")));
  return 0;
}

int RunMoy(const Call& call, Session& session) {
  const std::string& style = call.Option("--style").text;
  PrintText(call,
            EntriesOf(session).moy(DateOf(call, 0), style.c_str(), FlagOf(call, "--abbreviate")));
  return 0;
}

int RunCadate(const Call& call, Session& session) {
  PrintText(call, EntriesOf(session).cadate(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunSinceBoy(const Call& call, Session& session) {
  PrintWhole(EntriesOf(session).since_boy(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunDaysEoy(const Call& call, Session& session) {
  PrintWhole(EntriesOf(session).days_eoy(DateOf(call, 0), FlagOf(call, "--today")));
  return 0;
}

int RunDaysBetween(const Call& call, Session& session) {
  const std::int64_t exact = call.operands[0].whole - SecondDateOf(call) + 1;
  PrintCount(
      EntriesOf(session).days_between(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")),
      exact);
  return 0;
}

int RunInRange(const Call& call, Session& session) {
  PrintWhole(EntriesOf(session).rdate(DateOf(call, 0), DateOf(call, 1), DateOf(call, 2)));
  return 0;
}

int RunQuarter(const Call& call, Session& session) {
  PrintWhole(EntriesOf(session).quarter_year(DateOf(call, 0), DateOf(call, 1),
                                             FlagOf(call, "--calendar-year")));
  return 0;
}

int RunWorkDays(const Call& call, Session& session) {
  // Five days in seven: within a few days of the count.
  const std::int64_t span = SecondDateOf(call) - call.operands[0].whole + 1;
  PrintCount(
      EntriesOf(session).work_days(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")),
      span > 0 ? span * 5 / 7 : 0);
  return 0;
}

int RunBDate(const Call& call, Session& session) {
  const auto days = static_cast<std::int16_t>(call.operands[1].whole);
  PrintDate(call, EntriesOf(session).bdate(DateOf(call, 0), days, FlagOf(call, "--next-day")));
  return 0;
}

int RunRoundOff(const Call& call, Session& session) {
  PrintReal(EntriesOf(session).round_off(call.operands[0].real, call.operands[1].real));
  return 0;
}

int RunConvHours(const Call& call, Session& session) {
  PrintWhole(EntriesOf(session).conv_hours(static_cast<std::int32_t>(call.operands[0].whole)));
  return 0;
}

}  // namespace daykit::host
