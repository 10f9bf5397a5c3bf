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

import collections
import ctypes
import datetime
import itertools
import os
import re
import sys
import threading
import weakref
from collections.abc import Callable, Hashable, Iterable, Sequence, Sized
from types import ModuleType
from typing import TYPE_CHECKING, Any, Literal, SupportsIndex, TypeAlias, TypeVar, overload

if TYPE_CHECKING:
    import numpy as np
    from numpy.typing import NDArray

__all__ = ["BusinessCalendar", "BusinessLibrary", "busday_count", "busday_offset", "is_busday",
           "load_business"]

BusinessDay: TypeAlias = datetime.date | int | str | None
"""A date, its day number or an ISO text; None for no date (numpy's NaT)."""
Days: TypeAlias = BusinessDay | Iterable[Any]
"""One day, or a sequence (nested or not) of days."""
Weekmask: TypeAlias = str | Sequence[int] | Iterable[Any]
""""1111100", "Mon Tue Wed Thu Fri", or seven flags from Monday (numpy's too)."""
Holidays: TypeAlias = Iterable[BusinessDay] | Iterable[Any] | None
"""Days in any order; a numpy array of dates too."""
Offsets: TypeAlias = SupportsIndex | Iterable[Any]
"""Whole numbers of business days (numpy's integers too), or sequences of them."""

# The forms of the overloads, for a checker only: numpy's types are named
# here and nowhere that runs.
_DayT = TypeVar("_DayT", datetime.date, int)  # a date gives a date, a day number a number
_OutT = TypeVar("_OutT", bound="NDArray[Any]")
_DayRoll: TypeAlias = Literal["raise", "forward", "following", "backward", "preceding",
                              "modifiedfollowing", "modifiedpreceding"]
"""The rolls that always give a day (or raise)."""
_DayList: TypeAlias = "Sequence[datetime.date | int | None] | _StrList"
"""A flat sequence of days (a str is one day, though a Sequence[str])."""
_StrList: TypeAlias = "list[str] | list[str | None] | tuple[str, ...]"
_AnyDays: TypeAlias = "BusinessDay | np.datetime64 | NDArray[Any] | Iterable[Any]"
_Whole: TypeAlias = "int | np.integer[Any]"  # an ndarray is a SupportsIndex too
_Wholes: TypeAlias = "Sequence[int | np.integer[Any]]"

_ORIGIN = datetime.date(1800, 12, 28)
_ORIGIN_ORDINAL = _ORIGIN.toordinal()
_SERIAL_MIN, _SERIAL_MAX = -(2**31), 2**31 - 1
_OFFSET_MIN, _OFFSET_MAX = -(2**63), 2**63 - 1

# Statuses of the C calls.
_OK, _NOT_BUSINESS_DAY, _NAT = 0, 1, 2
_DEFAULT_WEEKMASK = "1111100"

_c_serial = ctypes.c_int32
# The rows of daykit_business.h's DAYKIT_BUSINESS_EXPORT_TABLE, in its order, up
# to the holiday-file calls (daykit._holidays binds those); a test checks them
# against the table.
_CALLS: list[tuple[str, Any, list[Any]]] = [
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
    ("daykit_busday_serials_from_days", ctypes.c_int,
     [ctypes.POINTER(ctypes.c_int64), ctypes.c_size_t, ctypes.c_int64, ctypes.POINTER(_c_serial),
      ctypes.POINTER(ctypes.c_size_t)]),
    ("daykit_busday_parse_weekmask", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint8)]),
    ("daykit_busday_parse_roll", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]),
    ("daykit_busday_message", ctypes.c_char_p, [ctypes.c_int]),
    # The spreadsheets' calls, used by _spreadsheet.py.
    ("daykit_busday_weekend_code", ctypes.c_int, [ctypes.c_int, ctypes.POINTER(ctypes.c_uint8)]),
    ("daykit_busday_parse_weekend", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint8)]),
    ("daykit_networkdays", ctypes.c_int,
     [ctypes.c_void_p, _c_serial, _c_serial, ctypes.POINTER(ctypes.c_int64)]),
    ("daykit_workday", ctypes.c_int,
     [ctypes.c_void_p, _c_serial, ctypes.c_int64, ctypes.POINTER(_c_serial)]),
]


class BusinessLibrary:
    """The loaded business-calendar library and its bound calls; made by ``load_business``."""

    # The calls of _CALLS, bound by __init__ under their names less "daykit_".
    busday_calendar_new: Callable[..., int]
    busday_calendar_free: Callable[..., None]
    is_busday: Callable[..., int]
    busday_count: Callable[..., int]
    busday_offset: Callable[..., int]
    is_busday_array: Callable[..., int]
    busday_count_array: Callable[..., int]
    busday_offset_array: Callable[..., int]
    busday_serials_from_days: Callable[..., int]
    busday_parse_weekmask: Callable[..., int]
    busday_parse_roll: Callable[..., int]
    busday_message: Callable[..., bytes]
    busday_weekend_code: Callable[..., int]
    busday_parse_weekend: Callable[..., int]
    networkdays: Callable[..., int]
    workday: Callable[..., int]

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


def load_business(path: str | os.PathLike[str] | None = None) -> BusinessLibrary:
    """Loads the business-calendar library from `path`, or looks it up where the
    editions are looked up (see ``daykit.load``). Raises OSError when none loads."""
    from . import _open

    return BusinessLibrary(*_open(_file_name(), path, "pass a path to daykit.load_business"))


_default: BusinessLibrary | None = None
_default_lock = threading.Lock()


def _library() -> BusinessLibrary:
    global _default
    library = _default
    if library is None:
        with _default_lock:
            if _default is None:
                _default = load_business()
            library = _default
    return library


_numpy_calls: ModuleType | None = None


def _numpy_part() -> ModuleType:
    """The calls on numpy arrays (_busday_numpy), imported on first use: that
    imports numpy, which nothing else here does."""
    global _numpy_calls
    if _numpy_calls is None:
        from . import _busday_numpy

        _numpy_calls = _busday_numpy
    return _numpy_calls


def _numpy_given(*values: object) -> bool:
    """Whether any of values is numpy's (an array or a datetime64): then the
    call is numpy's. No numpy object exists before numpy is imported, so this
    never imports it (nor when sys.modules holds None for it: blocked)."""
    if sys.modules.get("numpy") is None:
        return False
    kinds = _numpy_part().NUMPY_KINDS
    for value in values:
        if isinstance(value, kinds):
            return True
    return False


# YYYY, YYYY-MM or YYYY-MM-DD in ASCII digits, as numpy reads a day from a text.
_ISO = re.compile(r"([0-9]{4})(?:-([0-9]{2})(?:-([0-9]{2}))?)?")


def _serial(value: Any) -> int | None:
    """The day number of a date, day number or ISO text; None for no date (NaT)."""
    kind = type(value)
    if kind is int and _SERIAL_MIN <= value <= _SERIAL_MAX:
        return int(value)
    if kind is datetime.date:
        return int(value.toordinal() - _ORIGIN_ORDINAL)
    if value is None:
        return None
    if kind.__name__ == "datetime64":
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
        return value.toordinal() - _ORIGIN_ORDINAL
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
        return datetime.date.fromordinal(serial + _ORIGIN_ORDINAL)
    except (OverflowError, ValueError):
        raise ValueError(f"day number {serial} is not a date of years 1 to 9999") from None


def _offset(value: Any) -> int:
    """An offset: an int or any whole number of numpy's (an __index__), not a bool."""
    if type(value) is not int:
        if isinstance(value, (bool, str, bytes)) or not hasattr(value, "__index__"):
            raise TypeError(f"an offset is an int, not {type(value).__name__}")
        value = value.__index__()
    if not _OFFSET_MIN <= value <= _OFFSET_MAX:
        raise ValueError(f"offset {value} is outside the int64 range")
    return int(value)


# Types that are one value, never a sequence; the fast paths take these.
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


def _text(value: str, what: str) -> bytes:
    """A text for the library, which reads it up to a NUL: one holding a NUL
    would be read cut short, so it is refused (the caller's ValueError)."""
    if "\0" in value:
        raise ValueError(f"{what} {value!r} holds a NUL character")
    return value.encode("ascii", "replace")


def _weekmask(library: BusinessLibrary, weekmask: Weekmask) -> tuple[int, ...]:
    flags = (ctypes.c_uint8 * 7)()
    if isinstance(weekmask, str):
        text = _text(weekmask, "weekmask")
        if library.busday_parse_weekmask(text, flags) != _OK:
            raise ValueError(f'Invalid business day weekmask string "{weekmask}"')
        return tuple(flags)
    values = list(weekmask)
    if len(values) != 7:
        raise ValueError("A business day weekmask array must have length 7")
    if any(v not in (0, 1) for v in values):
        raise ValueError("A business day weekmask array must have all 1's and 0's")
    return tuple(int(v) for v in values)


def _roll_mode(library: BusinessLibrary, roll: str) -> int:
    mode = ctypes.c_int()
    if not isinstance(roll, str) or "\0" in roll or library.busday_parse_roll(
            roll.encode("ascii", "replace"), ctypes.byref(mode)) != _OK:
        raise ValueError(f'Invalid business day roll parameter "{roll}"')
    return mode.value


def _holiday_serials(holidays: Holidays) -> list[int]:
    """The day numbers of holidays, NaT left out; numpy arrays as numpy reads them."""
    if holidays is None:
        return []
    if _numpy_given(holidays):
        return list(_numpy_part().holiday_serials(holidays).tolist())
    if not _is_sequence(holidays):
        raise ValueError("holidays must be a sequence of days, not one day")
    return [s for s in (_serial(h) for h in holidays) if s is not None]


class BusinessCalendar:
    """A working week and holidays, made once; ``busday_count``, ``busday_offset``
    and ``is_busday`` as methods. Like numpy's busdaycalendar: ``weekmask`` is
    seven bools from Monday, ``holidays`` the sorted distinct holidays that fall
    on working days (as dates)."""

    def __init__(self, weekmask: Weekmask = "1111100", holidays: Holidays = (), *,
                 library: BusinessLibrary | None = None) -> None:
        self._library = library if library is not None else _library()
        flags = _weekmask(self._library, weekmask)
        serials = _holiday_serials(holidays)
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
        return tuple(datetime.date.fromordinal(s + _ORIGIN_ORDINAL) for s in self._holidays)

    def __repr__(self) -> str:
        mask = "".join("1" if f else "0" for f in self.weekmask)
        return f"<daykit.BusinessCalendar weekmask={mask} holidays={len(self._holidays)}>"

    def _fail(self, status: int, what: str) -> None:
        raise ValueError(f"{what}: {self._library.message(status)}")

    # One day each: the scalar calls and the elements of sequences.
    def _is_one(self, day: Any) -> bool:
        serial = _serial(day)
        if serial is None:
            return False
        answer = ctypes.c_uint8()  # one per call: threads may share the calendar
        status = self._library.is_busday(self._calendar, serial, answer)
        if status:
            self._fail(status, str(day))
        return bool(answer.value)

    def _count_one(self, begin: Any, end: Any) -> int:
        first, last = _serial(begin), _serial(end)
        if first is None or last is None:
            raise ValueError("Cannot compute a business day count with a NaT (not-a-time) date")
        count = ctypes.c_int64()
        status = self._library.busday_count(self._calendar, first, last, count)
        if status:
            self._fail(status, f"{begin}..{end}")
        return count.value

    def _offset_one(self, day: Any, offset: Any, roll: str, mode: int) -> BusinessDay:
        step = _offset(offset)
        serial = _serial(day)
        if serial is None:
            if roll == "raise":
                raise ValueError("NaT input in busday_offset")
            return None  # NaT in, NaT out, as numpy's other rolls give
        result = _c_serial()
        status = self._library.busday_offset(self._calendar, serial, step, mode, result)
        if status == _NAT:
            return None
        if status == _NOT_BUSINESS_DAY:
            raise ValueError(f"Non-business day date in busday_offset: {day}")
        if status:
            self._fail(status, f"{day} moved by {offset}")
        return _date_like(result.value, day)

    @overload
    def is_busday(self, dates: NDArray[Any], out: None = None) -> NDArray[np.bool_]: ...
    @overload
    def is_busday(self, dates: np.datetime64, out: None = None) -> np.bool_: ...
    @overload
    def is_busday(self, dates: _AnyDays, out: _OutT) -> _OutT: ...
    @overload
    def is_busday(self, dates: BusinessDay, out: None = None) -> bool: ...
    @overload
    def is_busday(self, dates: _DayList, out: None = None) -> list[bool]: ...

    def is_busday(self, dates: object, out: Any = None) -> Any:
        """True for a day of the working week that is not a holiday; False for None."""
        return self._is_busday(dates, out)

    def _is_busday(self, dates: object, out: Any) -> Any:
        if out is None and type(dates) in _SCALAR_TYPES:
            return self._is_one(dates)
        if out is not None or _numpy_given(dates):
            return _numpy_part().is_busday(self, dates, out)
        return _broadcast(self._is_one, dates)

    @overload
    def busday_count(self, begindates: NDArray[Any], enddates: _AnyDays,
                     out: None = None) -> NDArray[np.int64]: ...
    @overload
    def busday_count(self, begindates: _AnyDays, enddates: NDArray[Any],
                     out: None = None) -> NDArray[np.int64]: ...
    @overload
    def busday_count(self, begindates: np.datetime64, enddates: _DayList,
                     out: None = None) -> NDArray[np.int64]: ...
    @overload
    def busday_count(self, begindates: _DayList, enddates: np.datetime64,
                     out: None = None) -> NDArray[np.int64]: ...
    @overload
    def busday_count(self, begindates: np.datetime64, enddates: np.datetime64 | BusinessDay,
                     out: None = None) -> np.int64: ...
    @overload
    def busday_count(self, begindates: BusinessDay, enddates: np.datetime64,
                     out: None = None) -> np.int64: ...
    @overload
    def busday_count(self, begindates: _AnyDays, enddates: _AnyDays, out: _OutT) -> _OutT: ...
    @overload
    def busday_count(self, begindates: BusinessDay, enddates: BusinessDay,
                     out: None = None) -> int: ...
    @overload
    def busday_count(self, begindates: _DayList, enddates: BusinessDay | _DayList,
                     out: None = None) -> list[int]: ...
    @overload
    def busday_count(self, begindates: BusinessDay, enddates: _DayList,
                     out: None = None) -> list[int]: ...

    def busday_count(self, begindates: object, enddates: object, out: Any = None) -> Any:
        """Business days from begin up to the day before end; negative, counted
        from end up to the day before begin, when end is before begin."""
        return self._busday_count(begindates, enddates, out)

    def _busday_count(self, begindates: object, enddates: object, out: Any) -> Any:
        if out is None and type(begindates) in _SCALAR_TYPES and type(enddates) in _SCALAR_TYPES:
            return self._count_one(begindates, enddates)
        if out is not None or _numpy_given(begindates, enddates):
            return _numpy_part().busday_count(self, begindates, enddates, out)
        return _broadcast(self._count_one, begindates, enddates)

    @overload
    def busday_offset(self, dates: NDArray[Any], offsets: Offsets, roll: str = ...,
                      out: None = None) -> NDArray[np.datetime64]: ...
    @overload
    def busday_offset(self, dates: np.datetime64, offsets: _Wholes, roll: str = ...,
                      out: None = None) -> NDArray[np.datetime64]: ...
    @overload
    def busday_offset(self, dates: np.datetime64, offsets: _Whole, roll: str = ...,
                      out: None = None) -> np.datetime64: ...
    @overload
    def busday_offset(self, dates: _AnyDays, offsets: NDArray[Any], roll: str = ...,
                      out: None = None) -> NDArray[np.datetime64]: ...
    @overload
    def busday_offset(self, dates: _AnyDays, offsets: Offsets, roll: str = ..., *,
                      out: _OutT) -> _OutT: ...
    @overload
    def busday_offset(self, dates: _DayT, offsets: _Whole, roll: _DayRoll = ...,
                      out: None = None) -> _DayT: ...
    @overload
    def busday_offset(self, dates: str, offsets: _Whole, roll: _DayRoll = ...,
                      out: None = None) -> datetime.date: ...
    @overload
    def busday_offset(self, dates: _DayT, offsets: _Whole, roll: str,
                      out: None = None) -> _DayT | None: ...
    @overload
    def busday_offset(self, dates: str | None, offsets: _Whole, roll: str,
                      out: None = None) -> datetime.date | None: ...
    @overload
    def busday_offset(self, dates: Sequence[_DayT], offsets: _Whole | _Wholes,
                      roll: _DayRoll = ..., out: None = None) -> list[_DayT]: ...
    @overload
    def busday_offset(self, dates: _DayT, offsets: _Wholes, roll: _DayRoll = ...,
                      out: None = None) -> list[_DayT]: ...
    @overload
    def busday_offset(self, dates: _StrList, offsets: _Whole | _Wholes, roll: _DayRoll = ...,
                      out: None = None) -> list[datetime.date]: ...
    @overload
    def busday_offset(self, dates: str, offsets: _Wholes, roll: _DayRoll = ...,
                      out: None = None) -> list[datetime.date]: ...
    @overload
    def busday_offset(self, dates: Sequence[_DayT | None], offsets: _Whole | _Wholes,
                      roll: Literal["nat"], out: None = None) -> list[_DayT | None]: ...
    @overload
    def busday_offset(self, dates: _DayT, offsets: _Wholes, roll: Literal["nat"],
                      out: None = None) -> list[_DayT | None]: ...
    @overload
    def busday_offset(self, dates: list[str] | tuple[str, ...], offsets: _Whole | _Wholes,
                      roll: Literal["nat"], out: None = None) -> list[datetime.date | None]: ...
    @overload
    def busday_offset(self, dates: str | None, offsets: _Wholes, roll: Literal["nat"],
                      out: None = None) -> list[datetime.date | None]: ...

    def busday_offset(self, dates: object, offsets: object, roll: str = "raise",
                      out: Any = None) -> Any:
        """Each date rolled to a business day as `roll` says (raise, nat,
        forward/following, backward/preceding, modifiedfollowing,
        modifiedpreceding), then moved by its offset in business days; None where
        roll "nat" meets a day that is not a business day, or for None with any
        roll but raise."""
        return self._busday_offset(dates, offsets, roll, out)

    def _busday_offset(self, dates: object, offsets: object, roll: str, out: Any) -> Any:
        mode = _roll_mode(self._library, roll)
        if out is None and type(dates) in _SCALAR_TYPES and type(offsets) is int:
            return self._offset_one(dates, offsets, roll, mode)
        if out is not None or _numpy_given(dates, offsets):
            return _numpy_part().busday_offset(self, dates, offsets, roll, mode, out)
        return _broadcast(lambda day, offset: self._offset_one(day, offset, roll, mode), dates,
                          offsets)


# Calendars made by the module-level calls, by library, weekmask and
# holidays; the oldest is dropped past _CACHE_SIZE. The lock guards the
# dictionary only: a calendar is made outside it.
_CACHE_SIZE = 64
_cache: collections.OrderedDict[Hashable, BusinessCalendar] = collections.OrderedDict()
_cache_lock = threading.Lock()
# The last calendar found, with the arguments it was found for: (library,
# weekmask, the holidays object, a copy of it then, the calendar). A caller
# passing the same list again is answered after one comparison of the list
# with the copy, element by element by identity first, without hashing it.
_recent: tuple[BusinessLibrary, str, Any, Any, BusinessCalendar] | None = None


def _value_key(value: Any) -> Hashable | None:
    """A key equal for equal weekmasks or holidays, taken from their values
    now (a list may change later); None for a value that gives none."""
    if value is None or isinstance(value, str):
        return value if value is None else str(value)
    if type(value) is tuple:
        return (tuple, value)
    if type(value) is list:
        return (tuple, tuple(value))
    if _numpy_given(value):
        return ("array", value.dtype, value.shape, value.tobytes())
    return None


def _cached_calendar(weekmask: Weekmask, holidays: Holidays) -> BusinessCalendar:
    global _recent
    library = _default if _default is not None else _library()
    recent = _recent
    if (recent is not None and recent[2] is holidays and recent[0] is library
            and type(weekmask) is str and recent[1] == weekmask
            and recent[3] == (holidays if type(holidays) in (list, tuple)
                              else _value_key(holidays))):
        return recent[4]
    key = (library, _value_key(weekmask), _value_key(holidays))
    if key[1] is None or (key[2] is None and holidays is not None):
        return BusinessCalendar(weekmask, holidays, library=library)
    try:
        with _cache_lock:
            calendar = _cache.get(key)
            if calendar is not None:
                _cache.move_to_end(key)
    except TypeError:  # an unhashable element: made anew each time
        return BusinessCalendar(weekmask, holidays, library=library)
    if calendar is None:
        made = BusinessCalendar(weekmask, holidays, library=library)
        with _cache_lock:
            calendar = _cache.setdefault(key, made)
            _cache.move_to_end(key)
            while len(_cache) > _CACHE_SIZE:
                _cache.popitem(last=False)
    if isinstance(weekmask, str):
        # The values the holidays hold now: a list's copy, a tuple, an array's key.
        now = holidays.copy() if type(holidays) is list else (
            holidays if type(holidays) is tuple else key[2])
        _recent = (library, weekmask, holidays, now, calendar)
    return calendar


def _given(holidays: Holidays) -> bool:
    return holidays is not None and (not isinstance(holidays, Sized) or len(holidays) > 0)


def _given_calendar(weekmask: Weekmask, holidays: Holidays, busdaycal: Any,
                    function: str) -> BusinessCalendar:
    """The calendar busdaycal gives, which the weekmask and holidays must not."""
    if not (isinstance(weekmask, str) and weekmask == _DEFAULT_WEEKMASK) or _given(holidays):
        raise ValueError("Cannot supply both the weekmask/holidays and the busdaycal "
                         f"parameters to {function}()")
    if isinstance(busdaycal, BusinessCalendar):
        return busdaycal
    parts = None
    if sys.modules.get("numpy") is not None:
        parts = _numpy_part().numpy_calendar_parts(busdaycal)
    if parts is None:
        raise TypeError(f"{function}() busdaycal must be a BusinessCalendar or a "
                        f"numpy.busdaycalendar, not {type(busdaycal).__name__}")
    return _cached_calendar(*parts)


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
