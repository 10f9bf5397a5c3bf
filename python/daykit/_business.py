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

Every answer comes from the C library, looked up as the editions are
(``load_business`` opens a given file).
"""

from __future__ import annotations

import ctypes
import datetime
import itertools
import os
import re
import sys
import weakref
from collections.abc import Callable, Iterable, Sequence
from typing import Any, TypeAlias

__all__ = ["BusinessCalendar", "BusinessLibrary", "busday_count", "busday_offset", "is_busday",
           "load_business"]

BusinessDay: TypeAlias = datetime.date | int | str | None
"""A date, its day number or an ISO text; None for no date (numpy's NaT)."""
Days: TypeAlias = BusinessDay | Iterable[Any]
"""One day, or a sequence (nested or not) of days."""
Weekmask: TypeAlias = str | Sequence[int]
Holidays: TypeAlias = Iterable[BusinessDay] | None

_ORIGIN = datetime.date(1800, 12, 28)
_SERIAL_MIN, _SERIAL_MAX = -(2**31), 2**31 - 1
_OFFSET_MIN, _OFFSET_MAX = -(2**63), 2**63 - 1

# Statuses of the C calls.
_OK, _NOT_BUSINESS_DAY, _NAT = 0, 1, 2
_DEFAULT_WEEKMASK = "1111100"

_c_serial = ctypes.c_int32
_CALLS = [
    ("daykit_busday_calendar_new", ctypes.c_int,
     [ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(_c_serial), ctypes.c_size_t,
      ctypes.POINTER(ctypes.c_void_p)]),
    ("daykit_busday_calendar_free", None, [ctypes.c_void_p]),
    ("daykit_is_busday", ctypes.c_int, [ctypes.c_void_p, _c_serial, ctypes.POINTER(ctypes.c_uint8)]),
    ("daykit_busday_count", ctypes.c_int,
     [ctypes.c_void_p, _c_serial, _c_serial, ctypes.POINTER(ctypes.c_int64)]),
    ("daykit_busday_offset", ctypes.c_int,
     [ctypes.c_void_p, _c_serial, ctypes.c_int64, ctypes.c_int, ctypes.POINTER(_c_serial)]),
    ("daykit_is_busday_array", ctypes.c_int,
     [ctypes.c_void_p, ctypes.POINTER(_c_serial), ctypes.c_size_t, ctypes.POINTER(ctypes.c_uint8),
      ctypes.POINTER(ctypes.c_size_t)]),
    ("daykit_busday_count_array", ctypes.c_int,
     [ctypes.c_void_p, ctypes.POINTER(_c_serial), ctypes.POINTER(_c_serial), ctypes.c_size_t,
      ctypes.POINTER(ctypes.c_int64), ctypes.POINTER(ctypes.c_size_t)]),
    ("daykit_busday_offset_array", ctypes.c_int,
     [ctypes.c_void_p, ctypes.POINTER(_c_serial), ctypes.POINTER(ctypes.c_int64), ctypes.c_size_t,
      ctypes.c_int, ctypes.POINTER(_c_serial), ctypes.POINTER(ctypes.c_uint8),
      ctypes.POINTER(ctypes.c_size_t)]),
    ("daykit_busday_parse_weekmask", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint8)]),
    ("daykit_busday_parse_roll", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]),
    ("daykit_busday_message", ctypes.c_char_p, [ctypes.c_int]),
]


class BusinessLibrary:
    """The loaded business-calendar library and its bound calls; made by ``load_business``."""

    def __init__(self, handle: ctypes.CDLL, path: str):
        from . import _bound

        self.path = path
        self._handle = handle
        for name, restype, argtypes in _CALLS:
            setattr(self, name.removeprefix("daykit_"),
                    _bound(handle, name, restype, argtypes, f"{path} lacks the call {name}"))

    def __repr__(self) -> str:
        return f"<daykit.BusinessLibrary from {self.path}>"

    def message(self, status: int) -> str:
        """The library's sentence for a status."""
        return self.busday_message(status).decode("ascii")


def _file_name() -> str:
    return "daykit-business.dll" if sys.platform == "win32" else "libdaykit-business.so"


def load_business(path: str | os.PathLike | None = None) -> BusinessLibrary:
    """Loads the business-calendar library from `path`, or looks it up where the
    editions are looked up (see ``daykit.load``). Raises OSError when none loads."""
    from . import _open

    return BusinessLibrary(*_open(_file_name(), path, "pass a path to daykit.load_business"))


_default: BusinessLibrary | None = None


def _library() -> BusinessLibrary:
    global _default
    if _default is None:
        _default = load_business()
    return _default


# YYYY, YYYY-MM or YYYY-MM-DD, as numpy reads a day from a text.
_ISO = re.compile(r"(\d{4})(?:-(\d{2})(?:-(\d{2}))?)?")


def _serial(value: Any) -> int | None:
    """The day number of a date, day number or ISO text; None for no date (NaT)."""
    if type(value) is int and _SERIAL_MIN <= value <= _SERIAL_MAX:
        return value
    if value is None:
        return None
    if type(value).__name__ == "datetime64":
        value = str(value)
    if isinstance(value, str):
        if value.lower() == "nat":
            return None
        match = _ISO.fullmatch(value)
        if match is None:
            raise ValueError(f"'{value}' is not a date YYYY, YYYY-MM or YYYY-MM-DD")
        year, month, day = (int(part) if part else 1 for part in match.groups())
        try:
            value = datetime.date(year, month, day)
        except ValueError:
            raise ValueError(f"'{value}' is not a day of the calendar") from None
    if isinstance(value, datetime.datetime):
        value = value.date()
    if isinstance(value, datetime.date):
        return (value - _ORIGIN).days
    if isinstance(value, int) and not isinstance(value, bool):
        if not _SERIAL_MIN <= value <= _SERIAL_MAX:
            raise ValueError(f"day number {value} is outside {_SERIAL_MIN}..{_SERIAL_MAX}")
        return value
    raise TypeError(f"a date, a day number or an ISO text, not {type(value).__name__}")


def _date_like(serial: int, given: Any) -> datetime.date | int:
    """A day in the kind it was given: day numbers stay numbers, the rest are dates."""
    if isinstance(given, int) and not isinstance(given, bool):
        return serial
    try:
        return _ORIGIN + datetime.timedelta(days=serial)
    except OverflowError:
        raise ValueError(f"day number {serial} is not a date of years 1 to 9999") from None


_SCALAR_TYPES = frozenset([int, str, bytes, bool, datetime.date, datetime.datetime, type(None)])


def _is_sequence(value: Any) -> bool:
    if type(value) in _SCALAR_TYPES:
        return False
    if isinstance(value, (str, bytes, datetime.date)) or type(value).__name__ == "datetime64":
        return False
    return isinstance(value, Iterable) or hasattr(value, "__len__")


def _broadcast(function: Callable[..., Any], *arguments: Any) -> Any:
    """function over the elements of the sequences among `arguments`, scalars
    and sequences of one standing in for every element, nested sequences too."""
    sequences = [list(a) if _is_sequence(a) else None for a in arguments]
    if all(s is None for s in sequences):
        return function(*arguments)
    lengths = {len(s) for s in sequences if s is not None} - {1}
    if len(lengths) > 1:
        shapes = " ".join(f"({len(s)},)" for s in sequences if s is not None)
        raise ValueError(f"operands could not be broadcast together with shapes {shapes}")
    count = lengths.pop() if lengths else 1
    columns = [itertools.repeat(a if s is None else s[0], count) if s is None or len(s) == 1 else s
               for a, s in zip(arguments, sequences)]
    # Nested when the first row holds a sequence; then every row is broadcast in turn.
    first = [a if s is None else s[0] for a, s in zip(arguments, sequences)] if count else []
    if any(_is_sequence(value) for value in first):
        return [_broadcast(function, *row) for row in zip(*columns)]
    return [function(*row) for row in zip(*columns)]


def _weekmask(library: BusinessLibrary, weekmask: Weekmask) -> tuple[int, ...]:
    flags = (ctypes.c_uint8 * 7)()
    if isinstance(weekmask, str):
        if library.busday_parse_weekmask(weekmask.encode("ascii", "replace"), flags) != _OK:
            raise ValueError(f'Invalid business day weekmask string "{weekmask}"')
        return tuple(flags)
    values = list(weekmask)
    if len(values) != 7:
        raise ValueError("A business day weekmask array must have length 7")
    if any(v not in (0, 1) for v in values):
        raise ValueError("A business day weekmask array must have all 1's and 0's")
    return tuple(int(v) for v in values)


class BusinessCalendar:
    """A working week and holidays, made once; ``busday_count``, ``busday_offset``
    and ``is_busday`` as methods. Like numpy's busdaycalendar: ``weekmask`` is
    seven bools from Monday, ``holidays`` the sorted distinct holidays that fall
    on working days (as dates)."""

    def __init__(self, weekmask: Weekmask = "1111100", holidays: Holidays = (), *,
                 library: BusinessLibrary | None = None) -> None:
        self._library = library if library is not None else _library()
        flags = _weekmask(self._library, weekmask)
        if not _is_sequence(holidays if holidays is not None else ()):
            raise ValueError("holidays must be a sequence of days, not one day")
        serials = [s for s in (_serial(h) for h in (holidays if holidays is not None else ()))
                   if s is not None]
        days = (_c_serial * len(serials))(*serials)
        made = ctypes.c_void_p()
        status = self._library.busday_calendar_new((ctypes.c_uint8 * 7)(*flags), days,
                                                   len(serials), ctypes.byref(made))
        if status != _OK:
            raise ValueError(self._library.message(status))
        self._calendar = made
        weakref.finalize(self, self._library.busday_calendar_free, made)
        self.weekmask = tuple(bool(f) for f in flags)
        self._holidays = sorted({s for s in serials if flags[(s + 6) % 7]})

    @property
    def holidays(self) -> tuple[datetime.date, ...]:
        return tuple(_date_like(s, None) for s in self._holidays)

    def __repr__(self) -> str:
        mask = "".join("1" if f else "0" for f in self.weekmask)
        return f"<daykit.BusinessCalendar weekmask={mask} holidays={len(self._holidays)}>"

    def _fail(self, status: int, what: str) -> None:
        raise ValueError(f"{what}: {self._library.message(status)}")

    def is_busday(self, dates: Days) -> bool | list:
        """True for a day of the working week that is not a holiday; False for None."""
        answer = ctypes.c_uint8()
        answer_ref, call, calendar = ctypes.byref(answer), self._library.is_busday, self._calendar

        def one(day: Any) -> bool:
            serial = _serial(day)
            if serial is None:
                return False
            status = call(calendar, serial, answer_ref)
            if status:
                self._fail(status, str(day))
            return bool(answer.value)
        return _broadcast(one, dates)

    def busday_count(self, begindates: Days, enddates: Days) -> int | list:
        """Business days from begin up to the day before end; negative, counted
        from end up to the day before begin, when end is before begin."""
        count = ctypes.c_int64()
        count_ref, call, calendar = ctypes.byref(count), self._library.busday_count, self._calendar

        def one(begin: Any, end: Any) -> int:
            first, last = _serial(begin), _serial(end)
            if first is None or last is None:
                raise ValueError("Cannot compute a business day count with a NaT (not-a-time) date")
            status = call(calendar, first, last, count_ref)
            if status:
                self._fail(status, f"{begin}..{end}")
            return count.value
        return _broadcast(one, begindates, enddates)

    def busday_offset(self, dates: Days, offsets: int | Iterable[Any],
                      roll: str = "raise") -> BusinessDay | list:
        """Each date rolled to a business day as `roll` says (raise, nat,
        forward/following, backward/preceding, modifiedfollowing,
        modifiedpreceding), then moved by its offset in business days; None where
        roll "nat" meets a day that is not a business day."""
        mode = ctypes.c_int()
        if not isinstance(roll, str) or self._library.busday_parse_roll(
                roll.encode("ascii", "replace"), ctypes.byref(mode)) != _OK:
            raise ValueError(f'Invalid business day roll parameter "{roll}"')
        result = _c_serial()
        result_ref, call, calendar = ctypes.byref(result), self._library.busday_offset, self._calendar

        def one(day: Any, offset: Any) -> BusinessDay:
            if not isinstance(offset, int) or isinstance(offset, bool):
                raise TypeError(f"an offset is an int, not {type(offset).__name__}")
            if not _OFFSET_MIN <= offset <= _OFFSET_MAX:
                raise ValueError(f"offset {offset} is outside the int64 range")
            serial = _serial(day)
            if serial is None:
                raise ValueError("NaT input in busday_offset")
            status = call(calendar, serial, offset, mode, result_ref)
            if status == _NAT:
                return None
            if status == _NOT_BUSINESS_DAY:
                raise ValueError(f"Non-business day date in busday_offset: {day}")
            if status:
                self._fail(status, f"{day} moved by {offset}")
            return _date_like(result.value, day)
        return _broadcast(one, dates, offsets)


def _calendar(weekmask: Weekmask, holidays: Holidays, busdaycal: BusinessCalendar | None,
              function: str) -> BusinessCalendar:
    if busdaycal is not None:
        if (not isinstance(weekmask, str) or weekmask != _DEFAULT_WEEKMASK) or holidays:
            raise ValueError("Cannot supply both the weekmask/holidays and the busdaycal "
                             f"parameters to {function}()")
        if not isinstance(busdaycal, BusinessCalendar):
            raise TypeError(f"{function}() busdaycal must be a BusinessCalendar, "
                            f"not {type(busdaycal).__name__}")
        return busdaycal
    return BusinessCalendar(weekmask, holidays)


def busday_count(begindates: Days, enddates: Days, weekmask: Weekmask = "1111100",
                 holidays: Holidays = (), busdaycal: BusinessCalendar | None = None) -> int | list:
    """numpy.busday_count: business days in [begin, end), negative when end < begin."""
    return _calendar(weekmask, holidays, busdaycal, "busday_count").busday_count(begindates,
                                                                                 enddates)


def busday_offset(dates: Days, offsets: int | Iterable[Any], roll: str = "raise",
                  weekmask: Weekmask = "1111100", holidays: Holidays = (),
                  busdaycal: BusinessCalendar | None = None) -> BusinessDay | list:
    """numpy.busday_offset: each date rolled, then moved by its offset in business days."""
    return _calendar(weekmask, holidays, busdaycal, "busday_offset").busday_offset(dates, offsets,
                                                                                   roll)


def is_busday(dates: Days, weekmask: Weekmask = "1111100", holidays: Holidays = (),
              busdaycal: BusinessCalendar | None = None) -> bool | list:
    """numpy.is_busday: True for each date that is a business day."""
    return _calendar(weekmask, holidays, busdaycal, "is_busday").is_busday(dates)
