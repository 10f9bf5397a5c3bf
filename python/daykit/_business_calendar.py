"""``BusinessCalendar``: a working week and holidays made once into the
library's calendar, with the three business-day calls as methods."""

from __future__ import annotations

import ctypes
import datetime
import weakref
from collections.abc import Sequence
from typing import TYPE_CHECKING, Any, Literal, overload

from ._business_library import _NAT, _NOT_BUSINESS_DAY, _OK, BusinessLibrary, _c_serial, _library
from ._business_types import (BusinessDay, Holidays, Offsets, Weekmask, _AnyDays, _DayList,
                              _DayRoll, _DayT, _OutT, _StrList, _Whole, _Wholes)
from ._business_values import (_ORIGIN_ORDINAL, _SCALAR_TYPES, _broadcast, _date_like,
                               _holiday_serials, _numpy_given, _numpy_part, _offset, _roll_mode,
                               _serial, _weekmask)

if TYPE_CHECKING:
    import numpy as np
    from numpy.typing import NDArray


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
            return _numpy_part().is_busday(self._library, self._calendar, dates, out)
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
            return _numpy_part().busday_count(self._library, self._calendar, begindates,
                                                enddates, out)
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
            return _numpy_part().busday_offset(self._library, self._calendar, dates, offsets,
                                                 roll, mode, out)
        return _broadcast(lambda day, offset: self._offset_one(day, offset, roll, mode), dates,
                          offsets)
