#!/usr/bin/python3
"""numpy's nanoseconds per element of is_busday, busday_count and
busday_offset, each called once, vectorised, on 1 000 000 days or pairs, and
per call on one day: the references of the business calendar's rows in
daykit_bench, which runs this script in the same run. With --package, the
daykit package found there is timed beside numpy on the same arrays and days.

Prints one line per measurement, "NAME NANOSECONDS", for the spans given
(default 7 365 30000). The pairs are those of daykit_bench: starts between
1801 and 2099, a Monday-to-Friday week and 100 holidays spread over the
same years, offsets of the span's business days (5/7 of it) either way. The
daykit calls are numpy's with np. replaced by daykit., numpy's own
busdaycalendar included; a module-level call on one day names the weekmask
and the holidays (a list of dates), as a caller without a calendar does."""

import argparse
import datetime
import sys
import time

import numpy as np

PAIRS = 1_000_000
NUMPY_DAY_ZERO = 61730  # the DayKit serial of numpy's day 0
FIRST, LAST = 4, 109211  # 1 January 1801, 31 December 2099
SCALAR_CALLS = 5000


def best_of(repeats, call):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def per_call(call):
    """Seconds per call of call(), the best of five rounds of SCALAR_CALLS."""
    def rounds():
        for _ in range(SCALAR_CALLS):
            call()
    return best_of(5, rounds) / SCALAR_CALLS


def print_time(name, seconds_per_element):
    print(f"{name} {seconds_per_element * 1e9:.3f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("spans", nargs="*", type=int, default=[7, 365, 30000])
    parser.add_argument("--package", help="the folder holding the daykit package to time")
    options = parser.parse_args()
    daykit = None
    if options.package:
        sys.path.insert(0, options.package)
        import daykit
    rng = np.random.default_rng(20240105)
    holidays = (rng.integers(FIRST, LAST, 100) - NUMPY_DAY_ZERO).astype("datetime64[D]")
    calendar = np.busdaycalendar(weekmask="1111100", holidays=holidays)
    # Each call of numpy's and, when given, of daykit's, timed on the same arguments.
    modules = [("numpy", np)] + ([("python", daykit)] if daykit else [])

    def vectorised(name, call, *arguments, **keywords):
        for prefix, module in modules:
            function = getattr(module, call)
            seconds = best_of(3, lambda: function(*arguments, busdaycal=calendar, **keywords))
            print_time(f"{prefix}/{name}", seconds / PAIRS)

    for span in options.spans:
        starts = (rng.integers(FIRST, LAST - span, PAIRS) - NUMPY_DAY_ZERO).astype("datetime64[D]")
        ends = starts + np.timedelta64(span, "D")
        offsets = rng.integers(-(span * 5 // 7), span * 5 // 7 + 1, PAIRS)
        vectorised(f"busday_count/span:{span}", "busday_count", starts, ends)
        vectorised(f"busday_offset/span:{span}", "busday_offset", starts, offsets,
                   roll="forward")
    days = (rng.integers(FIRST, LAST, PAIRS) - NUMPY_DAY_ZERO).astype("datetime64[D]")
    vectorised("is_busday", "is_busday", days)

    friday, later = datetime.date(2024, 1, 5), datetime.date(2024, 3, 5)
    scalar_calls = {
        "is_busday": ((friday,), {}),
        "busday_count": ((friday, later), {}),
        "busday_offset": ((friday, 3), {"roll": "forward"}),
    }
    for call, (arguments, extra) in scalar_calls.items():
        function = getattr(np, call)
        print_time(f"numpy/{call}/scalar",
                   per_call(lambda: function(*arguments, busdaycal=calendar, **extra)))
    if daykit:
        ours = daykit.BusinessCalendar("1111100", holidays)
        holiday_dates = holidays.astype(datetime.date).tolist()
        for call, (arguments, extra) in scalar_calls.items():
            method, function = getattr(ours, call), getattr(daykit, call)
            print_time(f"python/{call}/scalar_calendar",
                       per_call(lambda: method(*arguments, **extra)))
            print_time(f"python/{call}/scalar",
                       per_call(lambda: function(*arguments, weekmask="1111100",
                                                 holidays=holiday_dates, **extra)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
