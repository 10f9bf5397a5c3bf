"""DayKit from Python: the fourteen entry points of libdaykit32/libdaykit16.

Dates go in as ``datetime.date`` or as day numbers (``int``, serial 0 is
28 December 1800, so 5 January 2024 is 81457); a function given dates
returns dates, one given day numbers returns day numbers. Texts come back as
``str`` with the library's trailing blanks (``"Friday   "``); ``trim`` drops
them.

    >>> import datetime, daykit
    >>> daykit.dow(datetime.date(2024, 1, 5))
    'Friday   '
    >>> daykit.bdate(datetime.date(2024, 1, 6))
    datetime.date(2024, 1, 8)

Errors. An argument of the wrong type raises ``TypeError`` (a ``bool`` is
not a day number, a ``str`` is not a real); a day number, count or HHMM
time outside the C type of its argument, or a style holding a NUL, raises
``ValueError``. Where the library's result wraps in its C type (the 16-bit
counts of ``days_between`` and ``work_days``, the 32-bit results of
``conv_hours`` and ``bdate``) the call raises ``OverflowError`` naming the
range, instead of returning the wrapped number the C entry point gives.

Threads. The library keeps no state between calls, so every function may be
called from any number of threads at once; ``ctypes`` releases the GIL for
the duration of each call. ``default()`` loads the library once, under a
lock. A popup (``calendar``, ``calculator``) blocks its calling thread until
its window closes; while one is open, a popup asked for on another thread
returns its defined result at once.

The module-level functions use the library that ``default()`` loads on first
use (the ConvHours edition, looked up as the ``daykit`` program does); ``load``
opens any edition or file and returns a ``Library`` with the same methods.
Standard library only (``ctypes``; numpy only for the business calls given
numpy's arrays); Python 3.11 or later, typed for ``mypy --strict``. ``python -m
daykit`` prints the version, the library it loads and today's answers.
"""

from __future__ import annotations

import ctypes
import datetime
import functools
import inspect
import numbers
import os
import sys
import sysconfig
import threading
from pathlib import Path
from typing import (Any, Callable, Concatenate, ParamSpec, Protocol, TypeAlias, TypeVar, cast,
                    overload)

try:
    from ._version import __version__
except ImportError:  # the source tree, not built or installed
    __version__ = "unknown"

__all__ = [
    "__version__", "Day", "Library", "load", "default", "trim", "to_serial", "from_serial",
    "conv_hours", "dow", "in_range", "moy", "cadate", "since_boy", "days_eoy",
    "quarter", "days_between", "work_days", "bdate", "calendar", "calculator",
    "round_off", "ORIGIN", "SERIAL_MIN", "SERIAL_MAX",
    "BusinessCalendar", "BusinessLibrary", "busday_count", "busday_offset", "is_busday",
    "load_business", "networkdays", "read_holidays", "workday",
]

Day: TypeAlias = datetime.date | int
"""A date, or its day number."""

ORIGIN = datetime.date(1800, 12, 28)
"""The date of day number 0."""

SERIAL_MIN = -(2**31)
SERIAL_MAX = 2**31 - 1
_SHORT_MIN, _SHORT_MAX = -(2**15), 2**15 - 1


class _Text(ctypes.Structure):
    """A text result: up to 11 characters, blank-padded, then NUL; returned by value."""

    _fields_ = [("text", ctypes.c_char * 12)]


_c_flag = ctypes.c_uint8
_c_serial = ctypes.c_int32
# (ordinal, 32-bit name, 16-bit name, result type, argument types), in the
# order of the export table of daykit.h.
_ENTRIES: list[tuple[int, str, str, Any, list[Any]]] = [
    (1, "ConvHours", "CONVHOURS", ctypes.c_int32, [ctypes.c_int32]),
    (2, "DOW", "DOW", _Text, [_c_serial, ctypes.c_char_p, _c_flag]),
    (3, "RDATE", "RDATE", ctypes.c_uint8, [_c_serial, _c_serial, _c_serial]),
    (4, "MOY", "MOY", _Text, [_c_serial, ctypes.c_char_p, _c_flag]),
    (5, "CADATE", "CADATE", _Text, [_c_serial, _c_flag]),
    (6, "SinceBOY", "SINCEBOY", ctypes.c_int32, [_c_serial, _c_flag]),
    (7, "DaysEoy", "DAYSEOY", ctypes.c_int32, [_c_serial, _c_flag]),
    (8, "QuarterYear", "QUARTERYEAR", ctypes.c_uint8, [_c_serial, _c_serial, _c_flag]),
    (9, "DaysBetween", "DAYSBETWEEN", ctypes.c_int16, [_c_serial, _c_serial, _c_flag]),
    (10, "WorkDays", "WORKDAYS", ctypes.c_int16, [_c_serial, _c_serial, _c_flag]),
    (11, "BDate", "BDATE", _c_serial, [_c_serial, ctypes.c_int16, _c_flag]),
    (12, "CCalendar", "CCALENDAR", _c_serial, [_c_serial]),
    (13, "Calculator", "CALCULATOR", ctypes.c_double, [ctypes.c_double]),
    (14, "RoundOff", "ROUNDOFF", ctypes.c_double, [ctypes.c_double, ctypes.c_double]),
]


def trim(text: str) -> str:
    """Returns a text result without its trailing blanks: trim('Friday   ') == 'Friday'."""
    if not isinstance(text, str):
        raise TypeError(f"text must be a str, not {type(text).__name__}")
    return text.rstrip(" ")


def to_serial(day: Day) -> int:
    """Returns the day number of a date; a day number is checked and returned as it is.

    Raises ValueError for a day number outside the int32 range and TypeError
    for anything but a date or an int (a datetime reads as its date).
    """
    return _serial(day, "day")


def _serial(day: Day, name: str) -> int:
    """to_serial for the parameter `name`, which its errors name."""
    if isinstance(day, datetime.datetime):
        day = day.date()
    if isinstance(day, datetime.date):
        return (day - ORIGIN).days
    if isinstance(day, numbers.Integral) and not isinstance(day, bool):
        return _checked(day, SERIAL_MIN, SERIAL_MAX, f"{name} (a day number)")
    raise TypeError(f"{name} must be a date or a day number, not {type(day).__name__}")


def from_serial(serial: int) -> datetime.date:
    """Returns the date of a day number; ValueError when it lies outside years 1 to 9999."""
    if not isinstance(serial, numbers.Integral) or isinstance(serial, bool):
        raise TypeError(f"day number must be an int, not {type(serial).__name__}")
    try:
        return ORIGIN + datetime.timedelta(days=int(serial))
    except OverflowError:
        raise ValueError(f"day number {serial} is not a date of years 1 to 9999") from None


def _checked(value: int, low: int, high: int, what: str) -> int:
    # Any whole number (numpy's included), but not a bool.
    if not isinstance(value, numbers.Integral) or isinstance(value, bool):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    value = int(value)
    if not low <= value <= high:
        raise ValueError(f"{what} {value} is outside {low}..{high}")
    return value


def _flag(value: bool, what: str) -> bool:
    # A str would always read as true ("False" included), so only numbers are flags.
    if not isinstance(value, numbers.Integral):
        raise TypeError(f"{what} must be a bool, not {type(value).__name__}")
    return value != 0


def _real(value: float, what: str) -> float:
    if not isinstance(value, numbers.Real) or isinstance(value, bool):
        raise TypeError(f"{what} must be a float or an int, not {type(value).__name__}")
    return float(value)


def _style(style: str | None) -> bytes | None:
    if style is None:
        return None
    if not isinstance(style, str):
        raise TypeError(f"style must be a str or None, not {type(style).__name__}")
    if "\0" in style:
        # The library reads a NUL-terminated text: "A\0B" would read as "A".
        raise ValueError(f"style {style!r} holds a NUL character")
    try:
        return style.encode("ascii")
    except UnicodeEncodeError:
        raise ValueError(f"style {style!r} is not ASCII text") from None


def _unwrapped(raw: int, estimate: int, bits: int, what: str) -> int:
    """The true result behind `raw`, a result reduced modulo 2**bits to a signed
    number, given an estimate within 2**(bits - 1) of the truth; OverflowError
    when the true result does not fit that signed type."""
    span = 1 << bits
    true = raw + span * ((estimate - raw + (span >> 1)) // span)
    low, high = -(span >> 1), (span >> 1) - 1
    if not low <= true <= high:
        raise OverflowError(f"{what} {true} is outside the {bits}-bit range {low}..{high}")
    return true


def _today_serial() -> int:
    return _serial(datetime.date.today(), "today")


def _like(serial: int, given: Day) -> Day:
    """A date result in the kind of the date argument."""
    return from_serial(serial) if isinstance(given, datetime.date) else serial


def _text(result: _Text) -> str:
    return str(result.text.decode("ascii"))


def _edition_name(edition: int) -> str:
    """An edition by its first entry point: ConvHours (edition 32) or CONVHOURS (16)."""
    return _ENTRIES[0][1] if edition == 32 else _ENTRIES[0][2]


def _file_name(edition: int) -> str:
    if not isinstance(edition, int) or isinstance(edition, bool):
        raise TypeError(f"edition must be an int, not {type(edition).__name__}")
    if edition not in (32, 16):
        raise ValueError(f"edition {edition} is neither 32 nor 16")
    return f"daykit{edition}.dll" if sys.platform == "win32" else f"libdaykit{edition}.so"


def _candidates(file: str) -> list[Path]:
    """Where an edition is looked for, before the system's search path.

    Inside this package (where a wheel puts its own copies), beside the
    package and in ../lib from there, as the daykit program looks beside
    itself; and, for a package installed under PREFIX/lib/python3*/
    dist-packages (or site-packages), the libraries of that PREFIX.
    """
    package = Path(__file__).resolve().parent
    here = package.parent
    places = [package, here, here.parent / "lib"]
    if here.name in ("dist-packages", "site-packages") and here.parent.name.startswith("python3"):
        prefix = here.parents[2]
        places.append(prefix / "lib")
        multiarch = sysconfig.get_config_var("MULTIARCH")
        if multiarch:
            places.append(prefix / "lib" / multiarch)
    # The installed name first: a run-time-only install has no development link.
    return [place / name for place in places for name in (file + ".1", file)]


def _open(file: str, path: str | os.PathLike[str] | None, hint: str) -> tuple[ctypes.CDLL, str]:
    """The library `file` and the path it was loaded from: `path` itself when
    given (a bare name is a file in the current folder, not a search), else
    the first of ``_candidates`` that exists, else the system's search path.
    Raises OSError naming the file, ending in `hint`, when none loads."""
    if path is not None:
        chosen = os.fspath(path)
        if os.sep not in chosen and "/" not in chosen:
            chosen = os.path.join(os.curdir, chosen)
        return ctypes.CDLL(chosen), chosen
    for candidate in _candidates(file):
        if candidate.exists():
            return ctypes.CDLL(str(candidate)), str(candidate)
    for name in [file] if sys.platform == "win32" else [file + ".1", file]:
        try:
            return ctypes.CDLL(name), name
        except OSError:
            continue
    raise OSError(f"cannot load {file}: not found in {Path(__file__).resolve().parent}, "
                  f"beside it nor on the system's library search path ({hint})")


def _bound(handle: ctypes.CDLL, key: str | int, restype: Any, argtypes: list[Any],
           missing: str) -> Any:
    """`handle`'s function by name or ordinal, given its C types; OSError(missing) when absent."""
    try:
        # By ordinal too: ctypes takes an int where its annotations say str.
        function = cast(Any, handle)[key] if isinstance(key, int) else getattr(handle, key)
    except AttributeError:
        raise OSError(missing) from None
    function.restype = restype
    function.argtypes = argtypes
    return function


class Library:
    """One loaded edition of the library and its fourteen bound entry points.

    Made by ``load``; each method takes and returns what the module-level
    function of the same name does.
    """

    def __init__(self, handle: ctypes.CDLL, path: str, edition: int, by_ordinal: bool) -> None:
        """Binds every entry point of `handle`; raises OSError naming any that is missing."""
        self.path = path
        self.edition = edition
        self._handle = handle
        self._entries: dict[str, Any] = {}
        for ordinal, name32, name16, restype, argtypes in _ENTRIES:
            name = name32 if edition == 32 else name16
            # ELF files carry no ordinals: daykit.h's table maps each to its name.
            key: str | int = ordinal if by_ordinal and sys.platform == "win32" else name
            missing = f"{path} lacks the entry point {name} (ordinal {ordinal})"
            self._entries[name32] = _bound(handle, key, restype, argtypes, missing)

    def __repr__(self) -> str:
        return f"<daykit.Library {_edition_name(self.edition)} edition from {self.path}>"

    def conv_hours(self, hhmm: int) -> int:
        """HHMM clock time to hours and hundredths written the same way: 1030 -> 1050.

        OverflowError where the result would leave the int32 range."""
        hhmm = _checked(hhmm, SERIAL_MIN, SERIAL_MAX, "hhmm")
        # The result lies within 67 of hhmm: the minutes grow by at most 2/3.
        return _unwrapped(self._entries["ConvHours"](hhmm), hhmm, 32, "hours")

    def dow(self, day: Day, style: str | None = None, abbreviate: bool = False) -> str:
        """Weekday name: 'Friday   ' (9 characters), or 'Fri' with abbreviate or style 'A'."""
        return _text(self._entries["DOW"](
            _serial(day, "day"), _style(style), _flag(abbreviate, "abbreviate")))

    def in_range(self, day: Day, low: Day, high: Day) -> bool:
        """True when low <= day <= high, both ends included (so never when low > high)."""
        serials = _serial(day, "day"), _serial(low, "low"), _serial(high, "high")
        return bool(self._entries["RDATE"](*serials) != 0)

    def moy(self, day: Day, style: str | None = None, abbreviate: bool = False) -> str:
        """Month name: 'January  ' (9 characters; month 2 is spelled 'Feburary '), or 'Jan'."""
        return _text(self._entries["MOY"](
            _serial(day, "day"), _style(style), _flag(abbreviate, "abbreviate")))

    def cadate(self, day: Day | None = None) -> str:
        """Day, month and year in 11 characters: '5-Jan-2024 '; today when day is None."""
        serial = 0 if day is None else _serial(day, "day")
        return _text(self._entries["CADATE"](serial, day is None))

    def since_boy(self, day: Day | None = None) -> int:
        """Day of the year, 1 to 366; today's when day is None."""
        serial = 0 if day is None else _serial(day, "day")
        return int(self._entries["SinceBOY"](serial, day is None))

    def days_eoy(self, day: Day | None = None) -> int:
        """Days left in the year counting day and 31 December, 1 to 366; today's when None."""
        serial = 0 if day is None else _serial(day, "day")
        return int(self._entries["DaysEoy"](serial, day is None))

    def quarter(self, day: Day, fiscal_start: Day | None = None) -> int:
        """Quarter 1 to 4 of the fiscal year starting on fiscal_start (of the calendar
        year when None), or 99 when day lies outside that fiscal year."""
        start = 0 if fiscal_start is None else _serial(fiscal_start, "fiscal_start")
        return int(self._entries["QuarterYear"](_serial(day, "day"), start, fiscal_start is None))

    def days_between(self, day: Day, other: Day | None = None) -> int:
        """day - other + 1; other is today when None. OverflowError where that leaves
        the library's signed 16-bit result (-32768..32767), which would wrap."""
        first = _serial(day, "day")
        second = _today_serial() if other is None else _serial(other, "other")
        raw = self._entries["DaysBetween"](first, second, other is None)
        return _unwrapped(raw, first - second + 1, 16, "day count")

    def work_days(self, first: Day, last: Day | None = None) -> int:
        """Days from first to last inclusive that fall Tuesday to Saturday; 0 when first
        is after last; last is today when None. OverflowError past 32767, where the
        library's signed 16-bit result would wrap."""
        begin = _serial(first, "first")
        end = _today_serial() if last is None else _serial(last, "last")
        raw = self._entries["WorkDays"](begin, end, last is None)
        # Five days of every seven count: the estimate is within a few days.
        return _unwrapped(raw, max(end - begin + 1, 0) * 5 // 7, 16, "working-day count")

    @overload
    def bdate(self, day: datetime.date, days: int = 0,
              next_day: bool = False) -> datetime.date: ...
    @overload
    def bdate(self, day: int, days: int = 0, next_day: bool = False) -> int: ...

    def bdate(self, day: Day, days: int = 0, next_day: bool = False) -> Day:
        """day + days (or + 1 with next_day), moved on to Monday from a Saturday or a
        Sunday; days is -32768 to 32767. A date for a date, a day number for one.
        OverflowError where the day number would leave the int32 range."""
        serial = _serial(day, "day")
        step = _checked(days, _SHORT_MIN, _SHORT_MAX, "days")
        next_day = _flag(next_day, "next_day")
        # Only the step can leave the range: SERIAL_MAX is a Monday, so the
        # weekend move never passes it.
        target = serial + (1 if next_day else step)
        if not SERIAL_MIN <= target <= SERIAL_MAX:
            raise OverflowError(
                f"day number {target} is outside the 32-bit range {SERIAL_MIN}..{SERIAL_MAX}")
        return _like(self._entries["BDate"](serial, step, next_day), day)

    def calendar(self, start: Day | None = None) -> datetime.date:
        """Opens the month calendar on start (today when None) and returns the date picked,
        or the start date when closed without a pick or without a display."""
        serial = 0 if start is None else _serial(start, "start")
        return from_serial(self._entries["CCalendar"](serial))

    def calculator(self) -> float:
        """Opens the pocket calculator and returns its result (0.0 without a display)."""
        return float(self._entries["Calculator"](0.0))

    def round_off(self, value: float, unit: float) -> float:
        """value rounded to a multiple of unit on the figures as written: both read as
        the decimals they print as, the multiple of |unit| nearest to value, halves
        away from zero (round_off(1.005, 0.01) == 1.01); 0.0 when unit is 0."""
        return float(self._entries["RoundOff"](_real(value, "value"), _real(unit, "unit")))


def load(path: str | os.PathLike[str] | None = None, edition: int = 32,
         by_ordinal: bool = False) -> Library:
    """Loads an edition (32 or 16) and binds its entry points by name or by ordinal.

    With a path, loads that file (a bare name is a file in the current folder,
    not a search); without, looks inside this package, beside it, in ../lib
    from there and under the prefix it is installed in, then on the system's
    search path. Raises OSError naming the file when none loads.
    """
    file = _file_name(edition)
    by_ordinal = _flag(by_ordinal, "by_ordinal")
    handle, loaded = _open(file, path, "pass a path to daykit.load")
    return Library(handle, loaded, edition, by_ordinal)


_default: Library | None = None
_default_lock = threading.Lock()


def default() -> Library:
    """The library the module-level functions call: the ConvHours edition, loaded on first use."""
    global _default
    with _default_lock:
        if _default is None:
            _default = load()
        return _default


_P = ParamSpec("_P")
_R = TypeVar("_R")


def _on_default(method: Callable[Concatenate[Library, _P], _R]) -> Callable[_P, _R]:
    """A module-level function calling `method` of the default library, with the
    method's signature less its self."""

    @functools.wraps(method)
    def call(*args: _P.args, **kwargs: _P.kwargs) -> _R:
        return method(default(), *args, **kwargs)

    whole = inspect.signature(method)
    setattr(call, "__signature__", whole.replace(parameters=list(whole.parameters.values())[1:]))
    call.__qualname__ = call.__name__
    call.__module__ = __name__
    return call


class _BDate(Protocol):
    """Library.bdate's overloads, which the module-level bdate keeps (a
    ParamSpec carries one signature only)."""

    @overload
    def __call__(self, day: datetime.date, days: int = 0, next_day: bool = False) -> datetime.date:
        ...
    @overload
    def __call__(self, day: int, days: int = 0, next_day: bool = False) -> int: ...


conv_hours = _on_default(Library.conv_hours)
dow = _on_default(Library.dow)
in_range = _on_default(Library.in_range)
moy = _on_default(Library.moy)
cadate = _on_default(Library.cadate)
since_boy = _on_default(Library.since_boy)
days_eoy = _on_default(Library.days_eoy)
quarter = _on_default(Library.quarter)
days_between = _on_default(Library.days_between)
work_days = _on_default(Library.work_days)
bdate = cast("_BDate", _on_default(Library.bdate))
calendar = _on_default(Library.calendar)
calculator = _on_default(Library.calculator)
round_off = _on_default(Library.round_off)

# Business days over any working week and holidays, from libdaykit-business.
from ._business import (BusinessCalendar, BusinessLibrary, busday_count,  # noqa: E402
                        busday_offset, is_busday, load_business)

# The same as a spreadsheet counts: both ends, a weekend code.
from ._spreadsheet import networkdays, workday  # noqa: E402
# Holiday files, read by the same library.
from ._holidays import read_holidays  # noqa: E402
