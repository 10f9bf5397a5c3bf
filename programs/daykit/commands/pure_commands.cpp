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

const Entries& EntriesOf(Session& session) {
  return session.libraries.Edition().entries;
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
  PrintWhole(
      EntriesOf(session).days_between(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")));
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
  PrintWhole(
      EntriesOf(session).work_days(DateOf(call, 0), DateOf(call, 1), FlagOf(call, "--today")));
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
