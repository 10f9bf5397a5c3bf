"""libdaykit-business, loaded and bound: the table of its calls that this
package binds, ``BusinessLibrary`` and ``load_business``, and the library the
module-level calls share, loaded on first use."""

from __future__ import annotations

import ctypes
import os
import sys
import threading
from collections.abc import Callable
from typing import Any

# Statuses of the C calls.
_OK, _NOT_BUSINESS_DAY, _NAT = 0, 1, 2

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
