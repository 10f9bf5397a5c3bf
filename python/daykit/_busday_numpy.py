"""The business-day calls on numpy arrays: numpy's conversions, broadcasting,
dtypes and ``out=``, with one C call of the library's array forms per array.

Imported only when a caller passes numpy objects, so that the package needs
numpy only then. Dates become ``datetime64[D]`` by numpy's own rules (a
non-array through ``numpy.asarray``, then a safe cast, as numpy's
busday functions do), and numpy's day numbers become DayKit's and back by one
vector operation each; answers come back as ``datetime64[D]``, ``int64`` and
``bool`` arrays of the broadcast shape, or numpy scalars for a shape of ().
Each call takes the library and the handle of a calendar it made, so that
this module stands on the library's binding alone.
"""

from __future__ import annotations

import ctypes
import math
import threading
from typing import TYPE_CHECKING, Any

import numpy as np

from ._business_library import _NOT_BUSINESS_DAY, _OK

if TYPE_CHECKING:
    from numpy.typing import NDArray

    from ._business_library import BusinessLibrary

DAY_ZERO = 61730
"""The DayKit day number of numpy's day 0, 1 January 1970."""
_SERIAL_MIN, _SERIAL_MAX = -(2**31), 2**31 - 1
_LOWEST, _HIGHEST = _SERIAL_MIN - DAY_ZERO, _SERIAL_MAX - DAY_ZERO  # in numpy's day numbers
_NAT = np.iinfo(np.int64).min

# The temporaries of a call (day numbers, the days found) are carved from a
# buffer each thread keeps between calls, up to this many bytes: fresh memory
# costs a page fault per 4 KiB on first touch, as much as the work itself.
_SCRATCH_KEPT = 64 << 20
_scratch = threading.local()

_int32_p = ctypes.POINTER(ctypes.c_int32)
_int64_p = ctypes.POINTER(ctypes.c_int64)
_uint8_p = ctypes.POINTER(ctypes.c_uint8)


NUMPY_KINDS = (np.ndarray, np.datetime64)
"""The arguments that make a call numpy's."""


def _read_dates(value: object) -> NDArray[Any]:
    """value as an array of dates: itself when an array, else read as numpy's
    busday functions read it (in its own units). An array of objects is
    refused at once, as numpy's iterator refuses it before the shapes."""
    if not isinstance(value, np.ndarray):
        return np.asarray(value, dtype="M8")
    if value.dtype.hasobject:
        raise TypeError(f"an array of {value.dtype} holds references, not dates")
    return value


def _safely(array: NDArray[Any], dtype: str) -> NDArray[Any]:
    """array as dtype where numpy casts it safely: by its dtype, or for a
    zero-dimensional array by its value (a text that reads as a date)."""
    if not np.can_cast(array, np.dtype(dtype), casting="safe"):
        raise TypeError(f"Cannot cast array data from {array.dtype!r} to {np.dtype(dtype)!r} "
                        "according to the rule 'safe'")
    return array.astype(dtype, copy=False)


def _days(dates: NDArray[Any]) -> NDArray[np.datetime64]:
    return _safely(dates, "M8[D]")


def offsets_of(value: object) -> NDArray[np.int64]:
    """value as int64 offsets, as numpy's busday_offset reads them: an array
    cast safely, anything else converted (1.5 is 1, numpy's numbers too)."""
    if isinstance(value, np.ndarray):
        return _safely(value, "int64")
    return np.asarray(value, dtype=np.int64)


class _Scratch:
    """The temporary arrays of one call, from this thread's buffer."""

    def __init__(self, shape: tuple[int, ...], *dtypes: str) -> None:
        count = math.prod(shape)
        sizes = [(count * np.dtype(d).itemsize + 63) & ~63 for d in dtypes]  # aligned
        buffer = getattr(_scratch, "buffer", None)
        if buffer is None or buffer.size < sum(sizes):
            buffer = np.empty(sum(sizes), np.uint8)
            if buffer.size <= _SCRATCH_KEPT:
                _scratch.buffer = buffer
        self.arrays: list[NDArray[Any]] = []
        start = 0
        for dtype, size in zip(dtypes, sizes):
            piece = buffer[start:start + count * np.dtype(dtype).itemsize]
            self.arrays.append(piece.view(dtype).reshape(shape))
            start += size


class _Serials:
    """Days as DayKit day numbers (int32, C order, the call's shape, in
    `serials`), converted and range-checked by the library in one pass, and
    where they were NaT (None when nowhere)."""

    def __init__(self, library: Any, days: NDArray[np.datetime64],
                 serials: NDArray[np.int32]) -> None:
        self.serials = serials
        self.nat: NDArray[np.bool_] | None = None
        raw = days.view(np.int64)
        raw = raw if raw.flags.c_contiguous else raw.copy()
        # Days of another shape are converted as they are, then broadcast.
        converted = serials if raw.shape == serials.shape else np.empty(raw.shape, np.int32)
        at = _convert(library, raw, converted)
        if at is not None and raw.flat[at] == _NAT:
            nat = raw == _NAT
            self.nat = np.broadcast_to(nat, serials.shape)
            raw = np.where(nat, 0, raw)
            at = _convert(library, raw, converted)
        if at is not None:
            raise ValueError(f"{np.datetime64(int(raw.flat[at]), 'D')} is outside the day "
                             f"numbers ({_SERIAL_MIN}..{_SERIAL_MAX} from 1800-12-28)")
        if converted is not serials:
            np.copyto(serials, converted)

    def pointer(self) -> Any:
        return self.serials.ctypes.data_as(_int32_p)


def _convert(library: Any, raw: NDArray[np.int64], serials: NDArray[np.int32]) -> int | None:
    """The day numbers of numpy's days raw into serials; the index of the
    first beyond them (NaT included), or None."""
    refused = ctypes.c_size_t()
    status = library.busday_serials_from_days(raw.ctypes.data_as(_int64_p), raw.size, DAY_ZERO,
                                              serials.ctypes.data_as(_int32_p),
                                              ctypes.byref(refused))
    return None if status == _OK else refused.value


class _Call:
    """What numpy checks before the work, in numpy's order (so that an
    argument wrong in two ways fails as numpy's does): out is an array, the
    shapes broadcast (with out's, which must hold every answer: it may differ
    from theirs by dimensions of 1), the dates cast safely to datetime64[D],
    and the answer safely to out's dtype."""

    def __init__(self, function: str, out: object, answer: str, dates: list[NDArray[Any]],
                 others: list[NDArray[Any]]) -> None:
        if out is not None and not isinstance(out, np.ndarray):
            raise ValueError(f"{function}: out must be a numpy array, not {type(out).__name__}")
        self.out: NDArray[Any] | None = out
        shapes = [a.shape for a in dates + others]
        if out is None:
            self.shape = np.broadcast_shapes(*shapes)
        else:
            self.shape = np.broadcast_shapes(*shapes, out.shape)
            if math.prod(self.shape) != out.size:
                raise ValueError(f"out has the shape {out.shape}, where the arguments broadcast "
                                 f"to {self.shape}")
        self.days = [_days(d) for d in dates]
        if out is not None and not np.can_cast(np.dtype(answer), out.dtype, casting="safe"):
            raise TypeError(f"{function}: cannot cast the answers ({answer}) to out's "
                            f"{out.dtype} according to the rule 'safe'")


def _target(out: NDArray[Any] | None, shape: tuple[int, ...], dtype: str) -> NDArray[Any]:
    """Where the library writes its answers: out itself when it is an array of
    dtype in C order that the library can write, else a new array."""
    if (out is not None and out.shape == shape and out.dtype == np.dtype(dtype)
            and out.flags.c_contiguous and out.flags.writeable and out.flags.aligned):
        return out
    return np.empty(shape, dtype)


def _answer(found: NDArray[Any], out: NDArray[Any] | None) -> Any:
    """out (filled from found, cast as numpy's out= casts) when given, else
    found, a numpy scalar for a shape of ()."""
    if out is None:
        return found[()] if found.ndim == 0 else found
    if found is not out:
        np.copyto(out, found.reshape(out.shape), casting="safe")
    return out


def _refused(library: BusinessLibrary, status: int, what: str) -> ValueError:
    return ValueError(f"{what}: {library.message(status)}")


def is_busday(library: BusinessLibrary, calendar: ctypes.c_void_p, dates: object,
              given_out: object) -> Any:
    call = _Call("is_busday", given_out, "bool", [_read_dates(dates)], [])
    out, shape = call.out, call.shape
    serials = _Serials(library, call.days[0], *_Scratch(shape, "int32").arrays)
    flags = _target(out, shape, "bool")
    status = library.is_busday_array(calendar, serials.pointer(), flags.size,
                                     flags.ctypes.data_as(_uint8_p), None)
    if status != _OK:
        raise _refused(library, status, "is_busday")
    if serials.nat is not None:
        np.copyto(flags, False, where=serials.nat)  # NaT is never a business day
    return _answer(flags, out)


def busday_count(library: BusinessLibrary, calendar: ctypes.c_void_p, begindates: object,
                 enddates: object, given_out: object) -> Any:
    call = _Call("busday_count", given_out, "int64", [_read_dates(begindates),
                                                      _read_dates(enddates)], [])
    out, shape = call.out, call.shape
    scratch = _Scratch(shape, "int32", "int32").arrays
    first = _Serials(library, call.days[0], scratch[0])
    last = _Serials(library, call.days[1], scratch[1])
    if first.nat is not None or last.nat is not None:
        raise ValueError("Cannot compute a business day count with a NaT (not-a-time) date")
    counts = _target(out, shape, "int64")
    status = library.busday_count_array(calendar, first.pointer(), last.pointer(), counts.size,
                                        counts.ctypes.data_as(_int64_p), None)
    if status != _OK:
        raise _refused(library, status, "busday_count")
    return _answer(counts, out)


def busday_offset(library: BusinessLibrary, calendar: ctypes.c_void_p, dates: object,
                  offsets: object, roll: str, mode: int, given_out: object) -> Any:
    days, steps = _read_dates(dates), offsets_of(offsets)
    call = _Call("busday_offset", given_out, "M8[D]", [days], [steps])
    out, shape = call.out, call.shape
    serials, found, flags = _Scratch(shape, "int32", "int32", "uint8").arrays
    start = _Serials(library, call.days[0], serials)
    if start.nat is not None and roll == "raise":
        raise ValueError("NaT input in busday_offset")
    steps = np.ascontiguousarray(np.broadcast_to(steps, shape))
    # Where the nat roll gives no day, has_day says so; other rolls always give one.
    has_day = flags if roll == "nat" else None
    refused = ctypes.c_size_t()
    has_day_p = None if has_day is None else has_day.ctypes.data_as(_uint8_p)
    status = library.busday_offset_array(
        calendar, start.pointer(), steps.ctypes.data_as(_int64_p), found.size, mode,
        found.ctypes.data_as(_int32_p), has_day_p, ctypes.byref(refused))
    if status != _OK:
        at = refused.value
        day = np.datetime64(int(start.serials.flat[at]) - DAY_ZERO, "D") if found.size else ""
        if status == _NOT_BUSINESS_DAY:
            raise ValueError(f"Non-business day date in busday_offset: {day}")
        raise _refused(library, status, f"{day} moved by {int(steps.flat[at])}")
    result = _target(out, shape, "M8[D]")
    np.add(found, -DAY_ZERO, out=result.view(np.int64), dtype=np.int64)
    if has_day is not None:
        np.copyto(result, np.datetime64("NaT"), where=has_day == 0)
    if start.nat is not None:
        np.copyto(result, np.datetime64("NaT"), where=start.nat)  # NaT in, NaT out
    return _answer(result, out)


def holiday_serials(holidays: object) -> NDArray[np.int32]:
    """The DayKit day numbers of holidays (numpy's array of dates), as
    numpy.busdaycalendar reads holidays; NaT and days no day number reaches
    (which no query can meet) are left out."""
    array = holidays if isinstance(holidays, np.ndarray) else np.asarray(holidays, dtype="M8")
    if not np.can_cast(array.dtype, np.dtype("M8[D]"), casting="safe"):
        raise ValueError("Cannot safely convert provided holidays input into an array of dates")
    if array.ndim != 1:
        raise ValueError("holidays must be a one-dimensional array of dates")
    raw = array.astype("M8[D]").view(np.int64)
    kept = raw[(raw >= _LOWEST) & (raw <= _HIGHEST)]
    return (kept + DAY_ZERO).astype(np.int32)


def numpy_calendar_parts(busdaycal: object) -> tuple[tuple[int, ...], NDArray[Any]] | None:
    """The weekmask and the holidays of a numpy.busdaycalendar; None for
    anything else."""
    if not isinstance(busdaycal, np.busdaycalendar):
        return None
    return tuple(int(f) for f in busdaycal.weekmask), busdaycal.holidays
