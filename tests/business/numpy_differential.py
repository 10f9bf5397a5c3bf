#!/usr/bin/python3
"""Compares the business-day calls, through busday_driver, with numpy's
is_busday, busday_count and busday_offset over random calendars and queries.

Usage: numpy_differential.py DRIVER [--runner PROGRAM] [--seed N] [--calendars N]
  --runner runs the driver through PROGRAM (Wine, for a Windows driver).

Calendars have random weekmasks and holiday sets (repeats and rest days
included, sparse and dense), centred on days of today's era and on both ends
of the int32 day range; queries take every roll mode and offsets of both
signs, some reaching past the ends. The weekmask reader is compared with
numpy's on random texts. Prints the number of comparisons and mismatches;
exits 1 on any mismatch."""

import argparse
import random
import subprocess
import sys
import tempfile

import numpy as np

NUMPY_DAY_ZERO = 61730  # the serial of 1970-01-01, numpy's day 0
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
ROLLS = ["raise", "nat", "forward", "following", "backward", "preceding",
         "modifiedfollowing", "modifiedpreceding"]
NAT, NOT_BUSINESS_DAY, OUT_OF_RANGE, BAD_ARGUMENT = 2, 1, 3, 5


def clip(day):
    return max(INT32_MIN, min(INT32_MAX, day))


def to_numpy(serials):
    return (np.array(serials, dtype=np.int64) - NUMPY_DAY_ZERO).astype("datetime64[D]")


def expected_day(numpy_days):
    """'0 serial' for each numpy day, or the out-of-range status."""
    out = []
    for day in numpy_days.astype(np.int64):
        serial = int(day) + NUMPY_DAY_ZERO
        out.append(f"0 {serial}" if INT32_MIN <= serial <= INT32_MAX else str(OUT_OF_RANGE))
    return out


def random_calendar(rng):
    while True:
        mask = [int(rng.random() < rng.choice([0.3, 0.7, 0.9])) for _ in range(7)]
        if any(mask):
            break
    where = rng.random()
    if where < 0.15:
        centre = INT32_MIN + rng.randrange(0, 60)
    elif where < 0.3:
        centre = INT32_MAX - rng.randrange(0, 60)
    elif where < 0.4:
        centre = rng.randrange(INT32_MIN, INT32_MAX)
    else:
        centre = rng.randrange(40000, 130000)
    width = rng.choice([20, 60, 400])
    count = rng.choice([0, 1, 5, 30, 100, width])
    holidays = [clip(centre + rng.randrange(-width, width + 1)) for _ in range(count)]
    holidays += rng.sample(holidays, min(len(holidays), 3))  # repeats
    if rng.random() < 0.3:
        # One far off, so that the index's buckets are wide and the nearby
        # holidays share a few of them.
        holidays.append(clip(centre + rng.choice([-1, 1]) * rng.randrange(10**4, 10**7)))
    rng.shuffle(holidays)
    return mask, holidays, centre, width


def calendar_cases(rng, lines, expected):
    mask, holidays, centre, width = random_calendar(rng)
    lines.append("calendar " + "".join(map(str, mask)) + "".join(f" {h}" for h in holidays))
    expected.append("0")
    calendar = np.busdaycalendar(weekmask=mask, holidays=to_numpy(holidays))

    reach = width + 40
    days = [clip(centre + rng.randrange(-reach, reach + 1)) for _ in range(60)]
    ends = [clip(d + rng.choice([0, 1, 6, 7, 8, 31, 365, -1, -7, -30, -400]) +
                 rng.randrange(-3, 4)) for d in days]
    np_days, np_ends = to_numpy(days), to_numpy(ends)

    business = np.is_busday(np_days, busdaycal=calendar)
    lines += [f"is {d}" for d in days]
    expected += [f"0 {int(b)}" for b in business]

    counts = np.busday_count(np_days, np_ends, busdaycal=calendar)
    lines += [f"count {d} {e}" for d, e in zip(days, ends)]
    expected += [f"0 {int(c)}" for c in counts]

    offsets = np.array([rng.choice([0, 1, -1, rng.randrange(-12, 13), rng.randrange(-400, 401),
                                    rng.randrange(-10**6, 10**6)]) for _ in days], dtype=np.int64)
    for roll in ROLLS:
        lines += [f"offset {d} {n} {roll}" for d, n in zip(days, offsets)]
        if roll == "raise":
            # numpy raises for the whole array: compare the business days only.
            answers = np.full(len(days), str(NOT_BUSINESS_DAY), dtype=object)
            answers[business] = expected_day(np.busday_offset(
                np_days[business], offsets[business], roll="raise", busdaycal=calendar))
            expected += list(answers)
            continue
        found = np.busday_offset(np_days, offsets, roll=roll, busdaycal=calendar)
        answers = expected_day(found)
        # DayKit's one departure at the ends: a roll that lands past one is out
        # of range, even where the offset comes back inside.
        rolled = expected_day(np.busday_offset(np_days, 0, roll=roll, busdaycal=calendar))
        answers = [str(OUT_OF_RANGE) if r == str(OUT_OF_RANGE) else a for r, a in zip(rolled, answers)]
        expected += [str(NAT) if np.isnat(f) else a for f, a in zip(found, answers)]


WEEKMASK_PIECES = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", " ", "  ", "\t", "0", "1",
                   "M", "on", "Su", "mon", "x", "Monday"]


def weekmask_cases(rng, lines, expected, count):
    for _ in range(count):
        if rng.random() < 0.3:
            text = "".join(rng.choice("01 1x") for _ in range(rng.choice([6, 7, 7, 8])))
        else:
            text = "".join(rng.choice(WEEKMASK_PIECES) for _ in range(rng.randrange(0, 6)))
        lines.append("weekmask " + text)
        try:
            mask = np.busdaycalendar(weekmask=text).weekmask
            expected.append("0 " + "".join(str(int(m)) for m in mask))
        except ValueError as error:
            expected.append("0 0000000" if "all zeros" in str(error) else str(BAD_ARGUMENT))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--runner")
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--calendars", type=int, default=400)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lines, expected = [], []
    for _ in range(args.calendars):
        calendar_cases(rng, lines, expected)
    weekmask_cases(rng, lines, expected, 3000)

    command = [args.runner, args.driver] if args.runner else [args.driver]
    # Files rather than this script's pipes: helper processes a runner starts
    # (Wine's services) inherit them and would hold a pipe open after the
    # driver ends.
    with tempfile.TemporaryFile("w+") as queries, tempfile.TemporaryFile("w+") as output, \
            tempfile.TemporaryFile("w+") as errors:
        queries.write("\n".join(lines) + "\n")
        queries.seek(0)
        status = subprocess.run(command, stdin=queries, stdout=output, stderr=errors).returncode
        output.seek(0)
        answers = output.read().splitlines()
        errors.seek(0)
        if status != 0:
            print(f"{' '.join(command)} exited with {status}: {errors.read()}")
            return 1
    if len(answers) != len(lines):
        print(f"{len(answers)} answers to {len(lines)} queries")
        return 1
    calendar = ""
    mismatches = 0
    for line, want, got in zip(lines, expected, answers):
        if line.startswith("calendar"):
            calendar = line
        if want != got:
            mismatches += 1
            if mismatches <= 20:
                print(f"{calendar[:200]}\n  {line!r}: numpy {want}, library {got}")
    print(f"{len(lines)} comparisons with numpy {np.__version__}, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
