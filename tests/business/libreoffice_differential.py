#!/usr/bin/python3
"""Compares daykit_networkdays and daykit_workday, through busday_driver,
with LibreOffice Calc's NETWORKDAYS.INTL and WORKDAY.INTL over random cases.

Usage: libreoffice_differential.py DRIVER [--seed N] [--cases N]

Each case has a weekend (every code, random texts of 0 and 1, and a few that
a sheet refuses: other codes, texts of another length or letter, all seven
days resting), holidays around its days (repeats and rest days among them),
a span of either direction and a move of either sign, some far. A week
without a working day is refused here, where a sheet's NETWORKDAYS counts 0
days in it (its WORKDAY refuses it too). Days are a
sheet's serials from 0 (30 December 1899) to 9999-12-31: LibreOffice refuses
starts before its serial 0, and its days then follow the Gregorian calendar
as DayKit's do. Its WORKDAY wraps a day before serial 0 modulo 2^32 (the
one day it gives that is not right); the unwrapped day is compared.

Prints the number of comparisons and mismatches; exits 1 on any mismatch and
77 (skipped) when soffice is not installed."""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import comparisons  # noqa: E402
import libreoffice  # noqa: E402

SHEET_ZERO = 36161  # the DayKit serial of 1899-12-30, a sheet's day 0
LAST_SHEET_DAY = 2958465  # 9999-12-31
CODES = list(range(1, 8)) + list(range(11, 18))
REFUSED_CODES = [0, 8, 9, 10, 18, 99]
REFUSED_TEXTS = ["1111111", "000001", "00000110", "0000021", "000001a"]


def random_weekend(rng):
    """(the argument as a formula writes it, as the driver reads it)."""
    pick = rng.random()
    if pick < 0.5:
        code = rng.choice(CODES)
        return str(code), str(code)
    if pick < 0.94:
        text = "".join(rng.choice("0001") for _ in range(7))
        if text == "1111111":
            text = "0000011"
        return f'"{text}"', text
    if pick < 0.97:
        code = rng.choice(REFUSED_CODES)
        return str(code), str(code)
    text = rng.choice(REFUSED_TEXTS)
    return f'"{text}"', text


def random_case(rng):
    start = rng.choice([rng.randrange(0, 120000), rng.randrange(30000, 60000),
                        rng.randrange(0, 400), rng.randrange(LAST_SHEET_DAY - 3000, LAST_SHEET_DAY)])
    span = rng.choice([0, 1, -1, 6, 7, rng.randrange(-40, 41), rng.randrange(-800, 801),
                       rng.randrange(-100000, 100001)])
    end = max(0, min(LAST_SHEET_DAY, start + span))
    days = rng.choice([0, 1, -1, 5, -5, rng.randrange(-30, 31), rng.randrange(-600, 601),
                       rng.randrange(-70000, 70001)])
    # The result stays within years 1 to 9999, beyond which a sheet has no days.
    days = max(-start // 2, min(days, (LAST_SHEET_DAY - start) // 2))
    centre = rng.choice([start, end, start + days])
    count = rng.choice([0, 0, 1, 3, 10, 40])
    holidays = [max(0, centre + rng.randrange(-60, 61)) for _ in range(count)]
    holidays += rng.sample(holidays, min(len(holidays), 2))
    return rng.choice([start, end]), rng.choice([end, start]), days, random_weekend(rng), holidays


def main():
    args, rng = comparisons.arguments("driver", cases=10000)
    if libreoffice.missing():
        return libreoffice.SKIPPED
    cases = [random_case(rng) for _ in range(args.cases)]

    rows, lines = [], []
    for start, end, days, (formula_weekend, driver_weekend), holidays in cases:
        held = f";{{{';'.join(map(str, holidays))}}}" if holidays else ""
        rows.append([f"COM.MICROSOFT.NETWORKDAYS.INTL({start};{end};{formula_weekend}{held})",
                     f"COM.MICROSOFT.WORKDAY.INTL({start};{days};{formula_weekend}{held})*1"])
        lines.append(" ".join(["sheet", driver_weekend] + [str(h + SHEET_ZERO) for h in holidays]))
        lines.append(f"networkdays {start + SHEET_ZERO} {end + SHEET_ZERO}")
        lines.append(f"workday {start + SHEET_ZERO} {days}")
    sheet = libreoffice.calculate(rows)

    with tempfile.TemporaryFile("w+") as queries:
        queries.write("\n".join(lines) + "\n")
        queries.seek(0)
        done = subprocess.run([args.driver], stdin=queries, capture_output=True, text=True)
    answers = done.stdout.splitlines()
    if done.returncode != 0 or len(answers) != len(lines):
        print(f"{args.driver} exited with {done.returncode}, {len(answers)} answers to "
              f"{len(lines)} queries: {done.stderr}")
        return 1

    mismatches = refused = 0
    for case, (count_cell, day_cell), at in zip(cases, sheet, range(0, len(answers), 3)):
        made, count, day = answers[at:at + 3]
        if made in ("4", "5"):
            # A weekend the library refuses: the sheet gives an error, except
            # that its NETWORKDAYS counts 0 days in weeks without a working day.
            refused += 1
            no_working_day = case[3][1] == "1111111"
            want = [count_cell == "0" if no_working_day else count_cell[:1] in "#E",
                    day_cell[:1] in "#E"]
            got = [True, True]
        else:
            wrapped = int(day_cell) - 2**32 if day_cell.isdigit() and int(day_cell) >= 2**31 \
                else day_cell
            want = [count_cell, str(wrapped)]
            got = [count.removeprefix("0 "),
                   str(int(day.removeprefix("0 ")) - SHEET_ZERO) if day.startswith("0 ") else day]
        if want != got:
            mismatches += 1
            if mismatches <= 20:
                print(f"{case}: LibreOffice {want}, library {got}")
    print(f"{2 * len(cases)} comparisons with LibreOffice Calc ({refused} weekends refused by "
          f"both), {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
