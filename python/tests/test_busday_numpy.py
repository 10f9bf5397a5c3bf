"""The business-day functions on numpy arrays against numpy itself: the same
answers, dtypes, shapes and kinds of result (array or numpy scalar), and the
same kind of error, over random calendars, every roll, shapes that broadcast
and shapes that do not, NaT, date and offset dtypes of every kind, and out=;
numpy's integers as offsets, numpy.busdaycalendar as busdaycal; and that the
work is one C call per array, with no element touched from Python.

Run by CTest with DAYKIT_TEST_BUSINESS naming the built libdaykit-business.
"""

import datetime
import random

import numpy as np
import pytest

import daykit
import support
from support import ROLLS, random_weekmask

# Date shapes and, for the second argument, shapes that broadcast with them or not.
SHAPES = [(), (0,), (1,), (7,), (3, 1), (2, 3, 4)]
OTHER_SHAPES = [(), (1,), (7,), (4,), (3, 7), (1, 3, 1)]
# Date dtypes numpy takes safely to datetime64[D], and some it refuses.
DATE_DTYPES = ["M8[D]"] * 4 + ["M8[W]", "M8[M]", "M8[Y]", "M8[h]", "U10", "O", "int64"]
OFFSET_DTYPES = ["int64"] * 3 + ["int32", "int8", "uint8", "uint64", "float64", "bool"]


pytestmark = pytest.mark.usefixtures("built_business")


def outcome(call):
    """A call's result, or the type of the error it raised."""
    try:
        return call()
    except Exception as error:  # compared with numpy's, whatever it is
        return type(error)


def assert_same(ours, theirs, what):
    """Answers alike: the same error, or the same kind, dtype, shape and values;
    a list (the answer to lists alone) holds numpy's values as Python's."""
    if isinstance(theirs, type):
        assert ours is theirs, (what, ours, theirs)
        return
    if isinstance(ours, list):
        assert ours == theirs.tolist(), (what, ours, theirs)
        return
    assert type(ours) is type(theirs), (what, type(ours), type(theirs))
    if isinstance(theirs, (np.ndarray, np.generic)):
        assert ours.dtype == theirs.dtype, (what, ours.dtype, theirs.dtype)
        assert np.shape(ours) == np.shape(theirs), what
    np.testing.assert_array_equal(ours, theirs, err_msg=str(what))


# numpy's forms, and flags in an array of its own (of 0 and 1: numpy takes bools
# as indices, and warns).
WEEKMASK_FORMS = support.WEEKMASK_FORMS + (lambda flags: np.array([int(f) for f in flags]),)


def random_days(rng, shape, nat=0.05):
    """datetime64[D] days around today's era, NaT among them."""
    days = np.array([rng.randrange(-300, 1200) for _ in range(int(np.prod(shape)))], np.int64)
    days[np.array([rng.random() < nat for _ in range(days.size)], bool)] = np.iinfo(np.int64).min
    return np.asarray(days.reshape(shape).view("M8[D]") + np.timedelta64(19000, "D"))


def random_holidays(rng):
    holidays = random_days(rng, (rng.randrange(0, 40),), nat=0.1)
    if rng.random() < 0.3:
        return [d.item() for d in holidays if not np.isnat(d)]  # a list of dates
    return np.concatenate([holidays, holidays[: len(holidays) // 3]])  # repeats


def in_form(rng, days, dtype):
    """days as an array of dtype, or now and then as a list or a scalar."""
    if rng.random() < 0.15 and days.ndim == 1:
        return [d.item() for d in days] if rng.random() < 0.5 else [str(d) for d in days]
    if days.ndim == 0 and rng.random() < 0.5:
        return days[()]  # a numpy.datetime64
    return days.astype(dtype)


def calendars(rng):
    """The calendar arguments, as (numpy's, daykit's): the same weekmask and
    holidays, a numpy.busdaycalendar for both, or one for numpy and a
    BusinessCalendar for daykit."""
    weekmask, holidays = random_weekmask(rng, WEEKMASK_FORMS), random_holidays(rng)
    form = rng.randrange(3)
    if form == 0:
        options = {"weekmask": weekmask, "holidays": holidays}
        return options, options
    numpy_calendar = np.busdaycalendar(weekmask, holidays)
    if form == 1:
        return {"busdaycal": numpy_calendar}, {"busdaycal": numpy_calendar}
    ours = daykit.BusinessCalendar(weekmask, holidays)
    return {"busdaycal": numpy_calendar}, {"busdaycal": ours}


@pytest.mark.parametrize("seed", range(8))
def test_arrays_are_numpys(seed):
    rng = random.Random(seed)
    checked = 0
    for case in range(60):
        numpy_options, options = calendars(rng)
        shape, other_shape = rng.choice(SHAPES), rng.choice(OTHER_SHAPES)
        date_dtype = rng.choice(DATE_DTYPES)
        dates = in_form(rng, random_days(rng, shape), date_dtype)
        others = in_form(rng, random_days(rng, other_shape), rng.choice(DATE_DTYPES))
        offsets = np.array([rng.randrange(-300, 300) for _ in range(int(np.prod(other_shape)))])
        offsets = offsets.reshape(other_shape).astype(rng.choice(OFFSET_DTYPES))
        what = (seed, case, shape, other_shape, date_dtype)
        assert_same(outcome(lambda: daykit.is_busday(dates, **options)),
                    outcome(lambda: np.is_busday(dates, **numpy_options)), what)
        assert_same(outcome(lambda: daykit.busday_count(dates, others, **options)),
                    outcome(lambda: np.busday_count(dates, others, **numpy_options)), what)
        for roll in ROLLS:
            assert_same(outcome(lambda: daykit.busday_offset(dates, offsets, roll, **options)),
                        outcome(lambda: np.busday_offset(dates, offsets, roll, **numpy_options)),
                        (*what, roll))
        checked += 1
    assert checked == 60


# (dtype of out, for the three calls) numpy fills, or refuses with TypeError.
OUT_DTYPES = {
    "is_busday": ["bool", "int8", "float64", "M8[D]"],
    "busday_count": ["int64", "float64", "int32", "bool"],
    "busday_offset": ["M8[D]", "M8[s]", "M8[M]", "int64"],
}


def out_array(rng, shape, dtype):
    """An array of shape and dtype, in C order, Fortran order or strided."""
    form = rng.randrange(3)
    if form == 1 and len(shape) > 1:
        return np.zeros(shape, dtype, order="F")
    if form == 2 and len(shape) > 0:
        return np.zeros(shape[:-1] + (shape[-1] * 2,), dtype)[..., ::2]
    return np.zeros(shape, dtype)


@pytest.mark.parametrize("seed", range(4))
def test_out_is_filled_as_numpy_fills_it(seed):
    rng = random.Random(100 + seed)
    for case in range(40):
        numpy_options, options = calendars(rng)
        shape = rng.choice([(5,), (2, 3), (3, 1), ()])
        dates, ends = random_days(rng, shape, nat=0), random_days(rng, shape[-1:], nat=0.02)
        offsets = np.arange(int(np.prod(shape[-1:]))) - 2
        wanted = np.broadcast_shapes(shape, shape[-1:])
        # The right shape mostly; now and then one out cannot hold.
        out_shape = wanted if rng.random() < 0.85 else wanted + (2,)
        calls = {
            "is_busday": lambda m, o, **k: m.is_busday(dates, out=o, **k),
            "busday_count": lambda m, o, **k: m.busday_count(dates, ends, out=o, **k),
            "busday_offset": lambda m, o, **k: m.busday_offset(dates, offsets, "nat", out=o, **k),
        }
        for name, call in calls.items():
            dtype = rng.choice(OUT_DTYPES[name])
            ours, theirs = out_array(rng, out_shape, dtype), out_array(rng, out_shape, dtype)
            got = outcome(lambda: call(daykit, ours, **options))
            want = outcome(lambda: call(np, theirs, **numpy_options))
            assert (got is ours) == (want is theirs), (seed, case, name, dtype, want)
            if want is theirs:
                assert_same(ours, theirs, (seed, case, name, dtype))
            else:
                assert got is want, (seed, case, name, dtype, got, want)


@pytest.mark.parametrize("out", [[0, 0], (0, 0), 0], ids=["list", "tuple", "int"])
def test_out_must_be_an_array(out):
    for module in (np, daykit):
        with pytest.raises(ValueError):
            module.busday_count(["2024-01-01"] * 2, ["2024-02-01"] * 2, out=out)


def test_a_read_only_out_is_refused():
    for module in (np, daykit):
        out = np.zeros(2, np.int64)
        out.flags.writeable = False
        with pytest.raises(ValueError):
            module.busday_count(["2024-01-01"] * 2, ["2024-02-01"] * 2, out=out)


# Offsets in numpy's forms; numpy's answer (or error) is the expected one.
OFFSET_FORMS = [
    np.int64(3), np.int8(-2), np.uint8(4), np.arange(5), np.arange(5, dtype=np.int16),
    np.array([1, 2], np.uint64), np.array([1.5]), [1.5], 1.5, np.float64(2.0), True,
    np.array(7), "3", 2**63, [2**20], np.array([[1], [2]]),
]


@pytest.mark.parametrize("offsets", OFFSET_FORMS, ids=[repr(o) for o in OFFSET_FORMS])
def test_numpy_offsets(offsets):
    for dates in [np.datetime64("2024-01-05"), np.array(["2024-01-05", "2024-01-06"], "M8[D]")]:
        assert_same(outcome(lambda: daykit.busday_offset(dates, offsets, roll="forward")),
                    outcome(lambda: np.busday_offset(dates, offsets, roll="forward")), offsets)


def test_numpy_integers_are_offsets_of_python_days():
    friday = datetime.date(2024, 1, 5)
    assert daykit.busday_offset(friday, np.int64(3)) == datetime.date(2024, 1, 10)
    assert daykit.busday_offset(81457, np.int32(3)) == 81462
    assert daykit.busday_offset(friday, [np.int8(0), np.uint16(1)]) == [
        friday, datetime.date(2024, 1, 8)]
    got = daykit.busday_offset(friday, np.arange(3))
    assert got.dtype == np.dtype("M8[D]") and got.tolist() == [
        friday, datetime.date(2024, 1, 8), datetime.date(2024, 1, 9)]


def test_answers_keep_numpys_kinds():
    day = np.datetime64("2024-01-05")
    cases = [
        (daykit.is_busday(day), np.bool_),
        (daykit.busday_count(day, "2024-02-01"), np.int64),
        (daykit.busday_offset(day, 1), np.datetime64),
        (daykit.busday_offset(np.datetime64("2024-01-06"), 0, roll="nat"), np.datetime64),
        (daykit.is_busday(np.array(["2024-01-05", "2024-01-06"], "M8[D]")), np.ndarray),
    ]
    for got, kind in cases:
        assert type(got) is kind, (got, kind)
    assert np.isnat(cases[3][0])
    # Plain Python in, plain Python out, as before.
    assert daykit.is_busday(datetime.date(2024, 1, 5)) is True
    assert daykit.busday_count(["2024-01-01"], ["2024-02-01"]) == [23]


def test_numpy_busdaycalendar_is_a_busdaycal():
    numpy_calendar = np.busdaycalendar("Sun Mon Tue Wed Thu", ["2024-01-07", "2024-01-08"])
    days = np.arange("2024-01-01", "2024-02-01", dtype="M8[D]")
    for call in [lambda m: m.is_busday(days, busdaycal=numpy_calendar),
                 lambda m: m.busday_count(days, days[::-1], busdaycal=numpy_calendar),
                 lambda m: m.busday_offset(days, 2, "backward", busdaycal=numpy_calendar)]:
        assert_same(call(daykit), call(np), "busdaycal")
    # Python days, answered by numpy's calendar.
    assert daykit.is_busday(datetime.date(2024, 1, 7), busdaycal=numpy_calendar) is False
    assert daykit.is_busday(datetime.date(2024, 1, 5), busdaycal=numpy_calendar) is False
    assert daykit.is_busday(datetime.date(2024, 1, 9), busdaycal=numpy_calendar) is True


class _NoPythonLoops(np.ndarray):
    """An array that fails when Python walks its elements."""

    def __iter__(self):
        raise AssertionError("an element was taken from Python")

    def tolist(self):
        raise AssertionError("an element was taken from Python")


def test_one_c_call_per_array_and_no_python_loop(monkeypatch):
    calendar = daykit.BusinessCalendar(holidays=["2024-01-01"])
    days = np.arange("2020-01-01", "2030-01-01", dtype="M8[D]").view(_NoPythonLoops)
    library = calendar._library
    calls = []
    for name in ["is_busday", "busday_count", "busday_offset", "is_busday_array",
                 "busday_count_array", "busday_offset_array"]:
        monkeypatch.setattr(library, name, (lambda bound, name: lambda *args: (
            calls.append(name), bound(*args))[1])(getattr(library, name), name))
    expected = [np.is_busday(days, holidays=["2024-01-01"]),
                np.busday_count(days, days[::-1], holidays=["2024-01-01"]),
                np.busday_offset(days, 3, "modifiedfollowing", holidays=["2024-01-01"])]
    got = [calendar.is_busday(days), calendar.busday_count(days, days[::-1]),
           calendar.busday_offset(days, 3, "modifiedfollowing")]
    for ours, theirs in zip(got, expected):
        np.testing.assert_array_equal(ours, theirs)
    assert calls == ["is_busday_array", "busday_count_array", "busday_offset_array"]


def test_days_past_the_day_numbers_are_refused():
    """numpy's days reach further than DayKit's int32 day numbers."""
    far = np.array(["2024-01-05", "9999-01-01"], "M8[D]") + np.array([0, 2**32], "m8[D]")
    for call in [lambda: daykit.is_busday(far), lambda: daykit.busday_count(far, far),
                 lambda: daykit.busday_offset(far, 1)]:
        with pytest.raises(ValueError, match="outside the day numbers"):
            call()
    moved = np.array([np.datetime64("2024-01-05")] * 2)
    with pytest.raises(ValueError, match="out of the day-number range"):
        daykit.busday_offset(moved, np.array([0, 2**40]))
