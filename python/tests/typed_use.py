"""A user's annotated code, which mypy --strict must accept (test_types.py):
each call's type as a checker sees it, named exactly by assert_type, so an
Any where a type belongs fails. Never run; only checked."""

import datetime
from typing import assert_type

import numpy as np
from numpy.typing import NDArray

import daykit

friday = datetime.date(2024, 1, 5)

# The editions' calls.
d: datetime.date = daykit.bdate(friday, 3)
serial: int = daykit.bdate(81457, 3)
name: str = daykit.dow(friday)
assert_type(daykit.bdate(friday, 3), datetime.date)
assert_type(daykit.bdate(81457, next_day=True), int)
assert_type(daykit.load().bdate(friday), datetime.date)
assert_type(daykit.work_days(friday), int)

# Business days of Python's kinds.
n: int = daykit.busday_count(friday, datetime.date(2024, 2, 1))
xs: list[int] = daykit.busday_count(["2024-01-01", "2024-02-01"], ["2024-03-01", "2024-04-01"])
o: datetime.date | None = daykit.busday_offset(friday, 1, roll="nat")
moved: datetime.date = daykit.busday_offset("2024-01-06", 0, roll="forward")
assert_type(daykit.busday_count(friday, "2024-02-01", holidays=[friday]), int)
assert_type(daykit.busday_count([friday], "2024-02-01"), list[int])
assert_type(daykit.busday_count(81457, [81460, 81470]), list[int])
assert_type(daykit.busday_offset(friday, 1), datetime.date)
assert_type(daykit.busday_offset(81457, 1, roll="backward"), int)
assert_type(daykit.busday_offset(friday, 1, roll="nat"), datetime.date | None)
assert_type(daykit.busday_offset(friday, np.int64(3)), datetime.date)
assert_type(daykit.busday_offset([friday, friday], [0, 1]), list[datetime.date])
assert_type(daykit.busday_offset(friday, [0, 1], roll="nat"), list[datetime.date | None])
assert_type(daykit.busday_offset(["2024-01-05"], 1), list[datetime.date])
assert_type(daykit.is_busday(friday, weekmask="Mon Tue Wed Thu Fri"), bool)
assert_type(daykit.is_busday([friday, None]), list[bool])

# numpy's kinds.
days: NDArray[np.datetime64] = np.arange("2024-01", "2024-02", dtype="datetime64[D]")
counts: NDArray[np.int64] = daykit.busday_count(days, days[::-1])
later: NDArray[np.datetime64] = daykit.busday_offset(days, np.arange(days.size), roll="nat")
flags: NDArray[np.bool_] = daykit.is_busday(days, busdaycal=np.busdaycalendar())
assert_type(daykit.busday_count(friday, days), NDArray[np.int64])
assert_type(daykit.busday_offset(friday, np.arange(3)), NDArray[np.datetime64])
assert_type(daykit.is_busday(np.datetime64("2024-01-05")), np.bool_)
assert_type(daykit.busday_count(np.datetime64("2024-01-05"), "2024-02-01"), np.int64)
assert_type(daykit.busday_count(np.datetime64("2024-01-05"), ["2024-02-01"]), NDArray[np.int64])
assert_type(daykit.busday_offset(np.datetime64("2024-01-05"), 1), np.datetime64)
assert_type(daykit.busday_offset(np.datetime64("2024-01-05"), [1, 2]), NDArray[np.datetime64])
out = np.zeros(days.shape, np.int64)
assert_type(daykit.busday_count(days, days, out=out), NDArray[np.int64])

# A calendar made once.
calendar = daykit.BusinessCalendar("Mon Tue Wed Thu Fri", [friday])
assert_type(calendar.is_busday(friday), bool)
assert_type(calendar.busday_count(friday, "2024-02-01"), int)
assert_type(calendar.busday_offset(friday, 2), datetime.date)
assert_type(calendar.busday_offset(81457, 2, roll="nat"), int | None)
assert_type(calendar.busday_offset(days, 2), NDArray[np.datetime64])
assert_type(calendar.holidays, tuple[datetime.date, ...])
