#include "bench/business_bench.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "bench/inputs.h"
#include "daykit_business.h"

namespace daykit::bench {
namespace {

constexpr std::int32_t kSpans[] = {7, 365, 30000};

using CountFn = int (*)(const DaykitBusdayCalendar*, DaykitDateSerial, DaykitDateSerial, int64_t*);
using OffsetFn = int (*)(const DaykitBusdayCalendar*, DaykitDateSerial, int64_t, DaykitBusdayRoll,
                         DaykitDateSerial*);
using NewFn = int (*)(const uint8_t*, const DaykitDateSerial*, size_t, DaykitBusdayCalendar**);
using FreeFn = void (*)(DaykitBusdayCalendar*);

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
  static std::unique_ptr<DaykitBusdayCalendar, FreeFn> kept(nullptr, free);
  static const std::uint8_t kMondayToFriday[7] = {1, 1, 1, 1, 1, 0, 0};
  std::mt19937 generator(20240105);
  std::uniform_int_distribution<DaykitDateSerial> day(kFirstSerial, kLastSerial);
  DaykitDateSerial holidays[100];
  for (DaykitDateSerial& h : holidays) h = day(generator);
  DaykitBusdayCalendar* calendar = nullptr;
  if (make(kMondayToFriday, holidays, 100, &calendar) != DAYKIT_BUSDAY_OK) std::exit(2);
  kept.reset(calendar);
  return calendar;
}

// Offsets of up to the span's business days either way.
Column<std::int64_t> Offsets(std::int32_t span) {
  std::mt19937 generator(span);
  std::uniform_int_distribution<std::int64_t> offset(-(span * 5 / 7), span * 5 / 7);
  Column<std::int64_t> offsets{};
  for (std::int64_t& o : offsets) o = offset(generator);
  return offsets;
}

template <class Call>
void Register(const std::string& name, Call call) {
  benchmark::RegisterBenchmark(name.c_str(), [call](benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
      call(i);
      i = (i + 1) % kInputCount;
    }
  });
}

}  // namespace

void RegisterBusiness(const char* library_path) {
  void* library = dlopen(library_path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "daykit_bench: %s\n", dlerror());
    std::exit(2);
  }
  const DaykitBusdayCalendar* calendar =
      MakeCalendar(Bind<NewFn>(library, "daykit_busday_calendar_new"),
                   Bind<FreeFn>(library, "daykit_busday_calendar_free"));
  const auto count = Bind<CountFn>(library, "daykit_busday_count");
  const auto offset = Bind<OffsetFn>(library, "daykit_busday_offset");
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
  }
}

void RecordNumpy(const std::string& numpy_script, TimingReporter& timings) {
  const std::string command = "/usr/bin/python3 '" + numpy_script + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return;
  char name[128];
  double ns;
  while (std::fscanf(pipe, "%127s %lf", name, &ns) == 2) timings.Record(name, ns);
  pclose(pipe);
}

std::vector<RatioRow> BusinessRows() {
  std::vector<RatioRow> rows;
  for (const char* call : {"busday_count", "busday_offset"}) {
    for (std::int32_t span : kSpans) {
      const std::string name = std::string(call) + "/span:" + std::to_string(span);
      rows.push_back({name,
                      "numpy/" + name,
                      std::string("numpy ") + call + ", 1e6 pairs vectorised",
                      {{false, 0.5}, {true, 3.0}}});
    }
  }
  return rows;
}

}  // namespace daykit::bench
