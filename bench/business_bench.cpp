/*
 * Times the business-day calls of a library opened at run time and names the rows by which they
 * are judged. RegisterBusiness loads the library, builds one calendar and passes both on; the
 * measurements it leaves behind hold raw function and calendar pointers, so library and calendar
 * must stay until the benchmarks have run. RecordNumpy then adds times read from another program's
 * output. BusinessRows ties the two together by name alone, so a name changed on one side shows up
 * in the table as not measured.
 */
#include "bench/business_bench.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/cycling.h"
#include "bench/inputs.h"
#include "daykit_business.h"

namespace daykit::bench {
namespace {

constexpr std::int32_t kSpans[] = {7, 365, 30000};
// The distinct inputs: more than the caches and a branch predictor hold, as
// numpy_busday.py's arrays.
constexpr std::size_t kDistinctCount = 1000000;
// Divides kDistinctCount evenly: the last chunk starts at 999000 and the next would pass the end,
// so RegisterPerElement wraps to 0 with no input left out.
constexpr std::size_t kArrayChunk = 1000;  // elements per array call

using IsFn = int (*)(const DaykitBusdayCalendar*, DaykitDateSerial, uint8_t*);
using CountFn = int (*)(const DaykitBusdayCalendar*, DaykitDateSerial, DaykitDateSerial, int64_t*);
using OffsetFn = int (*)(const DaykitBusdayCalendar*, DaykitDateSerial, int64_t, DaykitBusdayRoll,
                         DaykitDateSerial*);
using IsArrayFn = int (*)(const DaykitBusdayCalendar*, const DaykitDateSerial*, size_t, uint8_t*,
                          size_t*);
using CountArrayFn = int (*)(const DaykitBusdayCalendar*, const DaykitDateSerial*,
                             const DaykitDateSerial*, size_t, int64_t*, size_t*);
using OffsetArrayFn = int (*)(const DaykitBusdayCalendar*, const DaykitDateSerial*, const int64_t*,
                              size_t, DaykitBusdayRoll, DaykitDateSerial*, uint8_t*, size_t*);
using NewFn = int (*)(const uint8_t*, const DaykitDateSerial*, size_t, DaykitBusdayCalendar**);
using FreeFn = void (*)(DaykitBusdayCalendar*);

// Fn has to be given by the caller, since it appears just in the return type. The cast checks
// nothing, so the alias chosen must match the exported function's real signature.
template <class Fn>
Fn Bind(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "daykit_bench: no %s in the business library\n", name);
    std::exit(2);
  }
  return reinterpret_cast<Fn>(symbol);
}

// 100 holidays spread over the inputs' years, as numpy_busday.py makes them;
// kept to the end of the run.
const DaykitBusdayCalendar* MakeCalendar(NewFn make, FreeFn free) {
  // Built on the first call with that call's free as its deleter, which runs at exit, so the
  // library must still be loaded then. A second MakeCalendar would free the first calendar while
  // earlier measurements still point at it.
  static std::unique_ptr<DaykitBusdayCalendar, FreeFn> kept(nullptr, free);
  static const std::uint8_t kMondayToFriday[7] = {1, 1, 1, 1, 1, 0, 0};
  std::mt19937 generator(20240105);
  std::uniform_int_distribution<DaykitDateSerial> day(kFirstSerial, kLastSerial);
  DaykitDateSerial holidays[100];
  // Draws are independent: a day may come twice or fall on a weekend, so fewer than 100 weekdays
  // may be taken out.
  for (DaykitDateSerial& h : holidays) h = day(generator);
  DaykitBusdayCalendar* calendar = nullptr;
  if (make(kMondayToFriday, holidays, 100, &calendar) != DAYKIT_BUSDAY_OK) std::exit(2);
  kept.reset(calendar);
  return calendar;
}

// Offsets of up to the span's business days either way.
Column<std::int64_t> Offsets(std::int32_t span) {
  std::mt19937 generator(span);
  // Five business days to a week, in whole numbers: span 7 gives -5 to 5, 365 gives -260 to 260,
  // 30000 gives -21428 to 21428.
  std::uniform_int_distribution<std::int64_t> offset(-(span * 5 / 7), span * 5 / 7);
  Column<std::int64_t> offsets{};
  for (std::int64_t& o : offsets) o = offset(generator);
  return offsets;
}

// A million queries of a span: starts from 1801 to 2099 less the span, and
// offsets as Offsets gives them. Shared by the rows that read them.
struct Distinct {
  std::vector<DaykitDateSerial> starts, ends;
  std::vector<std::int64_t> offsets;
};
std::shared_ptr<const Distinct> DistinctInputs(std::int32_t span) {
  std::mt19937_64 generator(static_cast<std::uint64_t>(span) * 7919);
  // Drawing starts up to kLastSerial less the span keeps the ends in range: for 30000 the last
  // start is 79211 and its end 109211.
  std::uniform_int_distribution<DaykitDateSerial> start(kFirstSerial, kLastSerial - span);
  std::uniform_int_distribution<std::int64_t> offset(-(span * 5 / 7), span * 5 / 7);
  auto in = std::make_shared<Distinct>();
  for (std::size_t i = 0; i < kDistinctCount; ++i) {
    in->starts.push_back(start(generator));
    in->ends.push_back(in->starts.back() + span);
    in->offsets.push_back(offset(generator));
  }
  return in;
}

void RegisterIsBusday(void* library, const DaykitBusdayCalendar* calendar) {
  const auto is = Bind<IsFn>(library, "daykit_is_busday");
  const auto is_array = Bind<IsArrayFn>(library, "daykit_is_busday_array");
  Register("is_busday", [is, calendar, days = SpanStarts(0)](std::size_t i) {
    std::uint8_t answer;
    benchmark::DoNotOptimize(is(calendar, days[i], &answer));
    benchmark::DoNotOptimize(answer);
  });
  const std::shared_ptr<const Distinct> in = DistinctInputs(0);
  Register(
      "is_busday/distinct",
      [is, calendar, in](std::size_t i) {
        std::uint8_t answer;
        benchmark::DoNotOptimize(is(calendar, in->starts[i], &answer));
        benchmark::DoNotOptimize(answer);
      },
      kDistinctCount);
  // The buffer sits behind a shared_ptr so that copies of the lambda write to one allocation, and
  // so that the lambda's const call operator may write to it.
  RegisterPerElement(
      "is_busday_array",
      [is_array, calendar, in,
       out = std::make_shared<std::vector<std::uint8_t>>(kArrayChunk)](std::size_t first) {
        benchmark::DoNotOptimize(
            is_array(calendar, in->starts.data() + first, kArrayChunk, out->data(), nullptr));
        // Makes the compiler treat the bytes behind out as read, so the stores count as needed
        // work.
        benchmark::ClobberMemory();
      },
      kArrayChunk, kDistinctCount);
}

void RegisterCountAndOffset(void* library, const DaykitBusdayCalendar* calendar) {
  const auto count = Bind<CountFn>(library, "daykit_busday_count");
  const auto offset = Bind<OffsetFn>(library, "daykit_busday_offset");
  const auto count_array = Bind<CountArrayFn>(library, "daykit_busday_count_array");
  const auto offset_array = Bind<OffsetArrayFn>(library, "daykit_busday_offset_array");
  for (std::int32_t span : kSpans) {
    const std::string s = std::to_string(span);
    Register("busday_count/span:" + s,
             [count, calendar, starts = SpanStarts(span), span](std::size_t i) {
               std::int64_t n;
               benchmark::DoNotOptimize(count(calendar, starts[i], starts[i] + span, &n));
               benchmark::DoNotOptimize(n);
             });
    Register("busday_offset/span:" + s, [offset, calendar, starts = SpanStarts(span),
                                         offsets = Offsets(span)](std::size_t i) {
      DaykitDateSerial day;
      benchmark::DoNotOptimize(offset(calendar, starts[i], offsets[i], DAYKIT_ROLL_FORWARD, &day));
      benchmark::DoNotOptimize(day);
    });

    // One set for the four rows below; the lambdas share ownership, so it lives until the last of
    // them is destroyed.
    const std::shared_ptr<const Distinct> in = DistinctInputs(span);
    Register(
        "busday_count/span:" + s + "/distinct",
        [count, calendar, in](std::size_t i) {
          std::int64_t n;
          benchmark::DoNotOptimize(count(calendar, in->starts[i], in->ends[i], &n));
          benchmark::DoNotOptimize(n);
        },
        kDistinctCount);
    Register(
        "busday_offset/span:" + s + "/distinct",
        [offset, calendar, in](std::size_t i) {
          DaykitDateSerial day;
          benchmark::DoNotOptimize(
              offset(calendar, in->starts[i], in->offsets[i], DAYKIT_ROLL_FORWARD, &day));
          benchmark::DoNotOptimize(day);
        },
        kDistinctCount);
    RegisterPerElement(
        "busday_count_array/span:" + s,
        [count_array, calendar, in,
         out = std::make_shared<std::vector<std::int64_t>>(kArrayChunk)](std::size_t first) {
          benchmark::DoNotOptimize(count_array(calendar, in->starts.data() + first,
                                               in->ends.data() + first, kArrayChunk, out->data(),
                                               nullptr));
          benchmark::ClobberMemory();
        },
        kArrayChunk, kDistinctCount);
    RegisterPerElement(
        "busday_offset_array/span:" + s,
        [offset_array, calendar, in,
         out = std::make_shared<std::vector<DaykitDateSerial>>(kArrayChunk)](std::size_t first) {
          // The two nulls decline has_day and refused. Without has_day, OffsetPass in
          // business/arrays.cpp ends at the first nat status instead of marking it, so the
          // per-element time holds for inputs that yield none.
          benchmark::DoNotOptimize(
              offset_array(calendar, in->starts.data() + first, in->offsets.data() + first,
                           kArrayChunk, DAYKIT_ROLL_FORWARD, out->data(), nullptr, nullptr));
          benchmark::ClobberMemory();
        },
        kArrayChunk, kDistinctCount);
  }
}

}  // namespace

void RegisterBusiness(const char* library_path) {
  // RTLD_NOW resolves the functions at load, so no lazy binding falls inside a timed call. The
  // handle is not closed, because the measurements go on using its functions.
  void* library = dlopen(library_path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "daykit_bench: %s\n", dlerror());
    std::exit(2);
  }
  const DaykitBusdayCalendar* calendar =
      MakeCalendar(Bind<NewFn>(library, "daykit_busday_calendar_new"),
                   Bind<FreeFn>(library, "daykit_busday_calendar_free"));
  // In this order, so that the count and offset rows draw the inputs they
  // drew before the is_busday rows were added.
  RegisterCountAndOffset(library, calendar);
  RegisterIsBusday(library, calendar);
}

void RecordNumpy(const std::string& command_line, TimingReporter& timings) {
  // Joining stderr to the pipe keeps the script's messages off the console; a line that is not a
  // name and a number ends the reading below.
  const std::string command = command_line + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return;
  char name[128];
  double ns;
  while (std::fscanf(pipe, "%127s %lf", name, &ns) == 2) timings.Record(name, ns);
  pclose(pipe);
}

std::vector<RatioRow> BusinessRows() {
  // The flag picks the floor over the row's reference and the number is the greatest ratio
  // allowed: kNumpy asks for at most half of numpy's time, kFloor for at most three floors.
  const Target kNumpy{false, 0.5}, kFloor{true, 3.0}, kCycled{false, 2.0}, kPython{false, 0.25};
  std::vector<RatioRow> rows;
  // Each call's rows: cycled inputs, distinct ones, the array form, then
  // Python's on numpy arrays (conversion included).
  const auto add = [&](const std::string& call, const std::string& suffix,
                       const std::string& what) {
    // For busday_count with suffix /span:7 the four rows measure busday_count/span:7,
    // busday_count/span:7/distinct, busday_count_array/span:7 and python/busday_count/span:7;
    // _array goes before the span, as in RegisterCountAndOffset.
    const std::string name = call + suffix;
    const std::string numpy = "numpy/" + name;
    const std::string label = "numpy " + call + ", 1e6 " + what + " vectorised";
    rows.push_back({name, numpy, label, {kNumpy, kFloor}});
    rows.push_back({name + "/distinct", name, "the same, 4096 cycled inputs", {kCycled}});
    rows.push_back({call + "_array" + suffix, numpy, label, {}});
    rows.push_back({"python/" + name, numpy, label, {kPython}});
  };
  add("is_busday", "", "days");
  for (const char* call : {"busday_count", "busday_offset"}) {
    for (std::int32_t span : kSpans) add(call, "/span:" + std::to_string(span), "pairs");
  }
  // One Python call for one day: at the module level, on a BusinessCalendar,
  // and numpy's with busdaycal=.
  for (const std::string call : {"is_busday", "busday_count", "busday_offset"}) {
    const std::string python = "python/" + call + "/scalar";
    // The two rows form a chain: the module-level call may take 1.5 times the calendar's, and the
    // calendar's no more than numpy's.
    rows.push_back(
        {python, python + "_calendar", "the same on a BusinessCalendar", {{false, 1.5}}});
    rows.push_back({python + "_calendar",
                    "numpy/" + call + "/scalar",
                    "numpy " + call + ", one day, busdaycal=",
                    {{false, 1.0}}});
  }
  return rows;
}

}  // namespace daykit::bench
