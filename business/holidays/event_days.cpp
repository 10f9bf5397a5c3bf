/*
 * Turns one holiday event into runs of days handed to a SpanDays. The start, each rule, the extra
 * starts and the extra spans are walked in turn, and every walk has its own mark of the last day
 * covered. Overlaps are thus trimmed within a walk, while two walks may hand over the same day,
 * and a run may reach outside the asked span.
 */
#include "business/holidays/event_days.h"

#include <algorithm>

namespace daykit::business {
namespace {

// Occurrence starts, ascending, to the days they cover: each covers `length`
// days, and a day already covered is not added again.
class Occurrences final : public DayReceiver {
 public:
  Occurrences(const HolidayEvent& event, SpanDays& days)
      : excluded_(event.excluded), length_(event.length), days_(days) {}

  void Day(std::int64_t start) override {
    if (!std::binary_search(excluded_.begin(), excluded_.end(), start)) Cover(start, start);
  }

  // Every start from first to last but the excluded ones.
  void Run(std::int64_t first, std::int64_t last) override {
    // Excluded starts cut the run into pieces: starts 10 to 20 with 13 excluded become 10 to 12
    // and 14 to 20.
    auto skip = std::lower_bound(excluded_.begin(), excluded_.end(), first);
    for (; skip != excluded_.end() && *skip <= last; ++skip) {
      if (*skip > first) Cover(first, *skip - 1);
      first = *skip + 1;
    }
    if (first <= last) Cover(first, last);
  }

 private:
  void Cover(std::int64_t first_start, std::int64_t last_start) {
    // Relies on ascending starts. With a length of 3, start 10 adds days 10 to 12, and start 11
    // then adds only day 13.
    const std::int64_t from = std::max(first_start, covered_ + 1);
    const std::int64_t to = last_start + length_ - 1;
    if (from <= to) days_.Add(from, to);
    covered_ = std::max(covered_, to);
  }

  const std::vector<std::int64_t>& excluded_;
  std::int64_t length_;
  SpanDays& days_;
  std::int64_t covered_ = INT64_MIN / 2;
};

}  // namespace

void AddEventDays(const HolidayEvent& event, std::int64_t first, std::int64_t last, RuleWork& work,
                  SpanDays& days) {
  const std::int64_t reach = event.length - 1;  // days an occurrence covers after its start
  {
    Occurrences start(event, days);
    if (event.start.day + reach >= first && event.start.day <= last) start.Day(event.start.day);
  }
  for (const RuleDays& rule : event.rules) {
    Occurrences occurrences(event, days);
    std::int64_t before = 0;
    // All occurrences of an event have one length, so the latest start before the span reaches
    // furthest into it and no earlier one is needed. It goes in ahead of the rule's other starts
    // to keep them ascending. With a reach of 0 no earlier start can matter.
    if (reach > 0 && rule.LastAtOrBefore(first - 1, event.excluded, work, before) &&
        before + reach >= first) {
      occurrences.Day(before);
    }
    rule.Give(first, last, work, occurrences);
  }
  {
    Occurrences extra(event, days);
    const auto from =
        std::lower_bound(event.extra_starts.begin(), event.extra_starts.end(), first - reach);
    for (auto start = from; start != event.extra_starts.end() && *start <= last; ++start) {
      work.budget.Spend(1);
      extra.Day(*start);
    }
  }
  std::int64_t covered = INT64_MIN / 2;
  for (const auto& [span_first, span_last] : event.extra_spans) {
    // The spans are sorted by their first day, so all that follow begin too late as well.
    if (span_first > last) break;
    work.budget.Spend(1);
    if (std::binary_search(event.excluded.begin(), event.excluded.end(), span_first)) continue;
    if (span_last >= first && span_last > covered)
      days.Add(std::max(span_first, covered + 1), span_last);
    covered = std::max(covered, span_last);
  }
}

}  // namespace daykit::business
