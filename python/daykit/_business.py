"""Business days as numpy counts them, from libdaykit-business.

``busday_count``, ``busday_offset``, ``is_busday`` and ``BusinessCalendar``
take numpy's names, parameters and answers: a working week as ``"1111100"``,
``"Mon Tue Wed Thu Fri"`` or seven flags from Monday; holidays in any order,
repeated or on rest days; dates as ``datetime.date``, DayKit day numbers
(``int``) or ISO texts (``"2024"``, ``"2024-01"``, ``"2024-01-05"``), with
``None`` (or ``"NaT"``) for no date. A scalar gives a scalar and sequences
give lists, scalars standing in for every element. Where numpy gives NaT,
``None``; where numpy raises ValueError, so do these, and a result outside
the day-number range raises ValueError instead of wrapping.

    >>> import datetime, daykit
    >>> daykit.busday_count("2024-01-01", "2024-02-01")
    23
    >>> daykit.busday_offset(datetime.date(2024, 1, 5), 3)
    datetime.date(2024, 1, 10)
    >>> daykit.is_busday(["2024-01-05", "2024-01-06"], weekmask="Sun Mon Tue Wed Thu")
    [False, True]

numpy arrays. Given a numpy array or ``numpy.datetime64`` among its dates or
offsets, or an ``out=`` array, a call is numpy's: dates read as numpy reads
them, ``datetime64[D]`` out with NaT where the nat roll gives no day,
``int64`` counts, ``bool`` flags, numpy's broadcasting, ``out=`` filled and
returned, numpy scalars for zero-dimensional answers; numpy's integers
(``numpy.int64``, ``numpy.arange(...)``) are offsets. ``busdaycal=`` takes a
``numpy.busdaycalendar`` as well as a ``BusinessCalendar``. The conversion
is one vector operation per array and the work one C call; numpy is
imported only when a caller passes numpy objects (the package needs it for
nothing else).

Calendars. A module-level call without ``busdaycal`` reuses the calendar
made for the same weekmask and holidays (equal as Python values: ``True``
stands for 1 once a calendar holds 1) from a bounded cache that any number
of threads share; a ``BusinessCalendar`` never changes once made, so threads
may share one too.

Every answer comes from the C library, looked up as the editions are
(``load_business`` opens a given file).
"""

from __future__ import annotations

import datetime
from collections.abc import Sequence
from typing import TYPE_CHECKING, Any, Literal, overload

from ._business_calendar import BusinessCalendar
from ._business_library import BusinessLibrary, load_business
from ._business_types import (BusinessDay, Holidays, Offsets, Weekmask, _AnyDays, _DayList,
                              _DayRoll, _DayT, _OutT, _StrList, _Whole, _Wholes)
from ._calendar_cache import _cached_calendar, _given_calendar

if TYPE_CHECKING:
    import numpy as np
    from numpy.typing import NDArray

__all__ = ["BusinessCalendar", "BusinessLibrary", "busday_count", "busday_offset", "is_busday",
           "load_business"]


@overload
def busday_count(begindates: NDArray[Any], enddates: _AnyDays, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> NDArray[np.int64]: ...
@overload
def busday_count(begindates: _AnyDays, enddates: NDArray[Any], weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> NDArray[np.int64]: ...
@overload
def busday_count(begindates: np.datetime64, enddates: _DayList, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> NDArray[np.int64]: ...
@overload
def busday_count(begindates: _DayList, enddates: np.datetime64, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> NDArray[np.int64]: ...
@overload
def busday_count(begindates: np.datetime64, enddates: np.datetime64 | BusinessDay,
                 weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> np.int64: ...
@overload
def busday_count(begindates: BusinessDay, enddates: np.datetime64, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ..., out: None = None) -> np.int64: ...
@overload
def busday_count(begindates: _AnyDays, enddates: _AnyDays, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ..., *, out: _OutT) -> _OutT: ...
@overload
def busday_count(begindates: BusinessDay, enddates: BusinessDay, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ..., out: None = None) -> int: ...
@overload
def busday_count(begindates: _DayList, enddates: BusinessDay | _DayList, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> list[int]: ...
@overload
def busday_count(begindates: BusinessDay, enddates: _DayList, weekmask: Weekmask = ...,
                 holidays: Holidays = ..., busdaycal: Any = ...,
                 out: None = None) -> list[int]: ...



def busday_count(begindates: object, enddates: object, weekmask: Weekmask = "1111100",
                 holidays: Holidays = (), busdaycal: Any = None, out: Any = None) -> Any:
    """numpy.busday_count: business days in [begin, end), negative when end < begin."""
    calendar = _cached_calendar(weekmask, holidays) if busdaycal is None else _given_calendar(
        weekmask, holidays, busdaycal, "busday_count")
    return calendar._busday_count(begindates, enddates, out)


@overload
def busday_offset(dates: NDArray[Any], offsets: Offsets, roll: str = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> NDArray[np.datetime64]: ...
@overload
def busday_offset(dates: np.datetime64, offsets: _Wholes, roll: str = ...,
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> NDArray[np.datetime64]: ...
@overload
def busday_offset(dates: np.datetime64, offsets: _Whole, roll: str = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> np.datetime64: ...
@overload
def busday_offset(dates: _AnyDays, offsets: NDArray[Any], roll: str = ...,
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> NDArray[np.datetime64]: ...
@overload
def busday_offset(dates: _AnyDays, offsets: Offsets, roll: str = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ..., *, out: _OutT) -> _OutT: ...
@overload
def busday_offset(dates: _DayT, offsets: _Whole, roll: _DayRoll = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ..., out: None = None) -> _DayT: ...
@overload
def busday_offset(dates: str, offsets: _Whole, roll: _DayRoll = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> datetime.date: ...
@overload
def busday_offset(dates: _DayT, offsets: _Whole, roll: str, weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> _DayT | None: ...
@overload
def busday_offset(dates: str | None, offsets: _Whole, roll: str, weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> datetime.date | None: ...
@overload
def busday_offset(dates: Sequence[_DayT], offsets: _Whole | _Wholes, roll: _DayRoll = ...,
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[_DayT]: ...
@overload
def busday_offset(dates: _DayT, offsets: _Wholes, roll: _DayRoll = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[_DayT]: ...
@overload
def busday_offset(dates: _StrList, offsets: _Whole | _Wholes, roll: _DayRoll = ...,
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[datetime.date]: ...
@overload
def busday_offset(dates: str, offsets: _Wholes, roll: _DayRoll = ..., weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[datetime.date]: ...
@overload
def busday_offset(dates: Sequence[_DayT | None], offsets: _Whole | _Wholes, roll: Literal["nat"],
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[_DayT | None]: ...
@overload
def busday_offset(dates: _DayT, offsets: _Wholes, roll: Literal["nat"], weekmask: Weekmask = ...,
                  holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[_DayT | None]: ...
@overload
def busday_offset(dates: list[str] | tuple[str, ...], offsets: _Whole | _Wholes,
                  roll: Literal["nat"], weekmask: Weekmask = ..., holidays: Holidays = ...,
                  busdaycal: Any = ..., out: None = None) -> list[datetime.date | None]: ...
@overload
def busday_offset(dates: str | None, offsets: _Wholes, roll: Literal["nat"],
                  weekmask: Weekmask = ..., holidays: Holidays = ..., busdaycal: Any = ...,
                  out: None = None) -> list[datetime.date | None]: ...



def busday_offset(dates: object, offsets: object, roll: str = "raise",
                  weekmask: Weekmask = "1111100", holidays: Holidays = (),
                  busdaycal: Any = None, out: Any = None) -> Any:
    """numpy.busday_offset: each date rolled, then moved by its offset in business days."""
    calendar = _cached_calendar(weekmask, holidays) if busdaycal is None else _given_calendar(
        weekmask, holidays, busdaycal, "busday_offset")
    return calendar._busday_offset(dates, offsets, roll, out)


@overload
def is_busday(dates: NDArray[Any], weekmask: Weekmask = ..., holidays: Holidays = ...,
              busdaycal: Any = ..., out: None = None) -> NDArray[np.bool_]: ...
@overload
def is_busday(dates: np.datetime64, weekmask: Weekmask = ..., holidays: Holidays = ...,
              busdaycal: Any = ..., out: None = None) -> np.bool_: ...
@overload
def is_busday(dates: _AnyDays, weekmask: Weekmask = ..., holidays: Holidays = ...,
              busdaycal: Any = ..., *, out: _OutT) -> _OutT: ...
@overload
def is_busday(dates: BusinessDay, weekmask: Weekmask = ..., holidays: Holidays = ...,
              busdaycal: Any = ..., out: None = None) -> bool: ...
@overload
def is_busday(dates: _DayList, weekmask: Weekmask = ..., holidays: Holidays = ...,
              busdaycal: Any = ..., out: None = None) -> list[bool]: ...


def is_busday(dates: object, weekmask: Weekmask = "1111100", holidays: Holidays = (),
              busdaycal: Any = None, out: Any = None) -> Any:
    """numpy.is_busday: True for each date that is a business day."""
    calendar = _cached_calendar(weekmask, holidays) if busdaycal is None else _given_calendar(
        weekmask, holidays, busdaycal, "is_busday")
    return calendar._is_busday(dates, out)
