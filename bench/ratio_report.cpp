/*
 * Turns benchmark runs into nanoseconds per call, keyed by name, and prints them as a Markdown
 * table of ratios and verdicts. ReportRuns stores times as the runs come in and Record adds those
 * from elsewhere; both must be done before PrintRatios, which reads them back through Nanoseconds.
 * A missing time travels as an empty optional through Quotient, ending as a dash in the cells and
 * as an unmet target in the count.
 */
#include "bench/ratio_report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace daykit::bench {
namespace {

double ToNanoseconds(double time, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return time;
    case benchmark::kMicrosecond:
      return time * 1e3;
    case benchmark::kMillisecond:
      return time * 1e6;
    case benchmark::kSecond:
      return time * 1e9;
  }
  return time;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::optional<double> Quotient(std::optional<double> time, std::optional<double> base) {
  // Written as not greater than 0 so that a NaN base is refused along with 0 and negatives.
  if (!time.has_value() || !base.has_value() || !(base.value() > 0)) return std::nullopt;
  return time.value() / base.value();
}

// 3.456 prints as 3.46 and 123.4 as 123.
std::string Ratio(double value) {
  return Fixed(value, value < 10 ? 2 : 0);
}

}  // namespace

TimingReporter::TimingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void TimingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string name = run.run_name.str();
    const auto elements = run.counters.find("elements");
    // An array call of 1000 elements timed at 5000 ns is stored as 5 ns; without a usable counter
    // the divisor is 1.
    const double per =
        elements != run.counters.end() && elements->second.value > 0 ? elements->second.value : 1.0;
    const double ns = ToNanoseconds(run.GetAdjustedCPUTime(), run.time_unit) / per;
    // With repetitions, single runs and aggregates arrive under the same run_name; of the
    // aggregates the median is kept and the others are dropped.
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name == "median") medians_[name] = ns;
    } else {
      const auto [it, added] = fastest_.emplace(name, ns);
      if (!added) it->second = std::min(it->second, ns);
    }
  }
}

std::optional<double> TimingReporter::Nanoseconds(const std::string& name) const {
  if (const auto it = medians_.find(name); it != medians_.end()) return it->second;
  if (const auto it = fastest_.find(name); it != fastest_.end()) return it->second;
  return std::nullopt;
}

void TimingReporter::Record(const std::string& name, double nanoseconds) {
  // Overwrites an earlier time of that name, though a median under it would still win in
  // Nanoseconds.
  fastest_[name] = nanoseconds;
}

int PrintRatios(std::ostream& out, const std::vector<RatioRow>& rows, const std::string& floor,
                const TimingReporter& timings) {
  const std::optional<double> floor_ns = timings.Nanoseconds(floor);
  out << "\nfloor (an empty int32_t f(int32_t) through a dlsym pointer): "
      << (floor_ns ? Fixed(*floor_ns, 2) + " ns" : std::string("not measured")) << "\n\n"
      << "| Entry point | ns/call | Reference | ns/call | x reference | x floor | Target | "
         "Result |\n"
      << "|---|---:|---|---:|---:|---:|---|---|\n";
  int unmet = 0;
  for (const RatioRow& row : rows) {
    const std::optional<double> ns = timings.Nanoseconds(row.measurement);
    const std::optional<double> ref_ns = timings.Nanoseconds(row.reference);
    const std::optional<double> to_ref = Quotient(ns, ref_ns);
    const std::optional<double> to_floor = Quotient(ns, floor_ns);

    std::string target, result = row.targets.empty() ? "" : "met";
    for (const Target& t : row.targets) {
      const std::optional<double> ratio = t.against_floor ? to_floor : to_ref;
      // One decimal, or two where the limit has them (0.25).
      const int decimals = t.limit * 10 == static_cast<int>(t.limit * 10) ? 1 : 2;
      target += (target.empty() ? "" : ", ") + std::string("<= ") + Fixed(t.limit, decimals) +
                (t.against_floor ? "x floor" : "x reference");
      // Each failing target adds to the count, but the cell keeps the last failure's word: a
      // missing reference followed by a missed floor target reads not met.
      if (!ratio || *ratio > t.limit) {
        result = ratio ? "not met" : "not measured";
        ++unmet;
      }
    }
    const auto cell = [](const std::optional<double>& v, bool ratio) {
      return v ? (ratio ? Ratio(*v) : Fixed(*v, 2)) : std::string("-");
    };
    out << "| " << row.measurement << " | " << cell(ns, false) << " | "
        << (row.reference.empty() ? "-" : row.reference_label) << " | " << cell(ref_ns, false)
        << " | " << cell(to_ref, true) << " | " << cell(to_floor, true) << " | "
        << (target.empty() ? "-" : target) << " | " << result << " |\n";
  }
  return unmet;
}

}  // namespace daykit::bench
