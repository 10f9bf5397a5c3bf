#!/usr/bin/python3
"""Reads holiday calendars shaped like those that institutions publish (US
federal, UK bank holidays, German national holidays) through
holiday_days_driver and compares every day with an independent working-out
of each country's rules.

Usage: published_calendars.py DRIVER [--runner PROGRAM]

The files are written as exporters write them: CRLF, lines folded at 75
octets, a VTIMEZONE block, DTSTAMP, SUMMARY in other scripts, a byte-order
mark on one, LF line ends on another; floating holidays as yearly rules with
ordinal weekdays, fixed ones as yearly rules with EXDATE where the day off
moves, and the observed days and moving feasts on one long RDATE line each
(hundreds of values). The expected days come from plain calendar arithmetic
here: nth weekdays by counting, Easter by the anonymous Gregorian algorithm,
and each country's rule for a holiday on a weekend. Exits 1 on any
difference."""

import argparse
import datetime
import os
import subprocess
import sys
import tempfile

ORIGIN = datetime.date(1800, 12, 28)
FIRST_YEAR, LAST_YEAR = 1901, 2499
DAY = datetime.timedelta(days=1)


def serial(day):
    return (day - ORIGIN).days


def easter(year):
    """Gregorian Easter Sunday (the anonymous algorithm of 1876)."""
    a, b, c = year % 19, year // 100, year % 100
    d, e = b // 4, b % 4
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = c // 4, c % 4
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month = (h + l - 7 * m + 114) // 31
    return datetime.date(year, month, (h + l - 7 * m + 114) % 31 + 1)


def nth_weekday(year, month, weekday, n):
    """The n-th (n < 0: from the end) weekday (0 Monday) of the month."""
    if n > 0:
        day = datetime.date(year, month, 1)
        day += (weekday - day.weekday()) % 7 * DAY
        return day + (n - 1) * 7 * DAY
    last = datetime.date(year + month // 12, month % 12 + 1, 1) - DAY
    return last - (last.weekday() - weekday) % 7 * DAY - (-n - 1) * 7 * DAY


def ics_date(day):
    return day.strftime("%Y%m%d")


def folded(line):
    """The line cut into 75-octet pieces, each after the first led by a blank."""
    data = line.encode()
    pieces = [data[:75]]
    data = data[75:]
    while data:
        pieces.append(b" " + data[:74])
        data = data[74:]
    return [p.decode() for p in pieces]


def calendar(name, events, crlf=True, mark=False):
    """The text of a calendar of `events`: (summary, properties) pairs."""
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", f"PRODID:-//{name}//Holidays//EN",
             "CALSCALE:GREGORIAN", "METHOD:PUBLISH", f"X-WR-CALNAME:{name}",
             "BEGIN:VTIMEZONE", "TZID:Europe/Berlin", "BEGIN:STANDARD",
             "DTSTART:19701025T030000", "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
             "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "END:STANDARD", "END:VTIMEZONE"]
    for number, (summary, properties) in enumerate(events):
        lines += ["BEGIN:VEVENT", f"UID:{name.replace(' ', '-')}-{number}@daykit.test",
                  "DTSTAMP:20240105T120000Z", f"SUMMARY:{summary}", "TRANSP:TRANSPARENT"]
        lines += properties
        lines += ["BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Reminder",
                  "TRIGGER:-PT15M", "END:VALARM", "END:VEVENT"]
    lines.append("END:VCALENDAR")
    end = "\r\n" if crlf else "\n"
    text = end.join(piece for line in lines for piece in folded(line)) + end
    return ("\ufeff" if mark else "") + text


def yearly_fixed(summary, month, day, since, moved):
    """A fixed-date holiday as a yearly rule, less the years it moves."""
    start = datetime.date(since, month, day)
    properties = [f"DTSTART;VALUE=DATE:{ics_date(start)}",
                  f"DTEND;VALUE=DATE:{ics_date(start + DAY)}", "RRULE:FREQ=YEARLY"]
    if moved:
        properties.append("EXDATE;VALUE=DATE:" + ",".join(ics_date(d) for d in moved))
    return summary, properties


def floating(summary, month, weekday, n, since):
    names = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]
    start = nth_weekday(since, month, weekday, n)
    return summary, [f"DTSTART;VALUE=DATE:{ics_date(start)}",
                     f"RRULE:FREQ=YEARLY;BYMONTH={month};BYDAY={n}{names[weekday]}"]


def listed(summary, days):
    days = sorted(days)
    return summary, [f"DTSTART;VALUE=DATE:{ics_date(days[0])}",
                     "RDATE;VALUE=DATE:" + ",".join(ics_date(d) for d in days[1:])]


def united_states():
    """Federal holidays: a fixed one on a Saturday is observed the Friday
    before, on a Sunday the Monday after."""
    fixed = [("New Year's Day", 1, 1, 1971), ("Juneteenth National Independence Day", 6, 19, 2021),
             ("Independence Day", 7, 4, 1971), ("Veterans Day", 11, 11, 1971),
             ("Christmas Day", 12, 25, 1971)]
    expected, events, observed = set(), [], []
    for summary, month, day, since in fixed:
        moved = []
        for year in range(since, LAST_YEAR + 1):
            actual = datetime.date(year, month, day)
            shift = {5: -1, 6: 1}.get(actual.weekday(), 0)
            if shift:
                moved.append(actual)
                observed.append(actual + shift * DAY)
            expected.add(actual + shift * DAY)
        events.append(yearly_fixed(summary, month, day, since, moved))
    for summary, month, weekday, n, since in [
            ("Birthday of Martin Luther King, Jr.", 1, 0, 3, 1986),
            ("Washington's Birthday", 2, 0, 3, 1971), ("Memorial Day", 5, 0, -1, 1971),
            ("Labor Day", 9, 0, 1, 1971), ("Columbus Day", 10, 0, 2, 1971),
            ("Thanksgiving Day", 11, 3, 4, 1971)]:
        events.append(floating(summary, month, weekday, n, since))
        expected |= {nth_weekday(y, month, weekday, n) for y in range(since, LAST_YEAR + 1)}
    events.append(listed("Federal holiday (observed)", observed))
    return calendar("US Federal Holidays", events), expected


def united_kingdom():
    """England and Wales: a holiday on a weekend gives the next weekday that
    is not a holiday itself."""
    expected, events = set(), []
    new_year, christmas = [], []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        day = datetime.date(year, 1, 1)
        while day.weekday() >= 5:
            day += DAY
        new_year.append(day)
        taken = set()
        for actual in (datetime.date(year, 12, 25), datetime.date(year, 12, 26)):
            day = actual
            while day.weekday() >= 5 or day in taken:
                day += DAY
            taken.add(day)
        christmas += sorted(taken)
    fridays = [easter(y) - 2 * DAY for y in range(FIRST_YEAR, LAST_YEAR + 1)]
    mondays = [easter(y) + DAY for y in range(FIRST_YEAR, LAST_YEAR + 1)]
    events += [listed("New Year’s Day", new_year), listed("Good Friday", fridays),
               listed("Easter Monday", mondays), listed("Christmas Day and Boxing Day", christmas),
               floating("Early May bank holiday", 5, 0, 1, 1978),
               floating("Spring bank holiday", 5, 0, -1, FIRST_YEAR),
               floating("Summer bank holiday", 8, 0, -1, FIRST_YEAR)]
    expected |= set(new_year) | set(fridays) | set(mondays) | set(christmas)
    expected |= {nth_weekday(y, 5, 0, 1) for y in range(1978, LAST_YEAR + 1)}
    expected |= {nth_weekday(y, m, 0, -1) for y in range(FIRST_YEAR, LAST_YEAR + 1) for m in (5, 8)}
    return calendar("UK bank holidays", events, mark=True), expected


def germany():
    """The national holidays; a holiday on a weekend stays there."""
    expected, events = set(), []
    for summary, month, day, since in [("Neujahr", 1, 1, FIRST_YEAR), ("Tag der Arbeit", 5, 1, FIRST_YEAR),
                                       ("Tag der Deutschen Einheit", 10, 3, 1990),
                                       ("1. Weihnachtstag", 12, 25, FIRST_YEAR),
                                       ("2. Weihnachtstag", 12, 26, FIRST_YEAR)]:
        start = datetime.date(since, month, day)
        events.append((summary, [f"DTSTART;VALUE=DATE:{ics_date(start)}",
                                 f"RRULE:FREQ=YEARLY;BYMONTH={month};BYMONTHDAY={day}"]))
        expected |= {datetime.date(y, month, day) for y in range(since, LAST_YEAR + 1)}
    for summary, offset in [("Karfreitag", -2), ("Ostermontag", 1), ("Christi Himmelfahrt", 39),
                            ("Pfingstmontag", 50)]:
        days = [easter(y) + offset * DAY for y in range(FIRST_YEAR, LAST_YEAR + 1)]
        events.append(listed(summary, days))
        expected |= set(days)
    return calendar("Feiertage Deutschland", events, crlf=False), expected


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--runner", default=None)
    arguments = parser.parse_args()
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, (text, expected) in [("us-federal.ics", united_states()),
                                       ("uk-bank-holidays.ics", united_kingdom()),
                                       ("feiertage.ics", germany())]:
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(text)
            first, last = serial(datetime.date(FIRST_YEAR - 1, 1, 1)), serial(datetime.date(LAST_YEAR, 12, 31))
            command = ([arguments.runner] if arguments.runner else []) + \
                [arguments.driver, path, str(first), str(last)]
            output = subprocess.run(command, capture_output=True, text=True, check=True).stdout.split("\n")
            if not output[0].startswith("days"):
                print(f"FAIL: {name} refused: {output}")
                failures += 1
                continue
            got = {ORIGIN + datetime.timedelta(days=int(line)) for line in output[1:] if line}
            longest = max(len(line) for line in text.replace("\r\n ", "").replace("\n ", "").splitlines())
            if got != expected:
                failures += 1
                print(f"FAIL: {name}: missing {sorted(expected - got)[:5]} ({len(expected - got)}), "
                      f"extra {sorted(got - expected)[:5]} ({len(got - expected)})")
            else:
                print(f"{name}: {len(got)} holidays {FIRST_YEAR}-{LAST_YEAR} as the rules give them "
                      f"(longest unfolded line {longest} bytes)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
