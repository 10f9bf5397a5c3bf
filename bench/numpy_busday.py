#!/usr/bin/python3
"""numpy's nanoseconds per element of busday_count and busday_offset, each
called once, vectorised, on 1 000 000 pairs: the references of the business
calendar's rows in daykit_bench, which runs this script in the same run.

Prints one line per measurement, "NAME NANOSECONDS", for the spans given
(default 7 365 30000). The pairs are those of daykit_bench: starts between
1801 and 2099, a Monday-to-Friday week and 100 holidays spread over the
same years, offsets of the span's business days (5/7 of it) either way."""

import sys
import time

import numpy as np

PAIRS = 1_000_000
NUMPY_DAY_ZERO = 61730  # the DayKit serial of numpy's day 0
FIRST, LAST = 4, 109211  # 1 January 1801, 31 December 2099


def best_of(repeats, call):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    spans = [int(s) for s in sys.argv[1:]] or [7, 365, 30000]
    rng = np.random.default_rng(20240105)
    holidays = rng.integers(FIRST, LAST, 100) - NUMPY_DAY_ZERO
    calendar = np.busdaycalendar(weekmask="1111100", holidays=holidays.astype("datetime64[D]"))
    for span in spans:
        starts = (rng.integers(FIRST, LAST - span, PAIRS) - NUMPY_DAY_ZERO).astype("datetime64[D]")
        ends = starts + np.timedelta64(span, "D")
        offsets = rng.integers(-(span * 5 // 7), span * 5 // 7 + 1, PAIRS)
        count = best_of(3, lambda: np.busday_count(starts, ends, busdaycal=calendar))
        offset = best_of(3, lambda: np.busday_offset(starts, offsets, roll="forward",
                                                     busdaycal=calendar))
        print(f"numpy/busday_count/span:{span} {count / PAIRS * 1e9:.3f}")
        print(f"numpy/busday_offset/span:{span} {offset / PAIRS * 1e9:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
