#!/usr/bin/python3
"""Compares the holiday-file reader's expansion of iCalendar events, through
holiday_days_driver, with python-dateutil's rrule over random rules.

Usage: recurrence_dateutil.py DRIVER [--runner PROGRAM] [--seed N] [--cases N]

Each case is one all-day event: a random RRULE of any frequency with the BY
parts RFC 5545 allows for it (ordinals, negative days, BYWEEKNO, BYSETPOS,
WKST, times of day on a date-time start marked all-day), ended by COUNT,
UNTIL or not at all, with DTEND spans, RDATE and EXDATE values, asked for a
random span; a few spans are long enough (over 400 years) that the reader
answers from the Gregorian cycle's pattern. DTSTART is set to the rule's first
instance, as RFC 5545 asks of a DTSTART. The expected days are dateutil's
instances, each covering the event's days, plus RDATE, less EXDATE. Prints
the number of cases and mismatches; exits 1 on any mismatch."""

import argparse
import datetime
import os
import random
import subprocess
import sys
import tempfile

from dateutil import rrule

ORIGIN = datetime.date(1800, 12, 28)  # day number 0
FREQUENCIES = ["YEARLY"] * 7 + ["MONTHLY"] * 5 + ["WEEKLY"] * 3 + ["DAILY"] * 3 + \
    ["HOURLY", "MINUTELY", "SECONDLY"]
WEEKDAYS = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]
DIVISORS = {"HOURLY": [1, 2, 3, 4, 6, 8, 12], "MINUTELY": [1, 5, 15, 30, 90, 720],
            "SECONDLY": [1, 30, 3600, 43200]}


def serial(day):
    return (day - ORIGIN).days


def values(rng, low, high, signed, most=3):
    out = set()
    for _ in range(rng.randint(1, most)):
        value = rng.randint(low, high)
        out.add(-value if signed and rng.random() < 0.3 else value)
    return ",".join(str(v) for v in sorted(out))


def random_rule(rng, timed):
    """An RRULE value, and whether it repeats within a day."""
    frequency = rng.choice(FREQUENCIES)
    sub_daily = frequency in DIVISORS
    if sub_daily and not timed:
        frequency, sub_daily = "DAILY", False
    parts = [f"FREQ={frequency}"]
    if sub_daily:
        interval = rng.choice(DIVISORS[frequency])
    else:
        interval = rng.choice([1] * 6 + [2, 3, 4, 5, 7, 12])
    if interval != 1:
        parts.append(f"INTERVAL={interval}")
    by = []
    if frequency == "YEARLY":
        shape = rng.random()
        if shape < 0.25:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 2)}")
            by.append(f"BYMONTHDAY={values(rng, 1, 28, True)}")
        elif shape < 0.5:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 2)}")
            by.append("BYDAY=" + ",".join(f"{rng.choice([1, 2, 3, 4, -1, -2])}{d}"
                                          for d in rng.sample(WEEKDAYS, rng.randint(1, 2))))
        elif shape < 0.6:
            by.append(f"BYYEARDAY={values(rng, 1, 366, True)}")
        elif shape < 0.7:
            by.append(f"BYWEEKNO={values(rng, 1, 53, False, 2)}")
            by.append("BYDAY=" + ",".join(rng.sample(WEEKDAYS, rng.randint(1, 3))))
        elif shape < 0.8:
            by.append("BYDAY=" + ",".join(f"{rng.choice([1, 10, 20, 52, -1, -10])}{d}"
                                          for d in rng.sample(WEEKDAYS, 1)))
        elif shape < 0.9:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 3)}")
    elif frequency == "MONTHLY":
        # (Days 29 to 31 only in every month: a rule without any instance
        # would send dateutil on to the year 9999.)
        shape = rng.random()
        months = rng.random() < 0.3
        if shape < 0.35:
            by.append(f"BYMONTHDAY={values(rng, 1, 28 if months else 31, True)}")
        elif shape < 0.7:
            by.append("BYDAY=" + ",".join(f"{rng.choice([1, 2, 3, 4, 5, -1, -2])}{d}"
                                          for d in rng.sample(WEEKDAYS, rng.randint(1, 2))))
        elif shape < 0.85:
            by.append("BYDAY=" + ",".join(rng.sample(WEEKDAYS, rng.randint(1, 5))))
        if months:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 4)}")
    elif frequency == "WEEKLY":
        if rng.random() < 0.7:
            by.append("BYDAY=" + ",".join(rng.sample(WEEKDAYS, rng.randint(1, 4))))
        if rng.random() < 0.3:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 4)}")
        if rng.random() < 0.4:
            by.append(f"WKST={rng.choice(WEEKDAYS)}")
    else:  # DAILY and the rules within a day
        if rng.random() < 0.4:
            by.append("BYDAY=" + ",".join(rng.sample(WEEKDAYS, rng.randint(1, 5))))
        if rng.random() < 0.3:
            by.append(f"BYMONTH={values(rng, 1, 12, False, 4)}")
        if rng.random() < 0.3:
            by.append(f"BYMONTHDAY={values(rng, 1, 28, True)}")
    if timed and rng.random() < 0.4:
        by.append(f"BYHOUR={values(rng, 0, 23, False)}")
        if rng.random() < 0.5:
            by.append(f"BYMINUTE={values(rng, 0, 59, False, 2)}")
    if any(not part.startswith("WKST") for part in by) and rng.random() < 0.2:
        # Positions every period has, where a period may hold one instance.
        wide = frequency in ("YEARLY", "MONTHLY")
        by.append(f"BYSETPOS={values(rng, 1, 4, True, 2) if wide else rng.choice(['1', '-1', '1,-1'])}")
    parts += by
    return parts, sub_daily


def add_end(rng, parts, start, timed, sub_daily):
    end = rng.random()
    if end < 0.35:
        parts.append(f"COUNT={rng.choice([1, 2, 5, 30, 200] if sub_daily else [1, 3, 10, 60, 500, 2000])}")
    elif end < 0.65:
        last = start + datetime.timedelta(days=rng.choice([3, 40, 400, 4000, 40000]))
        if sub_daily:
            last = start + datetime.timedelta(days=rng.choice([1, 3, 10]))
        if timed:
            parts.append("UNTIL=" + last.strftime("%Y%m%dT%H%M%S") + ("Z" if rng.random() < 0.5 else ""))
        else:
            parts.append("UNTIL=" + last.strftime("%Y%m%d"))
    elif sub_daily:  # dateutil steps by the second: keep it short
        parts.append(f"COUNT={rng.choice([3, 100])}")


def case(rng):
    """(ics text, first, last, expected day numbers), or None for a rule without instances."""
    timed = rng.random() < 0.25
    parts, sub_daily = random_rule(rng, timed)
    anchor = datetime.datetime(rng.randint(1890, 2150), rng.randint(1, 12), rng.randint(1, 28))
    if timed:
        anchor = anchor.replace(hour=rng.choice([0, 0, 9, 23]), minute=rng.choice([0, 30]))
    add_end(rng, parts, anchor, timed, sub_daily)
    text = ";".join(parts)
    # DTSTART synchronised with the rule: its first instance from the anchor.
    # (A rule that has none within 30 years, or 3 days within a day's
    # repeats, is dropped: dateutil would look on to 9999.)
    window = anchor + datetime.timedelta(days=3 if sub_daily else 11000)
    search = ";".join([p for p in parts if not p.startswith(("COUNT=", "UNTIL="))] +
                      [f"UNTIL={window.strftime('%Y%m%dT%H%M%S')}"])
    try:
        early = rrule.rrulestr(search, dtstart=anchor).between(anchor, window, inc=True)
    except ValueError:
        return None
    if not early:
        return None
    start = early[0]
    # The reader reads UNTIL as written, Z or not: so does dateutil here.
    rule = rrule.rrulestr(text.replace("Z", ""), dtstart=start)
    length = rng.choice([1] * 8 + [2, 3, 9] + ([400] if not sub_daily else []))
    # Over 400 years: the reader answers from the cycle's pattern (dateutil
    # takes too long for a daily rule's).
    long_span = parts[0] not in ("FREQ=DAILY", "FREQ=HOURLY", "FREQ=MINUTELY", "FREQ=SECONDLY") \
        and rng.random() < 0.1
    span_start = start.date() + datetime.timedelta(days=rng.randint(-400, 3000))
    span_days = rng.choice([0, 1, 30, 365, 5000]) if not long_span else rng.randint(146100, 300000)
    if sub_daily:
        span_days = rng.choice([0, 1, 10])
    first, last = span_start, span_start + datetime.timedelta(days=span_days)
    before = datetime.datetime.combine(last, datetime.time(23, 59, 59))
    after = datetime.datetime.combine(first - datetime.timedelta(days=length), datetime.time())
    instances = [t.date() for t in rule.between(after, before, inc=True)]
    extra = sorted({start.date() + datetime.timedelta(days=rng.randint(-100, 6000))
                    for _ in range(rng.randint(0, 3))})
    excluded = set(rng.sample(instances, min(len(instances), rng.randint(0, 2))))
    if rng.random() < 0.2:
        excluded.add(start.date())
    starts = ({start.date()} | set(instances) | set(extra)) - excluded
    expected = set()
    for day in starts:
        for k in range(length):
            covered = day + datetime.timedelta(days=k)
            if first <= covered <= last:
                expected.add(serial(covered))

    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//DayKit tests//recurrence//EN",
             "BEGIN:VEVENT", f"UID:case@daykit.test"]
    if timed:
        lines += [f"DTSTART:{start.strftime('%Y%m%dT%H%M%S')}", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE"]
        if length > 1:
            end = datetime.datetime.combine(start.date() + datetime.timedelta(days=length), datetime.time())
            lines.append(f"DTEND:{end.strftime('%Y%m%dT%H%M%S')}")
    else:
        lines.append(f"DTSTART;VALUE=DATE:{start.strftime('%Y%m%d')}")
        if length > 1:
            lines.append(f"DURATION:P{length}D" if rng.random() < 0.5 else
                         f"DTEND;VALUE=DATE:{(start.date() + datetime.timedelta(days=length)).strftime('%Y%m%d')}")
    lines.append("RRULE:" + text)
    if extra:
        lines.append("RDATE;VALUE=DATE:" + ",".join(d.strftime("%Y%m%d") for d in extra))
    if excluded:
        if timed:
            lines.append("EXDATE:" + ",".join(
                datetime.datetime.combine(d, start.time()).strftime("%Y%m%dT%H%M%S") for d in sorted(excluded)))
        else:
            lines.append("EXDATE;VALUE=DATE:" + ",".join(d.strftime("%Y%m%d") for d in sorted(excluded)))
    lines += ["END:VEVENT", "END:VCALENDAR"]
    return "\r\n".join(lines) + "\r\n", serial(first), serial(last), sorted(expected)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--runner", default=None)
    parser.add_argument("--seed", type=int, default=20240105)
    parser.add_argument("--cases", type=int, default=600)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    done = mismatches = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "case.ics")
        while done < arguments.cases:
            made = case(rng)
            if made is None:
                continue
            text, first, last, expected = made
            with open(path, "w", newline="") as out:
                out.write(text)
            command = ([arguments.runner] if arguments.runner else []) + \
                [arguments.driver, path, str(first), str(last)]
            output = subprocess.run(command, capture_output=True, text=True, check=True).stdout.split("\n")
            got = [int(line) for line in output[1:] if line] if output[0].startswith("days") else output
            done += 1
            if got != expected:
                mismatches += 1
                if mismatches <= 5:
                    missing = sorted(set(expected) - set(got) if isinstance(got[0] if got else 0, int) else [])
                    extra = sorted(set(got) - set(expected)) if got and isinstance(got[0], int) else got
                    print(f"MISMATCH over {first}..{last}:\n{text}  missing {missing[:8]} "
                          f"({len(missing)}), extra {extra[:8]} ({len(extra)})")
    print(f"{done} events compared with dateutil, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
