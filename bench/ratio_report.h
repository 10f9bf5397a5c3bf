// Collects the time per call of every measurement, then prints each entry
// point's ratio to its reference and to the floor, and whether its speed
// targets are met.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace daykit::bench {

// A target holds when the measurement's ratio to the reference (or to the
// floor) is at most the limit.
struct Target {
  bool against_floor;
  double limit;
};

struct RatioRow {
  std::string measurement;      // benchmark name of the entry point
  std::string reference;        // benchmark name of its reference; empty for none
  std::string reference_label;  // how the table names the reference
  std::vector<Target> targets;
};

// The console report, plus the nanoseconds per call of each benchmark (per
// element for one with an "elements" counter): the median when repetitions
// were run, else the fastest run.
class TimingReporter : public benchmark::ConsoleReporter {
 public:
  TimingReporter();  // in colour only on a terminal
  void ReportRuns(const std::vector<Run>& runs) override;
  std::optional<double> Nanoseconds(const std::string& name) const;
  // A time measured outside Google Benchmark (another program's), to be read
  // back by Nanoseconds like the runs'.
  void Record(const std::string& name, double nanoseconds);

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> fastest_;
};

// Prints the table in Markdown; floor names the floor's benchmark. Returns how
// many targets were not met (or could not be measured).
int PrintRatios(std::ostream& out, const std::vector<RatioRow>& rows, const std::string& floor,
                const TimingReporter& timings);

}  // namespace daykit::bench
