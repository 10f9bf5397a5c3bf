"""How the business-day calls read what a caller passes: days (dates, day
numbers, ISO texts, None for NaT), offsets, working weeks, rolls and
holidays, sequences element by element, and whether a value is numpy's
(then the numpy part, imported on first use, answers)."""

from __future__ import annotations

import ctypes
import datetime
import itertools
import re
import sys
from collections.abc import Callable, Iterable
from types import ModuleType
from typing import Any

from ._business_library import _OK, BusinessLibrary
from ._business_types import Holidays, Weekmask

_ORIGIN = datetime.date(1800, 12, 28)
_ORIGIN_ORDINAL = _ORIGIN.toordinal()
_SERIAL_MIN, _SERIAL_MAX = -(2**31), 2**31 - 1
_OFFSET_MIN, _OFFSET_MAX = -(2**63), 2**63 - 1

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
