// The business calendar's rows of daykit_bench: is_busday, busday_count and
// busday_offset of the shipped libdaykit-business.so.1, with 100 holidays,
// over 4096 cycled inputs and over a million distinct ones, one call per
// query and in the array forms, against the floor and against numpy's
// vectorised calls; and the Python package's calls on numpy arrays and on
// single days beside numpy's, which bench/numpy_busday.py times in the same
// run.
#pragma once

#include <string>
#include <vector>

#include "bench/ratio_report.h"

namespace daykit::bench {

// Binds the library's calls with dlopen and dlsym and registers the
// measurements; exits with status 2 when the library does not load.
void RegisterBusiness(const char* library_path);

// Runs command (bench/numpy_busday.py and its arguments) and records the
// times it prints in timings; a script that cannot run leaves them
// unmeasured (the targets that need them then count as not met).
void RecordNumpy(const std::string& command, TimingReporter& timings);

std::vector<RatioRow> BusinessRows();

}  // namespace daykit::bench
