"""The business-day functions against numpy's (test-only), element by element.

Run by CTest with DAYKIT_TEST_BUSINESS naming the built libdaykit-business.
"""

import ctypes
import datetime
import os
import random
import re
from pathlib import Path

import numpy
import pytest

import daykit
from daykit import _business_library, _holidays
from support import ROLLS, random_weekmask

LOW, HIGH = daykit.SERIAL_MIN, daykit.SERIAL_MAX
NUMPY_ORIGIN = numpy.datetime64("1800-12-28", "D")


pytestmark = pytest.mark.usefixtures("built_business")


def to_numpy(day):
    """The same day for numpy: day numbers count from 1800-12-28."""
    if day is None:
        return numpy.datetime64("NaT", "D")
    if isinstance(day, int):
        return NUMPY_ORIGIN + numpy.timedelta64(day, "D")
    return numpy.datetime64(day, "D")


def from_numpy(value, given):
    """numpy's answer in the kind daykit gives: None for NaT, day numbers for day numbers."""
    if numpy.isnat(value):
        return None
    serial = int((value - NUMPY_ORIGIN).astype(int))
    return serial if isinstance(given, int) else daykit.from_serial(serial)


def numpy_or_error(call):
    try:
        return call()
    except ValueError:
        return ValueError


def each(call, *columns):
    """call per element, ValueError standing for an element numpy refuses."""
    return [numpy_or_error(lambda: call(*row)) for row in zip(*columns)]


def random_day(rng, kind, low, high):
    serial = rng.randint(low, high)
    if kind == "int":
        return serial
    date = daykit.from_serial(serial)
    return date if kind == "date" else date.isoformat()


@pytest.mark.parametrize("seed", range(6))
def test_every_answer_is_numpys(seed):
    """Random working weeks, holidays (repeated, on rest days, NaT among them)
    and days of every kind; every roll mode, offsets both ways."""
    rng = random.Random(seed)
    low, high = 80000, 80000 + 3000
    weekmask = random_weekmask(rng)
    holidays = [random_day(rng, rng.choice(["date", "str"]), low, high)
                for _ in range(rng.randrange(0, 120))]
    holidays += holidays[: len(holidays) // 4] + ["NaT"]
    numpy_holidays = [to_numpy(h) for h in holidays]
    kind = ["int", "date", "str"][seed % 3]
    count = 400
    begins = [random_day(rng, kind, low, high) for _ in range(count)]
    ends = [random_day(rng, kind, low, high) for _ in range(count)]
    offsets = [rng.randint(-300, 300) for _ in range(count)]
    options = {"weekmask": weekmask, "holidays": holidays}
    numpy_options = {"weekmask": weekmask, "holidays": numpy_holidays}

    want = numpy.busday_count([to_numpy(d) for d in begins], [to_numpy(d) for d in ends],
                              **numpy_options).tolist()
    assert daykit.busday_count(begins, ends, **options) == want
    want = numpy.is_busday([to_numpy(d) for d in begins], **numpy_options).tolist()
    assert daykit.is_busday(begins, **options) == want
    calendar = daykit.BusinessCalendar(**options)
    for roll in ROLLS:
        want = each(lambda d, n: from_numpy(numpy.busday_offset(to_numpy(d), n, roll=roll,
                                                                **numpy_options), d),
                    begins, offsets)
        got = each(lambda d, n: calendar.busday_offset(d, n, roll=roll), begins, offsets)
        assert got == want, roll


def test_calendar_is_numpys_busdaycalendar():
    rng = random.Random(5)
    for _ in range(50):
        weekmask = random_weekmask(rng)
        holidays = [random_day(rng, "date", 81000, 81100) for _ in range(rng.randrange(30))]
        ours = daykit.BusinessCalendar(weekmask, holidays)
        theirs = numpy.busdaycalendar(weekmask, [to_numpy(h) for h in holidays])
        assert list(ours.weekmask) == theirs.weekmask.tolist()
        assert list(ours.holidays) == theirs.holidays.astype(object).tolist()
        days = [random_day(rng, "int", 81000, 81100) for _ in range(50)]
        assert ours.is_busday(days) == daykit.is_busday(days, busdaycal=ours) == \
            numpy.is_busday([to_numpy(d) for d in days], busdaycal=theirs).tolist()


# (call with `m` daykit or numpy): refused with ValueError by both.
REFUSED_BY_BOTH = [
    lambda m: m.busday_offset("2024-01-06", 1),
    lambda m: m.busday_offset("2024-01-05", 1, roll="sideways"),
    lambda m: m.busday_offset("NaT", 1),
    lambda m: m.busday_count("NaT", "2024-01-05"),
    lambda m: m.is_busday("2024-01-05", weekmask="0000000"),
    lambda m: m.is_busday("2024-01-05", weekmask=[0] * 7),
    lambda m: m.is_busday("2024-01-05", weekmask="111"),
    lambda m: m.is_busday("2024-01-05", weekmask="Mon Tue Funday"),
    lambda m: m.is_busday("2024-01-05", weekmask=[1] * 6),
    lambda m: m.is_busday("2024-01-05", weekmask=[2, 0, 0, 0, 0, 0, 0]),
    lambda m: m.is_busday("2024-01-05x"),
    lambda m: m.is_busday("2024-01-05", holidays="2024-01-05"),
    lambda m: m.busday_count(["2024-01-01"] * 2, ["2024-02-01"] * 3),
    lambda m: m.is_busday("2024-01-05", weekmask="1111111",
                          busdaycal=m.busdaycalendar() if m is numpy else m.BusinessCalendar()),
]


@pytest.mark.parametrize("call", REFUSED_BY_BOTH)
def test_refuses_what_numpy_refuses(call):
    with pytest.raises(ValueError):
        call(numpy)
    with pytest.raises(ValueError):
        call(daykit)


# Texts the library would read cut short at a NUL, and ISO dates in other
# scripts' digits: each a ValueError, wherever a text goes.
REFUSED_TEXTS = [
    lambda: daykit.is_busday("2024-01-05", weekmask="Mon\x00Tue Wed Thu Fri"),
    lambda: daykit.BusinessCalendar("1111100\x00"),
    lambda: daykit.busday_offset("2024-01-06", 1, roll="following\x00junk"),
    lambda: daykit.BusinessCalendar().busday_offset("2024-01-06", 1, roll="nat\x00"),
    lambda: daykit.is_busday("\u0662\u0660\u0662\u0664-\u0660\u0661-\u0660\u0665"),  # Arabic-Indic
    lambda: daykit.is_busday("\u06f2\u06f0\u06f2\u06f4-01-05"),  # Extended Arabic-Indic
    lambda: daykit.busday_count("\uff12\uff10\uff12\uff14-01-05", "2024-02-01"),  # full-width
    lambda: daykit.busday_count("2024", "\u0968\u0966\u0968\u096a"),  # Devanagari
    lambda: daykit.is_busday("2024-01-05", holidays=["\uff12\uff10\uff12\uff14-01-05"]),
    lambda: daykit.is_busday("2024-01-05\x00"),
]


@pytest.mark.parametrize("call", REFUSED_TEXTS)
def test_texts_cut_short_or_in_other_digits_are_refused(call):
    with pytest.raises(ValueError):
        call()


def test_no_date_moves_as_numpy_moves_nat():
    """NaT in: NaT out for every roll but raise, which refuses it."""
    for roll in ROLLS:
        for day in [None, "NaT", "nat"]:
            if roll == "raise":
                with pytest.raises(ValueError):
                    daykit.busday_offset(day, 1, roll=roll)
            else:
                assert daykit.busday_offset(day, 1, roll=roll) is None
                assert numpy.isnat(numpy.busday_offset(to_numpy(None), 1, roll=roll))
    assert daykit.busday_offset([None, "2024-01-05"], 1, roll="forward") == [
        None, datetime.date(2024, 1, 8)]


def test_the_ends_of_the_day_number_range():
    """numpy reaches further; here an answer past int32 is refused, never wrapped."""
    assert daykit.busday_offset(HIGH - 3, 0, roll="backward") == \
        from_numpy(numpy.busday_offset(to_numpy(HIGH - 3), 0, roll="backward"), 0)
    ends = [LOW, LOW + 1, LOW + 6, HIGH - 6, HIGH - 1, HIGH]
    for begin in ends:
        for end in ends:
            assert daykit.busday_count(begin, end) == \
                numpy.busday_count(to_numpy(begin), to_numpy(end))
    for day, offset in [(HIGH, 1), (HIGH - 10, 10), (LOW, -1), (LOW + 10, -10), (81457, 2**40),
                        (81457, -(2**62))]:
        with pytest.raises(ValueError):
            daykit.busday_offset(day, offset, roll="forward")
    with pytest.raises(ValueError):
        daykit.busday_offset(81457, 2**63)
    with pytest.raises(ValueError):
        daykit.is_busday(HIGH + 1)


def test_scalars_sequences_and_kinds():
    friday = datetime.date(2024, 1, 5)
    assert daykit.busday_offset(friday, 3) == datetime.date(2024, 1, 10)
    assert daykit.busday_offset("2024-01-05", 3) == datetime.date(2024, 1, 10)
    assert daykit.busday_offset(81457, 3) == 81462
    # numpy's dates give numpy's answers (test_busday_numpy.py has them in full).
    assert daykit.busday_offset(numpy.datetime64("2024-01-05"), 3) == datetime.date(2024, 1, 10)
    assert type(daykit.busday_offset(numpy.datetime64("2024-01-05"), 3)) is numpy.datetime64
    assert daykit.busday_offset(datetime.datetime(2024, 1, 5, 23, 59), 0) == friday
    assert daykit.busday_offset(friday, [0, 1, 2]) == [friday, datetime.date(2024, 1, 8),
                                                       datetime.date(2024, 1, 9)]
    assert daykit.busday_offset("2024-01-06", 0, roll="nat") is None
    assert daykit.is_busday(None) is False
    assert daykit.busday_count("2024", "2025") == numpy.busday_count("2024", "2025")
    assert daykit.busday_count("2024-01", ["2024-02", "2024-03"]) == [23, 44]
    nested = [["2024-01-01", "2024-01-06"], ["2024-01-07", "2024-01-08"]]
    assert daykit.is_busday(nested) == numpy.is_busday(nested).tolist()
    flags = daykit.is_busday(numpy.array(["2024-01-05", "2024-01-06"], dtype="datetime64[D]"))
    assert flags.dtype == numpy.bool_ and flags.tolist() == [True, False]
    assert daykit.busday_count([], []) == []
    for wrong in [1.5, "3", True]:
        with pytest.raises(TypeError):
            daykit.busday_offset(friday, wrong)
    with pytest.raises(TypeError):
        daykit.is_busday(81457.0)


@pytest.mark.skipif("DAYKIT_TEST_PACKAGE" not in os.environ, reason="not a laid-out package")
def test_the_package_loads_its_own_business_library(monkeypatch):
    package = Path(os.environ["DAYKIT_TEST_PACKAGE"])
    monkeypatch.setattr(_business_library, "_default", None)
    assert daykit.busday_count("2024-01-01", "2024-02-01") == 23
    assert _business_library._default.path == str(package / "libdaykit-business.so.1")


def test_load_errors_name_the_file():
    with pytest.raises(OSError, match="nonexistent"):
        daykit.load_business("/nonexistent/libdaykit-business.so")
    # An edition's file holds none of the business calls.
    with pytest.raises(OSError, match="lacks the call daykit_busday_calendar_new"):
        daykit.load_business(os.environ["DAYKIT_TEST_LIBRARY32"])


# The C types of daykit_business.h's prototypes, as the binding must declare them.
_HEADER_TYPES = {
    "int": ctypes.c_int, "void": None, "size_t": ctypes.c_size_t, "const char*": ctypes.c_char_p,
    "DaykitDateSerial": ctypes.c_int32, "int64_t": ctypes.c_int64,
    "DaykitBusdayRoll": ctypes.c_int, "const DaykitBusdayCalendar*": ctypes.c_void_p,
    "DaykitBusdayCalendar*": ctypes.c_void_p, "DaykitBusdayCalendar**": ctypes.POINTER(ctypes.c_void_p),
    "uint8_t*": ctypes.POINTER(ctypes.c_uint8), "const uint8_t*": ctypes.POINTER(ctypes.c_uint8),
    "int64_t*": ctypes.POINTER(ctypes.c_int64), "DaykitDateSerial*": ctypes.POINTER(ctypes.c_int32),
    "const DaykitDateSerial*": ctypes.POINTER(ctypes.c_int32),
    "DaykitBusdayRoll*": ctypes.POINTER(ctypes.c_int),
    "size_t*": ctypes.POINTER(ctypes.c_size_t), "const int64_t*": ctypes.POINTER(ctypes.c_int64),
    "const DaykitHolidayFile*": ctypes.c_void_p, "DaykitHolidayFile*": ctypes.c_void_p,
    "DaykitHolidayFile**": ctypes.POINTER(ctypes.c_void_p),
}


def _c_type(declared):
    """The ctypes type of a C type as the header writes it: "const char*",
    "uint8_t[7]" (a parameter's, its name left out)."""
    declared = re.sub(r"\[\d*\]", "*", declared.strip())  # uint8_t weekmask[7]
    return _HEADER_TYPES[re.sub(r"\s*\*", "*", declared)]


def _header_table():
    """(name, result, [parameter types]) of each row of the header's
    DAYKIT_BUSINESS_EXPORT_TABLE, in order."""
    text = (Path(__file__).resolve().parents[2] / "include" / "daykit_business.h").read_text()
    start = text.index("#define DAYKIT_BUSINESS_EXPORT_TABLE(X)")
    lines = []
    for line in text[start:].splitlines()[1:]:
        lines.append(line.rstrip("\\ "))
        if not line.endswith("\\"):
            break
    body = " ".join(lines)
    rows = re.findall(r"X\(\s*(\w+),\s*([\w\s*]+?),\s*\(([^()]*)\)\s*\)", body)
    assert len(rows) == body.count("X(")  # every row was read
    table = []
    for stem, result, parameters in rows:
        # Each parameter is a type and a name: "const char* text".
        types = [_c_type(re.fullmatch(r"(.*?\S)\s*\b\w+(\[\d*\])?", p.strip()).expand(r"\1\2"))
                 for p in parameters.split(",")]
        table.append(("daykit_" + stem, _c_type(result), types))
    return table


def _same(a, b):
    # ctypes makes a new POINTER type object per call only once per target type.
    return a is b or (a is not None and b is not None and a == b)


def test_binding_table_matches_the_header():
    header = _header_table()
    # The holiday-file calls are bound by daykit._holidays, the rest by daykit._business_library.
    tables = _business_library._CALLS + _holidays._CALLS
    assert [name for name, _, _ in tables] == [name for name, _, _ in header]
    for (name, ours_result, ours_parameters), (_, result, parameters) in zip(tables, header):
        assert _same(ours_result, result), (name, ours_result, result)
        assert len(ours_parameters) == len(parameters), name
        for ours, theirs in zip(ours_parameters, parameters):
            assert _same(ours, theirs), (name, ours, theirs)
    # BusinessLibrary declares each call it binds, for a type checker.
    assert list(_business_library.BusinessLibrary.__annotations__) == [
        name.removeprefix("daykit_") for name, _, _ in _business_library._CALLS]


@pytest.mark.parametrize("plant", ["wrong type", "swapped rows", "missing row"])
def test_binding_table_check_sees_a_planted_fault(monkeypatch, plant):
    planted = [list(row) for row in _business_library._CALLS]
    if plant == "wrong type":
        planted[2][2] = [ctypes.c_void_p, ctypes.c_int64, ctypes.POINTER(ctypes.c_uint8)]  # 64-bit day
    elif plant == "swapped rows":
        planted[3], planted[4] = planted[4], planted[3]
    else:
        del planted[-1]
    monkeypatch.setattr(_business_library, "_CALLS", [tuple(row) for row in planted])
    with pytest.raises(AssertionError):
        test_binding_table_matches_the_header()


@pytest.mark.parametrize("module", [numpy, daykit], ids=["numpy", "daykit"])
def test_a_busdaycal_of_another_kind_is_a_type_error(module):
    with pytest.raises(TypeError):
        module.is_busday("2024-01-05", busdaycal=b"x")
