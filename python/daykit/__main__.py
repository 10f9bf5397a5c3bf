"""python -m daykit: the version, the library the module loads, and each pure
function's answer for today. Exits 1, saying why, when no library loads."""

from __future__ import annotations

import datetime
import sys
from typing import Callable

import daykit


def _answers(library: daykit.Library, now: datetime.datetime) -> list[tuple[str, object]]:
    """(call as written, its result) for each pure function, in ordinal order."""
    today = now.date()
    year_start, year_end = datetime.date(today.year, 1, 1), datetime.date(today.year, 12, 31)
    hhmm = now.hour * 100 + now.minute
    calls: list[tuple[str, Callable[[], object]]] = [
        (f"conv_hours({hhmm})", lambda: library.conv_hours(hhmm)),
        (f"dow({today})", lambda: library.dow(today)),
        (f"in_range({today}, {year_start}, {year_end})",
         lambda: library.in_range(today, year_start, year_end)),
        (f"moy({today})", lambda: library.moy(today)),
        ("cadate()", lambda: library.cadate()),
        ("since_boy()", lambda: library.since_boy()),
        ("days_eoy()", lambda: library.days_eoy()),
        (f"quarter({today})", lambda: library.quarter(today)),
        (f"days_between({year_end})", lambda: library.days_between(year_end)),
        (f"work_days({year_start})", lambda: library.work_days(year_start)),
        (f"bdate({today}, next_day=True)", lambda: library.bdate(today, next_day=True)),
        (f"round_off({hhmm / 100}, 0.25)", lambda: library.round_off(hhmm / 100, 0.25)),
    ]
    return [(text, call()) for text, call in calls]


def main() -> int:
    print(f"daykit {daykit.__version__}")
    try:
        library = daykit.default()
    except OSError as error:
        print(f"daykit: {error}", file=sys.stderr)
        return 1
    print(f"library {library.path} (the {daykit._edition_name(library.edition)} edition)")
    for text, result in _answers(library, datetime.datetime.now()):
        shown = result.isoformat() if isinstance(result, datetime.date) else repr(result)
        print(f"{text} = {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
