// date and seq: dates printed as they are, and runs of them, for the shell.
// Neither loads a library, but seq --busdays, which asks the business
// library of each date.
#include <algorithm>
#include <cstdint>

#include "programs/daykit/commands/handlers.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/text/output.h"

namespace daykit::host {
namespace {

// seq asks the calendar for this many days at a time, so that an iCalendar
// file is expanded a block ahead, not a day at a time.
constexpr std::int64_t kBlock = 4096;

std::int64_t StepOf(const Call& call) {
  return call.Has("--step") ? call.Option("--step").whole : 1;
}

}  // namespace

int RunDate(const Call& call, Session&) {
  PrintDate(call, static_cast<std::int32_t>(call.operands[0].whole));
  return 0;
}

void PrepareSeq(const Call& call, Session& session) {
  if (StepOf(call) == 0)
    throw UsageError(
        "--step '0' never leaves START: give a step of 1 or more days, or back with a negative "
        "one");
  if (call.Has("--busdays")) return PrepareBusiness(call, session);
  for (const char* option : {"--weekmask", "--holidays"}) {
    if (call.Has(option))
      throw UsageError(std::string(option) +
                       " says which days --busdays keeps: give --busdays too");
  }
}

int RunSeq(const Call& call, Session& session) {
  const std::int64_t start = call.operands[0].whole, end = call.operands[1].whole;
  const std::int64_t step = StepOf(call);
  BusinessState* business = call.Has("--busdays") ? &*session.business : nullptr;
  const DaykitBusdayCalendar* calendar = nullptr;
  std::int64_t block_end =
      start;  // the calendar holds the holidays up to here (back to, going back)
  // 64-bit days: a step past an end of int32_t ends the run, never wraps.
  for (std::int64_t day = start; (step > 0 ? day <= end : day >= end) && !OutputFailed();
       day += step) {
    if (business != nullptr) {
      if (calendar == nullptr || (step > 0 ? day > block_end : day < block_end)) {
        block_end = step > 0 ? std::min(day + kBlock, end) : std::max(day - kBlock, end);
        calendar = CalendarFor(*business, std::min(day, block_end), std::max(day, block_end));
      }
      std::uint8_t yes = 0;
      Check(*business,
            business->library->is_busday(calendar, static_cast<std::int32_t>(day), &yes));
      if (!yes) continue;
    }
    PrintDate(call, static_cast<std::int32_t>(day));
  }
  return 0;
}

}  // namespace daykit::host
