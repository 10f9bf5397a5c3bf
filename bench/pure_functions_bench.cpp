// Nanoseconds per call of the twelve pure entry points of the shipped 32-bit
// library, bound with dlopen and dlsym as a host binds them, beside their
// references and the floor, then the ratio table. The references see dates of
// 1801 to 2099 only (the reference library's years are 16-bit); the
// "any_serial" rows check that the library keeps its speed over every int32_t.
// The business calendar's rows follow (bench/business_bench.h).
//
// usage: daykit_bench [benchmark flags]
//   DAYKIT_BENCH_LIBRARY, DAYKIT_BENCH_FLOOR, DAYKIT_BENCH_BUSINESS and
//   DAYKIT_BENCH_PYTHON_PACKAGE override the paths of the library, of the
//   floor's module, of the business library and of the laid-out Python
//   package (by default those of this build; without a package, the Python
//   rows go unmeasured).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/business_bench.h"
#include "bench/cycling.h"
#include "bench/inputs.h"
#include "bench/ratio_report.h"
#include "bench/references.h"
#include "daykit.h"

namespace daykit::bench {
namespace {

// RegisterExports, RegisterReferences and Rows all build names from this list, so that
// WorkDays/span:7 finds its ref/work_days_loop/span:7.
constexpr std::int32_t kSpans[] = {7, 365, 30000};  // WorkDays: last - first
constexpr std::int16_t kDayCounts[] = {7, 30000};   // BDate: days in -n .. n
using FloorFn = std::int32_t (*)(std::int32_t);

// An empty variable counts as unset, so it cannot switch a path off: the fallback is taken then
// too.
const char* PathFrom(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// Exits with status 2 on failure, so callers use the handle unchecked. It stays open to the end,
// since pointers taken from it are called during the run.
void* Open(const char* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "daykit_bench: %s\n", dlerror());
    std::exit(2);
  }
  return handle;
}

DaykitEntryPoints BindExports(void* library) {
  DaykitEntryPoints entries{};
  // A non-zero return is taken as the ordinal that could not be bound, and ends the run before
  // anything is measured.
  if (const int missing = daykit_bind_all_as(library, DAYKIT_EDITION32, 1, &entries)) {
    std::fprintf(stderr, "daykit_bench: no entry point for ordinal %d\n", missing);
    std::exit(2);
  }
  return entries;
}

// Hides a pointer's value from the optimizer, so that a reference is called
// through the pointer like an entry point and never inlined.
template <class Fn>
Fn Opaque(Fn fn) {
  // The empty asm claims to read and rewrite fn in a register, so the compiler can no longer
  // assume which function it holds; the template itself adds no instruction.
  asm volatile("" : "+r"(fn));
  return fn;
}

// Each lambda copies its function pointer out of e, so e may be a temporary, as main passes it; in
// is held by reference and must outlive the benchmark run.
void RegisterExports(const DaykitEntryPoints& e, const Inputs& in) {
  Register("ConvHours", [f = e.conv_hours, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.clock_times[i]));
  });
  Register("DOW",
           [f = e.dow, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.dates[i], "", 0)); });
  Register("RDATE", [f = e.rdate, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i], in.lows[i], in.highs[i]));
  });
  Register("MOY",
           [f = e.moy, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.dates[i], "", 0)); });
  // The same function as MOY, over dates far outside 1801 to 2099; the references cannot take
  // those, so Rows compares it with the reference's time on in.dates.
  Register("MOY/any_serial", [f = e.moy, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.any_dates[i], "", 0));
  });
  Register("CADATE",
           [f = e.cadate, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.dates[i], 0)); });
  Register("SinceBOY",
           [f = e.since_boy, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.dates[i], 0)); });
  Register("SinceBOY/any_serial", [f = e.since_boy, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.any_dates[i], 0));
  });
  Register("DaysEoy",
           [f = e.days_eoy, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.dates[i], 0)); });
  Register("QuarterYear", [f = e.quarter_year, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i], in.fiscal_starts[i], 0));
  });
  Register("DaysBetween", [f = e.days_between, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i], in.others[i], 0));
  });
  // The end, starts[i] + span, is worked out inside the timed call, here and in the reference
  // loop, so both sides carry that addition.
  for (std::int32_t span : kSpans) {
    Register("WorkDays/span:" + std::to_string(span),
             [f = e.work_days, starts = SpanStarts(span), span](std::size_t i) {
               benchmark::DoNotOptimize(f(starts[i], starts[i] + span, 0));
             });
  }
  for (std::int16_t largest : kDayCounts) {
    Register("BDate/days:" + std::to_string(largest),
             [f = e.bdate, &in, counts = DayCounts(largest)](std::size_t i) {
               benchmark::DoNotOptimize(f(in.dates[i], counts[i], 0));
             });
  }
  Register("RoundOff", [f = e.round_off, &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.values[i], in.units[i]));
  });
}

void RegisterReferences(FloorFn floor, const Inputs& in) {
  // main gives PrintRatios this name; under another one the x floor column would hold dashes and
  // each floor target would count as unmet.
  Register("floor",
           [f = floor, &in](std::size_t i) { benchmark::DoNotOptimize(f(in.clock_times[i])); });
  // Opaque gives each reference the indirect call that an entry point pays, so the ratio compares
  // the work behind the call.
  Register("ref/weekday", [f = Opaque(&RefWeekday), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i]));
  });
  Register("ref/days_to_civil", [f = Opaque(&RefDaysToCivil), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i]));
  });
  // The civil dates are converted ahead, so that the row times the way back alone; the array is
  // local, so the lambda captures it by value.
  Column<date::year_month_day> civil{};
  for (std::size_t i = 0; i < kInputCount; ++i) civil[i] = RefDaysToCivil(in.dates[i]);
  Register("ref/civil_to_days", [f = Opaque(&RefCivilToDays), civil](std::size_t i) {
    benchmark::DoNotOptimize(f(civil[i]));
  });
  Register("ref/day_of_year", [f = Opaque(&RefDayOfYear), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i]));
  });
  Register("ref/quarter", [f = Opaque(&RefQuarter), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.dates[i], in.fiscal_starts[i]));
  });
  // The reference goes day by day, so its time grows with the span and the ratio to it means
  // something different for each; the WorkDays targets are set against the floor, which does not
  // change with the span.
  for (std::int32_t span : kSpans) {
    Register("ref/work_days_loop/span:" + std::to_string(span),
             [f = Opaque(&RefWorkDaysLoop), starts = SpanStarts(span), span](std::size_t i) {
               benchmark::DoNotOptimize(f(starts[i], starts[i] + span));
             });
  }
  Register("ref/round_half_away", [f = Opaque(&RefRoundHalfAway), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.values[i], in.units[i]));
  });
  Register("ref/round_std", [f = Opaque(&RefRoundStd), &in](std::size_t i) {
    benchmark::DoNotOptimize(f(in.values[i], in.units[i]));
  });
}

// The first two strings must equal the measured names exactly; an empty reference leaves its
// column as a dash, and an empty target list leaves the row unjudged.
std::vector<RatioRow> Rows() {
  constexpr Target kConversion{false, 0.6};  // at most 0.6x the reference library
  const char* const days_to_civil = "date: sys_days -> year_month_day";
  const char* const day_of_year = "date: sys_days -> year_month_day -> sys_days";
  std::vector<RatioRow> rows = {
      {"ConvHours", "", "", {}},
      {"DOW", "ref/weekday", "date: weekday", {{true, 3.0}}},
      {"RDATE", "", "", {{true, 1.5}}},
      {"MOY", "ref/days_to_civil", days_to_civil, {kConversion, {true, 3.0}}},
      {"MOY/any_serial", "ref/days_to_civil", days_to_civil, {kConversion, {true, 3.0}}},
      {"CADATE", "ref/days_to_civil", days_to_civil, {kConversion, {true, 3.0}}},
      {"SinceBOY", "ref/day_of_year", day_of_year, {kConversion}},
      {"SinceBOY/any_serial", "ref/day_of_year", day_of_year, {kConversion}},
      {"DaysEoy", "ref/day_of_year", day_of_year, {kConversion}},
      {"QuarterYear",
       "ref/quarter",
       "date: year_month_day of the start, 4 bounds back",
       {kConversion}},
      {"DaysBetween", "", "", {{true, 1.5}}},
  };
  for (std::int32_t span : kSpans) {
    const std::string s = std::to_string(span);
    rows.push_back({"WorkDays/span:" + s,
                    "ref/work_days_loop/span:" + s,
                    "per-day loop over " + s + " days",
                    {{true, 2.0}}});
  }
  for (std::int16_t largest : kDayCounts) {
    rows.push_back({"BDate/days:" + std::to_string(largest), "", "", {{true, 2.0}}});
  }
  // RoundOff is measured once and listed twice, against two references; the first row alone has a
  // target, so a miss is counted once.
  rows.push_back({"RoundOff", "ref/round_std", "std::round(x / u) * u", {{false, 1.2}}});
  rows.push_back({"RoundOff", "ref/round_half_away", "INT(q + 0.5) in doubles", {}});
  rows.push_back({"ref/civil_to_days", "", "", {}});
  return rows;
}

}  // namespace
}  // namespace daykit::bench

int main(int argc, char** argv) {
  using namespace daykit::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  void* library = Open(PathFrom("DAYKIT_BENCH_LIBRARY", DAYKIT_BENCH_LIBRARY));
  void* floor_module = Open(PathFrom("DAYKIT_BENCH_FLOOR", DAYKIT_BENCH_FLOOR));
  void* floor = dlsym(floor_module, "Floor");
  if (floor == nullptr) {
    std::fprintf(stderr, "daykit_bench: no Floor in the floor module\n");
    return 2;
  }

  const Inputs& inputs = BenchInputs();
  // Benchmarks run in registration order by default, so the floor comes first and the business
  // rows last.
  RegisterReferences(reinterpret_cast<FloorFn>(floor), inputs);
  RegisterExports(BindExports(library), inputs);
  RegisterBusiness(PathFrom("DAYKIT_BENCH_BUSINESS", DAYKIT_BENCH_BUSINESS));

  TimingReporter timings;
  benchmark::RunSpecifiedBenchmarks(&timings);
  std::string numpy = std::string("/usr/bin/python3 '") + DAYKIT_BENCH_NUMPY + "'";
  // The package path is empty when neither the variable nor the build gives one; the script then
  // runs without --package.
  if (const char* package = PathFrom("DAYKIT_BENCH_PYTHON_PACKAGE", DAYKIT_BENCH_PYTHON_PACKAGE);
      *package != '\0') {
    numpy += std::string(" --package '") + package + "'";
  }
  // Runs after the benchmarks, so the script does not compete with them for the processor, and
  // before PrintRatios, which reads what it records.
  RecordNumpy(numpy, timings);
  std::vector<RatioRow> rows = Rows();
  for (RatioRow& row : BusinessRows()) rows.push_back(std::move(row));
  const int unmet = PrintRatios(std::cout, rows, "floor", timings);
  std::cout << "\n" << unmet << " target(s) not met\n";
  benchmark::Shutdown();
  // Unmet targets are reported in the text alone; the exit status is 0 either way.
  return 0;
}
