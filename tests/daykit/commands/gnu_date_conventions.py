#!/usr/bin/python3
"""daykit's shell conventions against GNU date, over random dates and formats.

Usage: gnu_date_conventions.py DAYKIT [--seed N]

- --input-format: GNU date writes random dates (years 1 to 9999) in random
  formats of the directives daykit reads; daykit date reads each text back by
  the same format and must print the date it came from. Days that do not
  exist, written in those formats, are refused (status 2, the text quoted),
  as Python's strptime refuses them.
- date: daykit date --date-format prints what date +FORMAT prints.
- seq: runs of random starts, ends and steps of both signs against GNU date's
  "START +N days"; with --busdays and a holiday file, the business days
  numpy.is_busday keeps.
Prints the number of comparisons; exits 1 on any mismatch."""

import datetime
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
import comparisons  # noqa: E402

READ = ["%Y", "%y", "%C%y", "%m", "%d", "%e", "%b", "%B", "%h", "%a", "%A", "%u", "%w", "%j"]
SEPARATORS = ["/", "-", ".", " ", ", ", "", ":"]


def random_format(rng):
    """A format that gives a whole day: a year, and a month and day or %j."""
    year = rng.choice(["%Y", "%y", "%C%y", "%Y"])
    if rng.random() < 0.2:
        parts = [year, "%j"]
    else:
        parts = [year, rng.choice(["%m", "%b", "%B", "%h"]), rng.choice(["%d", "%e"])]
    if rng.random() < 0.3:
        parts.append(rng.choice(["%a", "%A", "%u", "%w"]))
    rng.shuffle(parts)
    if rng.random() < 0.15:
        return rng.choice(["%F", "%D", "%a %F", "%F%n%A"])
    # Two numbers side by side need a separator to be told apart, as they do in strptime.
    separator = rng.choice(SEPARATORS[:-1] if rng.random() < 0.8 else SEPARATORS)
    numeric = {"%Y", "%y", "%C%y", "%m", "%d", "%e", "%u", "%w", "%j"}
    text = parts[0]
    for before, part in zip(parts, parts[1:]):
        gap = separator
        if gap == "" and (before in numeric and part in numeric):
            gap = "/"
        text += gap + part
    return text


def random_day(rng):
    if rng.random() < 0.1:
        return rng.choice([datetime.date(1, 1, 1), datetime.date(9999, 12, 31),
                           datetime.date(2000, 2, 29), datetime.date(1900, 3, 1),
                           datetime.date(1968, 12, 31), datetime.date(1969, 1, 1)])
    return datetime.date.fromordinal(rng.randrange(1, datetime.date(9999, 12, 31).toordinal() + 1))


def run(command, text=None):
    return subprocess.run(command, input=text, capture_output=True, text=True)


def gnu_date(days, format):
    """date +FORMAT of each day, one process for all; a newline of the format
    (%n) stays in its day's text."""
    done = run(["date", "-f", "-", "+" + format.replace("%n", "%%n")],
               "".join(d.isoformat() + "\n" for d in days))
    if done.returncode != 0:
        raise RuntimeError(f"date +{format}: {done.stderr}")
    return [text.replace("%n", "\n") for text in done.stdout.splitlines()]


def check_input_formats(daykit, rng, report):
    for _ in range(60):
        format = random_format(rng)
        days = [random_day(rng) for _ in range(40)]
        # %y and %C%y alone cannot say the century: only the years they read back.
        if "%Y" not in format and "%C" not in format and "%F" not in format:
            days = [d.replace(year=1969 + d.year % 100) if d.year % 100 >= 69 else
                    d.replace(year=2000 + d.year % 100) for d in safe_leap(days)]
            # The ends of the two centuries %y reads.
            days += [datetime.date(1969, 1, 1), datetime.date(2068, 12, 31),
                     datetime.date(1999, 12, 31), datetime.date(2000, 1, 1)]
        texts = gnu_date(days, format)
        if "%n" in format:  # no batch line: each from the command line
            answers = [run([daykit, "--input-format", format, "date", t]).stdout.strip()
                       for t in texts[:5]]
            report(f"--input-format {format!r}", [d.isoformat() for d in days[:5]], answers)
            continue
        # Batch mode: one text a line, each read back.
        done = run([daykit, "--input-format", format, "date", "-"], "".join(t + "\n" for t in texts))
        report(f"--input-format {format!r} {done.stderr[:200]}", [d.isoformat() for d in days],
               done.stdout.splitlines())
        # And from the command line, a few.
        for day, text in list(zip(days, texts))[:3]:
            done = run([daykit, "--input-format", format, "date", text, "--date-format", format])
            report(f"{format!r} {text!r}", [text], [done.stdout.rstrip("\n")])


def safe_leap(days):
    # 29 February of a leap year whose century the two digits may change.
    return [d.replace(day=28) if d.month == 2 and d.day == 29 else d for d in days]


def check_missing_days(daykit, rng, report):
    """Days that do not exist, in the formats people write them."""
    formats = ["%d/%m/%Y", "%Y-%m-%d", "%m/%d/%y", "%d %b %Y", "%B %e, %Y", "%j/%Y"]
    for _ in range(80):
        format = rng.choice(formats)
        year = rng.randrange(1, 10000) if "%y" not in format else 2000 + rng.randrange(0, 69)
        if "%j" in format:
            text = f"{rng.choice([366, 367, 400, 0]):03d}/{year:04d}"
        else:
            month = rng.randrange(1, 13)
            day = rng.choice([29, 30, 31, 32])
            text = datetime.date(2000, month, 1).strftime(format.replace("%d", "@@").replace(
                "%e", "@@").replace("%Y", "YYYY").replace("%y", "YY"))
            text = text.replace("@@", f"{day:02d}").replace("YYYY", f"{year:04d}").replace(
                "YY", f"{year % 100:02d}")
        if "%j" in format:
            day_of_year = int(text[:3])
            exists = 1 <= day_of_year <= (366 if (year % 4 == 0 and year % 100 != 0) or
                                          year % 400 == 0 else 365)
        else:
            try:  # Python's strptime has no %e: it is %d there
                datetime.datetime.strptime(text, format.replace("%e", "%d"))
                exists = True
            except ValueError:
                exists = False
        done = run([daykit, "--input-format", format, "date", text])
        if exists:
            report(f"{format!r} {text!r}", ["exists"], ["exists" if done.returncode == 0 else
                                                        done.stderr])
        else:
            report(f"{format!r} {text!r}", [2, True, ""],
                   [done.returncode, f"'{text}'" in done.stderr, done.stdout])


def check_date_format(daykit, rng, report):
    for _ in range(20):
        format = random_format(rng) + rng.choice(["", " %U %W %V %G", " %-d %_m %^b"])
        days = [random_day(rng) for _ in range(30)]
        listed = "".join(d.isoformat() + "\n" for d in days)
        done = run([daykit, "--date-format", format, "date", "-"], listed)
        report(f"date --date-format {format!r}", [run(["date", "-f", "-", "+" + format],
                                                      listed).stdout], [done.stdout])


def check_seq(daykit, rng, report):
    for _ in range(40):
        start = random_day(rng)
        step = rng.choice([1, 1, 2, 7, 30, 365, -1, -3, -30])
        span = rng.randrange(0, 120) * abs(step) + rng.choice([0, 0, 1, abs(step) - 1])
        try:
            end = start + datetime.timedelta(days=span if step > 0 else -span)
        except OverflowError:
            continue
        if rng.random() < 0.1:
            start, end = end, start  # the other way: nothing
        count = (end - start).days // step + 1 if (end - start).days * step >= 0 else 0
        expected = run(["date", "-f", "-", "+%d.%m.%Y"], "".join(
            f"{start.isoformat()} {k * step:+d} days\n" for k in range(count))).stdout.splitlines()
        done = run([daykit, "seq", start.isoformat(), end.isoformat(), "--step", str(step),
                    "--date-format", "%d.%m.%Y"])
        report(f"seq {start} {end} --step {step}", expected, done.stdout.splitlines())


def check_seq_busdays(daykit, rng, report):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as holidays:
        start = datetime.date(2024, 1, 1)
        chosen = sorted({start + datetime.timedelta(days=rng.randrange(0, 800)) for _ in range(60)})
        holidays.write("".join(d.isoformat() + "\n" for d in chosen))
        holidays.flush()
        for weekmask in ["1111100", "0111111", "1010101"]:
            days = numpy.arange(numpy.datetime64("2023-12-20"), numpy.datetime64("2026-03-01"))
            kept = days[numpy.is_busday(days, weekmask=weekmask, holidays=chosen)]
            done = run([daykit, "seq", "2023-12-20", "2026-02-28", "--busdays", "--weekmask",
                        weekmask, "--holidays", holidays.name])
            report(f"seq --busdays --weekmask {weekmask}", [str(d) for d in kept],
                   done.stdout.splitlines())


def main():
    args, rng = comparisons.arguments("daykit")
    report = comparisons.Tally("GNU date")

    check_input_formats(args.daykit, rng, report)
    check_missing_days(args.daykit, rng, report)
    check_date_format(args.daykit, rng, report)
    check_seq(args.daykit, rng, report)
    check_seq_busdays(args.daykit, rng, report)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
