"""DayKit from Python: the fourteen entry points of libdaykit32/libdaykit16.

Dates go in as ``datetime.date`` or as day numbers (``int``, serial 0 is
28 December 1800, so 5 January 2024 is 81457); a function given dates
returns dates, one given day numbers returns day numbers. Texts come back as
``str`` with the library's trailing blanks (``"Friday   "``); ``trim`` drops
them. A day number, count or HHMM time outside the C type of its argument
raises ``ValueError`` instead of wrapping.

    >>> import datetime, daykit
    >>> daykit.dow(datetime.date(2024, 1, 5))
    'Friday   '
    >>> daykit.bdate(datetime.date(2024, 1, 6))
    datetime.date(2024, 1, 8)

The module-level functions use the library that ``default()`` loads on first
use (the 32-bit edition, looked up as the ``daykit`` program does); ``load``
opens any edition or file and returns a ``Library`` with the same methods.
Standard library only (``ctypes``); Python 3.11 or later.
"""

from __future__ import annotations

import ctypes
import datetime
import os
import sys
import sysconfig
from pathlib import Path

__all__ = [
    "Library", "load", "default", "trim", "to_serial", "from_serial",
    "conv_hours", "dow", "in_range", "moy", "cadate", "since_boy", "days_eoy",
    "quarter", "days_between", "work_days", "bdate", "calendar", "calculator",
    "round_off", "ORIGIN", "SERIAL_MIN", "SERIAL_MAX",
    "BusinessCalendar", "BusinessLibrary", "busday_count", "busday_offset", "is_busday",
    "load_business",
]

ORIGIN = datetime.date(1800, 12, 28)
"""The date of day number 0."""

SERIAL_MIN = -(2**31)
SERIAL_MAX = 2**31 - 1

class _Text(ctypes.Structure):
    """A text result: up to 11 characters, blank-padded, then NUL; returned by value."""

    _fields_ = [("text", ctypes.c_char * 12)]


_c_flag = ctypes.c_uint8
_c_serial = ctypes.c_int32
# (ordinal, 32-bit name, 16-bit name, result type, argument types), in the
# order of the export table of daykit.h.
_ENTRIES = [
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
    return text.rstrip(" ")


def to_serial(day: datetime.date | int) -> int:
    """Returns the day number of a date; a day number is checked and returned as it is.

    Raises ValueError for a day number outside the int32 range and TypeError
    for anything but a date or an int (a datetime reads as its date).
    """
    if isinstance(day, datetime.datetime):
        day = day.date()
    if isinstance(day, datetime.date):
        return (day - ORIGIN).days
    if isinstance(day, int) and not isinstance(day, bool):
        return _checked(day, SERIAL_MIN, SERIAL_MAX, "day number")
    raise TypeError(f"a date or a day number, not {type(day).__name__}")


def from_serial(serial: int) -> datetime.date:
    """Returns the date of a day number; ValueError when it lies outside years 1 to 9999."""
    try:
        return ORIGIN + datetime.timedelta(days=serial)
    except OverflowError:
        raise ValueError(f"day number {serial} is not a date of years 1 to 9999") from None


def _checked(value: int, low: int, high: int, what: str) -> int:
    if not isinstance(value, int) or isinstance(value, bool):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not low <= value <= high:
        raise ValueError(f"{what} {value} is outside {low}..{high}")
    return value


def _like(serial: int, *given: datetime.date | int) -> datetime.date | int:
    """A date result in the kind of the first date argument."""
    return serial if isinstance(given[0], int) else from_serial(serial)


def _style(style: str | None) -> bytes | None:
    return None if style is None else style.encode("ascii")


def _text(result: _Text) -> str:
    return result.text.decode("ascii")


def _file_name(edition: int) -> str:
    if edition not in (32, 16):
        raise ValueError(f"edition {edition} is neither 32 nor 16")
    return f"daykit{edition}.dll" if sys.platform == "win32" else f"libdaykit{edition}.so"


def _candidates(file: str) -> list[Path]:
    """Where an edition is looked for, before the system's search path.

    Inside this package (where a wheel puts its own copies), beside the
    package and in ../lib from there, as the daykit program looks beside
    itself; and, for a package installed under PREFIX/lib/python3/
    dist-packages, the libraries of that PREFIX.
    """
    package = Path(__file__).resolve().parent
    here = package.parent
    places = [package, here, here.parent / "lib"]
    if here.name == "dist-packages" and here.parent.name.startswith("python3"):
        prefix = here.parents[2]
        places.append(prefix / "lib")
        multiarch = sysconfig.get_config_var("MULTIARCH")
        if multiarch:
            places.append(prefix / "lib" / multiarch)
    # The installed name first: a run-time-only install has no development link.
    return [place / name for place in places for name in (file + ".1", file)]


class Library:
    """One loaded edition of the library and its fourteen bound entry points.

    Made by ``load``; each method takes and returns what the module-level
    function of the same name does.
    """

    def __init__(self, handle: ctypes.CDLL, path: str, edition: int, by_ordinal: bool):
        """Binds every entry point of `handle`; raises OSError naming any that is missing."""
        self.path = path
        self.edition = edition
        self._handle = handle
        self._entries = {}
        for ordinal, name32, name16, restype, argtypes in _ENTRIES:
            name = name32 if edition == 32 else name16
            try:
                if by_ordinal and sys.platform == "win32":
                    entry = handle[ordinal]
                else:
                    # ELF files carry no ordinals: daykit.h's table maps each to its name.
                    entry = getattr(handle, name)
            except AttributeError:
                raise OSError(f"{path} lacks the entry point {name} (ordinal {ordinal})") from None
            entry.restype = restype
            entry.argtypes = argtypes
            self._entries[name32] = entry

    def __repr__(self) -> str:
        return f"<daykit.Library {self.edition}-bit edition from {self.path}>"

    def conv_hours(self, hhmm: int) -> int:
        """HHMM clock time to hours and hundredths written the same way: 1030 -> 1050."""
        return self._entries["ConvHours"](_checked(hhmm, SERIAL_MIN, SERIAL_MAX, "HHMM"))

    def dow(self, day, style: str | None = None, abbreviate: bool = False) -> str:
        """Weekday name: 'Friday   ' (9 characters), or 'Fri' with abbreviate or style 'A'."""
        return _text(self._entries["DOW"](to_serial(day), _style(style), bool(abbreviate)))

    def in_range(self, day, low, high) -> bool:
        """True when low <= day <= high, both ends included (so never when low > high)."""
        return self._entries["RDATE"](to_serial(day), to_serial(low), to_serial(high)) != 0

    def moy(self, day, style: str | None = None, abbreviate: bool = False) -> str:
        """Month name: 'January  ' (9 characters; month 2 is spelled 'Feburary '), or 'Jan'."""
        return _text(self._entries["MOY"](to_serial(day), _style(style), bool(abbreviate)))

    def cadate(self, day=None) -> str:
        """Day, month and year in 11 characters: '5-Jan-2024 '; today when day is None."""
        return _text(self._entries["CADATE"](0 if day is None else to_serial(day), day is None))

    def since_boy(self, day=None) -> int:
        """Day of the year, 1 to 366; today's when day is None."""
        return self._entries["SinceBOY"](0 if day is None else to_serial(day), day is None)

    def days_eoy(self, day=None) -> int:
        """Days left in the year counting day and 31 December, 1 to 366; today's when None."""
        return self._entries["DaysEoy"](0 if day is None else to_serial(day), day is None)

    def quarter(self, day, fiscal_start=None) -> int:
        """Quarter 1 to 4 of the fiscal year starting on fiscal_start (of the calendar
        year when None), or 99 when day lies outside that fiscal year."""
        start = 0 if fiscal_start is None else to_serial(fiscal_start)
        return self._entries["QuarterYear"](to_serial(day), start, fiscal_start is None)

    def days_between(self, day, other=None) -> int:
        """day - other + 1 as the library's signed 16-bit short (wraps modulo 65536);
        other is today when None."""
        return self._entries["DaysBetween"](
            to_serial(day), 0 if other is None else to_serial(other), other is None)

    def work_days(self, first, last=None) -> int:
        """Days from first to last inclusive that fall Tuesday to Saturday, as a 16-bit
        short; 0 when first is after last; last is today when None."""
        return self._entries["WorkDays"](
            to_serial(first), 0 if last is None else to_serial(last), last is None)

    def bdate(self, day, days: int = 0, next_day: bool = False):
        """day + days (or + 1 with next_day), moved on to Monday from a Saturday or a
        Sunday; days is -32768 to 32767. A date for a date, a day number for one."""
        serial = self._entries["BDate"](
            to_serial(day), _checked(days, -32768, 32767, "days"), bool(next_day))
        return _like(serial, day)

    def calendar(self, start: datetime.date | int | None = None) -> datetime.date:
        """Opens the month calendar on start (today when None) and returns the date picked,
        or the start date when closed without a pick or without a display."""
        return from_serial(self._entries["CCalendar"](0 if start is None else to_serial(start)))

    def calculator(self) -> float:
        """Opens the pocket calculator and returns its result (0.0 without a display)."""
        return self._entries["Calculator"](0.0)

    def round_off(self, value: float, unit: float) -> float:
        """value rounded to the nearest whole multiple of unit, halves away from zero;
        0.0 when unit is 0."""
        return self._entries["RoundOff"](float(value), float(unit))


def load(path: str | os.PathLike | None = None, edition: int = 32,
         by_ordinal: bool = False) -> Library:
    """Loads an edition (32 or 16) and binds its entry points by name or by ordinal.

    With a path, loads that file (a bare name is a file in the current folder,
    not a search); without, looks beside this module, in ../lib from it and
    under the prefix it is installed in, then on the system's search path.
    Raises OSError naming the file when none loads.
    """
    file = _file_name(edition)
    if path is not None:
        chosen = os.fspath(path)
        if os.sep not in chosen and "/" not in chosen:
            chosen = os.path.join(os.curdir, chosen)
        return Library(ctypes.CDLL(chosen), chosen, edition, by_ordinal)
    for candidate in _candidates(file):
        if candidate.exists():
            return Library(ctypes.CDLL(str(candidate)), str(candidate), edition, by_ordinal)
    names = [file] if sys.platform == "win32" else [file + ".1", file]
    for name in names:
        try:
            return Library(ctypes.CDLL(name), name, edition, by_ordinal)
        except OSError:
            continue
    raise OSError(f"cannot load {file}: not found beside {Path(__file__).resolve().parent} "
                  "nor on the system's library search path (pass a path to daykit.load)")


_default: Library | None = None


def default() -> Library:
    """The library the module-level functions call: the 32-bit edition, loaded on first use."""
    global _default
    if _default is None:
        _default = load()
    return _default


def _module_function(name: str):
    method = getattr(Library, name)

    def call(*args, **kwargs):
        return method(default(), *args, **kwargs)

    call.__name__ = name
    call.__qualname__ = name
    call.__doc__ = method.__doc__
    return call


conv_hours = _module_function("conv_hours")
dow = _module_function("dow")
in_range = _module_function("in_range")
moy = _module_function("moy")
cadate = _module_function("cadate")
since_boy = _module_function("since_boy")
days_eoy = _module_function("days_eoy")
quarter = _module_function("quarter")
days_between = _module_function("days_between")
work_days = _module_function("work_days")
bdate = _module_function("bdate")
calendar = _module_function("calendar")
calculator = _module_function("calculator")
round_off = _module_function("round_off")

# Business days over any working week and holidays, from libdaykit-business.
from ._business import (BusinessCalendar, BusinessLibrary, busday_count,  # noqa: E402
                        busday_offset, is_busday, load_business)
