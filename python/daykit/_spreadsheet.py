"""Business days as a spreadsheet counts them, from libdaykit-business.

``networkdays`` and ``workday`` answer as a sheet's NETWORKDAYS.INTL and
WORKDAY.INTL do: both ends of a span count, and the weekend is a sheet's
argument, a code or a text whose 1s are the rest days.

    >>> import datetime, daykit
    >>> daykit.networkdays("2024-01-01", "2024-01-31")
    23
    >>> daykit.workday(datetime.date(2024, 1, 6), 1)
    datetime.date(2024, 1, 8)
    >>> daykit.workday("2024-01-04", 1, weekend="0000110")    # Friday and Saturday rest
    datetime.date(2024, 1, 7)

Dates are those of ``busday_count``: ``datetime.date``, DayKit day numbers
or ISO texts; a day number gives a day number back, the others a date.
"""

from __future__ import annotations

import ctypes
import datetime
from typing import Any, TypeAlias

from ._business_calendar import BusinessCalendar
from ._business_library import _library
from ._business_types import BusinessDay, Holidays
from ._business_values import _date_like, _serial

__all__ = ["networkdays", "workday"]

Weekend: TypeAlias = int | str
"""A code, 1 (Saturday and Sunday) .. 7 (Friday and Saturday) or 11 (Sunday)
.. 17 (Saturday), or seven characters 0 and 1 from Monday, 1 a rest day."""

_OK = 0
_INT64_MIN, _INT64_MAX = -(2**63), 2**63 - 1


def _sheet_calendar(weekend: Weekend, holidays: Holidays) -> BusinessCalendar:
    library = _library()
    flags = (ctypes.c_uint8 * 7)()
    if isinstance(weekend, bool) or not isinstance(weekend, (int, str)):
        raise TypeError(f"a weekend is a code (int) or a text of seven 0 and 1, "
                        f"not {type(weekend).__name__}")
    if isinstance(weekend, int):
        if not -(2**31) <= weekend < 2**31 or library.busday_weekend_code(weekend, flags) != _OK:
            raise ValueError(f"weekend code {weekend} is none of 1 to 7 and 11 to 17")
    elif library.busday_parse_weekend(weekend.encode("ascii", "replace"), flags) != _OK:
        raise ValueError(f"weekend '{weekend}' is not seven characters 0 and 1 (1 a rest day, "
                         "Monday first)")
    if not any(flags):
        raise ValueError(f"weekend '{weekend}' leaves no working day")
    return BusinessCalendar(tuple(flags), holidays, library=library)


def _day(value: Any, what: str) -> int:
    serial = _serial(value)
    if serial is None:
        raise ValueError(f"{what} is NaT, not a day")
    return serial


def networkdays(start: BusinessDay, end: BusinessDay, weekend: Weekend = 1,
                holidays: Holidays = ()) -> int:
    """NETWORKDAYS.INTL: the business days from start to end, both included;
    negative, counted from end to start, when end is before start."""
    calendar = _sheet_calendar(weekend, holidays)
    count = ctypes.c_int64()
    status = calendar._library.networkdays(calendar._calendar, _day(start, "start"),
                                           _day(end, "end"), ctypes.byref(count))
    if status != _OK:
        raise ValueError(f"{start}..{end}: {calendar._library.message(status)}")
    return count.value


def workday(start: BusinessDay, days: int, weekend: Weekend = 1,
            holidays: Holidays = ()) -> datetime.date | int:
    """WORKDAY.INTL: start itself for 0 days, else the days-th business day
    after start (before it when days is negative), start not counted."""
    if isinstance(days, bool) or not isinstance(days, int):
        raise TypeError(f"days is an int, not {type(days).__name__}")
    if not _INT64_MIN <= days <= _INT64_MAX:
        raise ValueError(f"days {days} is outside the int64 range")
    calendar = _sheet_calendar(weekend, holidays)
    found = ctypes.c_int32()
    status = calendar._library.workday(calendar._calendar, _day(start, "start"), days,
                                       ctypes.byref(found))
    if status != _OK:
        raise ValueError(f"{start} moved by {days} business days: "
                         f"{calendar._library.message(status)}")
    return _date_like(found.value, start)
