// The business calendar's rows of daykit_bench: busday_count and
// busday_offset of the shipped libdaykit-business.so.1, with 100 holidays,
// against the floor and against numpy's vectorised calls, which
// bench/numpy_busday.py times in the same run.
#pragma once

#include <string>
#include <vector>

#include "bench/ratio_report.h"

namespace daykit::bench {

// Binds the library's calls with dlopen and dlsym and registers the
// measurements; exits with status 2 when the library does not load.
void RegisterBusiness(const char* library_path);

// Runs numpy_script and records its times in timings; a script that cannot
// run leaves them unmeasured (the targets that need them then count as not
// met).
void RecordNumpy(const std::string& numpy_script, TimingReporter& timings);

std::vector<RatioRow> BusinessRows();

}  // namespace daykit::bench
