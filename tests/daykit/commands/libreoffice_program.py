#!/usr/bin/python3
"""daykit's spreadsheet conventions against LibreOffice Calc, headless.

Usage: libreoffice_program.py DAYKIT [--seed N]

- networkdays and workday in batch mode, with --weekend codes and texts and a
  --holidays file, against NETWORKDAYS.INTL and WORKDAY.INTL;
- --serial-base sheet: random serials (with times of day, and the sheet's
  first days 0 to 61) printed as dates, and dates read back as serials,
  against the sheet's TEXT(serial; "YYYY-MM-DD") and DATEVALUE. Serials from
  -115858 (1582-10-15, where the sheet's Gregorian calendar starts) on.
Prints the number of comparisons; exits 1 on any mismatch and 77 (skipped)
when soffice is not installed."""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
import comparisons  # noqa: E402
import libreoffice  # noqa: E402

FIRST_GREGORIAN = -115858  # 1582-10-15
LAST_DAY = 2958465  # 9999-12-31


def run(command, text):
    return subprocess.run(command, input=text, capture_output=True, text=True)


def business_cases(rng):
    """(weekend, holidays, [(start, end, days)]) per calendar, sheet serials."""
    calendars = []
    for weekend in ["1", "2", "7", "11", "14", "17", "0000011", "1000001", "0101010", "0000000"]:
        centre = rng.randrange(20000, 80000)
        holidays = sorted({centre + rng.randrange(-200, 201) for _ in range(rng.choice([0, 20]))})
        cases = []
        for _ in range(150):
            start = centre + rng.randrange(-250, 251)
            cases.append((start, start + rng.randrange(-300, 301), rng.randrange(-150, 151)))
        calendars.append((weekend, holidays, cases))
    return calendars


def check_business(daykit, rng, report):
    calendars = business_cases(rng)
    rows = []
    for weekend, holidays, cases in calendars:
        argument = weekend if len(weekend) < 7 else f'"{weekend}"'
        held = f";{{{';'.join(map(str, holidays))}}}" if holidays else ""
        for start, end, days in cases:
            rows.append([f"COM.MICROSOFT.NETWORKDAYS.INTL({start};{end};{argument}{held})",
                         f"COM.MICROSOFT.WORKDAY.INTL({start};{days};{argument}{held})*1"])
    sheet = iter(libreoffice.calculate(rows))
    for weekend, holidays, cases in calendars:
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as file:
            # The holidays as ISO lines, read by daykit itself from sheet serials.
            iso = run([daykit, "--serial-base", "sheet", "date", "-", "--date-format", "%F"],
                      "".join(f"{h}\n" for h in holidays)).stdout
            file.write(iso)
            file.flush()
            options = ["--serial-base", "sheet", "--weekend", weekend, "--holidays", file.name]
            counts = run([daykit, "networkdays", *options, "-"],
                         "".join(f"{s} {e}\n" for s, e, _ in cases))
            moved = run([daykit, "workday", *options, "-"],
                        "".join(f"{s},{d}\n" for s, _, d in cases))
        expected = [next(sheet) for _ in cases]
        report(f"networkdays --weekend {weekend} {counts.stderr[:200]}",
               [count for count, _ in expected], counts.stdout.splitlines())
        report(f"workday --weekend {weekend} {moved.stderr[:200]}",
               [day for _, day in expected], moved.stdout.splitlines())


def check_serials(daykit, rng, report):
    serials = [str(s) for s in range(-3, 64)] + ["-1.5", "45296.75", "0.5", "59.999"]
    serials += [str(rng.randrange(FIRST_GREGORIAN, LAST_DAY + 1)) for _ in range(2000)]
    serials += [f"{rng.randrange(FIRST_GREGORIAN, LAST_DAY)}.{rng.randrange(1, 1000):03d}"
                for _ in range(200)]
    sheet = libreoffice.calculate([[f'TEXT({s};"YYYY-MM-DD")'] for s in serials])
    dates = [row[0] for row in sheet]
    done = run([daykit, "--serial-base", "sheet", "date", "-", "--date-format", "%F"],
               "".join(s + "\n" for s in serials))
    report(f"--serial-base sheet, serials to dates {done.stderr[:200]}", dates,
           done.stdout.splitlines())
    # And back: each whole serial's date read as that serial.
    whole = [(s, d) for s, d in zip(serials, dates) if "." not in s and int(s) >= 61]
    back = libreoffice.calculate([[f'DATEVALUE("{d}")'] for _, d in whole])
    done = run([daykit, "--serial-base", "sheet", "date", "-"], "".join(d + "\n" for _, d in whole))
    report("--serial-base sheet, dates to serials", [row[0] for row in back],
           done.stdout.splitlines())
    report("--serial-base sheet, the serials themselves", [s for s, _ in whole],
           done.stdout.splitlines())


def main():
    args, rng = comparisons.arguments("daykit")
    if libreoffice.missing():
        return libreoffice.SKIPPED
    report = comparisons.Tally("LibreOffice Calc")

    check_business(args.daykit, rng, report)
    check_serials(args.daykit, rng, report)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
