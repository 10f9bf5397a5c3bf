"""The calendars the module-level calls make, kept for their next call with
the same working week and holidays; and the calendar a ``busdaycal=`` gives."""

from __future__ import annotations

import collections
import sys
import threading
from collections.abc import Hashable, Sized
from typing import Any

from ._business_calendar import BusinessCalendar
from ._business_library import BusinessLibrary, _library
from ._business_types import Holidays, Weekmask
from ._business_values import _numpy_given, _numpy_part

_DEFAULT_WEEKMASK = "1111100"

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
    library = _library()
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
