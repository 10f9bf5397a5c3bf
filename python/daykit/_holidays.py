"""Holiday files, read by libdaykit-business as every DayKit surface reads them.

``read_holidays`` gives the holidays of a file as sorted, distinct dates, for
the ``holidays`` of ``busday_count``, ``busday_offset``, ``is_busday`` and
``BusinessCalendar``:

    >>> import daykit
    >>> days = daykit.read_holidays("holidays.ics")
    >>> daykit.busday_count("2024-01-01", "2025-01-01", holidays=days)

A file is ISO dates one a line (YYYY-MM-DD, ``#`` comments) or an iCalendar
file (named ``*.ics`` or starting with ``BEGIN:VCALENDAR``) whose all-day
events are the holidays: ``DTSTART;VALUE=DATE``, or marked
``X-MICROSOFT-CDO-ALLDAYEVENT:TRUE``; events with a time of day are not.
Every RRULE, RDATE and EXDATE is read, each value to its grammar; UTF-8 with
or without a byte-order mark, or UTF-16 with one. ``daykit_business.h`` has
the whole rule and the bounds.
"""

from __future__ import annotations

import ctypes
import datetime
import os
import sys
from typing import Any

from ._business_library import BusinessLibrary, load_business

__all__ = ["read_holidays"]

_ORIGIN = datetime.date(1800, 12, 28)
_OK, _NO_MEMORY, _CANNOT_READ, _BAD_FILE, _SPAN_TOO_LONG = 0, 6, 7, 8, 9
_c_serial = ctypes.c_int32
_CALLS: list[tuple[str, Any, list[Any]]] = [
    ("daykit_holiday_file_read", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]),
    ("daykit_holiday_file_reason", ctypes.c_char_p, [ctypes.c_void_p]),
    ("daykit_holiday_file_extent", ctypes.c_int,
     [ctypes.c_void_p, ctypes.POINTER(_c_serial), ctypes.POINTER(_c_serial)]),
    ("daykit_holiday_file_days", ctypes.c_int,
     [ctypes.c_void_p, _c_serial, _c_serial, ctypes.POINTER(_c_serial), ctypes.c_size_t,
      ctypes.POINTER(ctypes.c_size_t)]),
    ("daykit_holiday_file_free", None, [ctypes.c_void_p]),
]

_default: BusinessLibrary | None = None
_bound_calls: dict[str, dict[str, Any]] = {}


def _calls(library: BusinessLibrary | None) -> tuple[BusinessLibrary, dict[str, Any]]:
    """The holiday-file calls of `library` (the default business library when None)."""
    global _default
    from . import _bound

    if library is None:
        if _default is None:
            _default = load_business()
        library = _default
    calls = _bound_calls.get(library.path)
    if calls is None:
        handle = ctypes.CDLL(library.path)
        calls = {name.removeprefix("daykit_holiday_file_"):
                 _bound(handle, name, restype, argtypes, f"{library.path} lacks the call {name}")
                 for name, restype, argtypes in _CALLS}
        _bound_calls[library.path] = calls
    return library, calls


def _text(raw: bytes) -> str:
    # The reason leads with the path as given: the file system's bytes.
    return raw.decode("utf-8", "replace") if sys.platform == "win32" else os.fsdecode(raw)


def _serial(day: datetime.date | None, fallback: int, what: str) -> int:
    if day is None:
        return fallback
    if isinstance(day, datetime.datetime):
        day = day.date()
    if not isinstance(day, datetime.date):
        raise TypeError(f"{what} must be a date or None, not {type(day).__name__}")
    return (day - _ORIGIN).days


def read_holidays(path: str | bytes | os.PathLike[str] | os.PathLike[bytes],
                  start: datetime.date | None = None,
                  end: datetime.date | None = None, *,
                  library: BusinessLibrary | None = None) -> list[datetime.date]:
    """The holidays of the file at `path` from `start` to `end` (both included;
    by default every one that a date can hold, years 1 to 9999), ascending and
    distinct. Raises OSError with the library's reason when the file cannot be
    read, ValueError with "FILE:LINE: reason" when it does not read as a holiday
    file (or the span holds more holidays than one answer gives), MemoryError."""
    library, calls = _calls(library)
    low = _serial(start, (datetime.date.min - _ORIGIN).days, "start")
    high = _serial(end, (datetime.date.max - _ORIGIN).days, "end")
    name = os.fspath(path)
    encoded = name if isinstance(name, bytes) else (
        name.encode("utf-8") if sys.platform == "win32" else os.fsencode(name))
    if b"\0" in encoded:
        raise ValueError(f"path {name!r} holds a NUL character")
    file = ctypes.c_void_p()
    status = calls["read"](encoded, ctypes.byref(file))
    try:
        if status == _NO_MEMORY:
            raise MemoryError(f"{name!s}: {library.message(status)}")
        if status in (_CANNOT_READ, _BAD_FILE):
            reason = _text(calls["reason"](file))
            raise (OSError if status == _CANNOT_READ else ValueError)(reason)
        if status != _OK:
            raise ValueError(f"{name!s}: {library.message(status)}")
        first, last = _c_serial(), _c_serial()
        calls["extent"](file, ctypes.byref(first), ctypes.byref(last))
        low, high = max(first.value, low), min(last.value, high)
        if low > high:
            return []
        count = ctypes.c_size_t()
        status = calls["days"](file, low, high, None, 0, ctypes.byref(count))
        days = (_c_serial * max(count.value, 1))()
        if status == _OK:
            status = calls["days"](file, low, high, days, count.value, ctypes.byref(count))
        if status == _NO_MEMORY:
            raise MemoryError(f"{name!s}: {library.message(status)}")
        if status != _OK:
            raise ValueError(f"{name!s}: {library.message(status)}")
        return [_ORIGIN + datetime.timedelta(days=days[k]) for k in range(count.value)]
    finally:
        calls["free"](file)
