"""What the module refuses before the library sees it, and the results it
refuses to hand back: TypeError for a wrong type, ValueError for a value
the C argument cannot hold, OverflowError where the C result would wrap."""

import datetime
import inspect
import random
from fractions import Fraction

import pytest

import daykit
from support import HIGH, LOW

# Wrong values for each parameter annotation of the module-level functions.
WRONG = {
    "Day": ["2024-01-05", b"\x01", 81457.0, True, None, [81457]],
    "Day | None": ["today", b"\x01", 81457.0, False],
    "str | None": [b"A", 1, ["A"]],
    "bool": ["no", None, 0.0, b""],
    "int": [16.0, "16", True, None],
    "float": ["1.5", b"1", None, True, [1.0]],
}
# A call of each function that works, with every parameter given.
GOOD = {
    "conv_hours": {"hhmm": 1030},
    "dow": {"day": 81457, "style": "A", "abbreviate": False},
    "in_range": {"day": 81457, "low": 81400, "high": 81500},
    "moy": {"day": 81457, "style": None, "abbreviate": True},
    "cadate": {"day": 81457},
    "since_boy": {"day": 81457},
    "days_eoy": {"day": 81457},
    "quarter": {"day": 81457, "fiscal_start": 81400},
    "days_between": {"day": 81457, "other": 81400},
    "work_days": {"first": 81400, "last": 81457},
    "bdate": {"day": 81457, "days": 3, "next_day": False},
    "calendar": {"start": 81457},
    "calculator": {},
    "round_off": {"value": 2.675, "unit": 0.01},
}
WRONG_CALLS = [
    (name, parameter, value)
    for name, arguments in GOOD.items()
    for parameter, annotation in
    ((p, inspect.signature(getattr(daykit, name)).parameters[p].annotation) for p in arguments)
    for value in WRONG[annotation]
]


@pytest.mark.parametrize("name,parameter,value", WRONG_CALLS)
def test_every_parameter_refuses_a_wrong_type(monkeypatch, name, parameter, value):
    monkeypatch.delenv("DISPLAY", raising=False)  # a popup that got through returns at once
    with pytest.raises(TypeError, match=f"^{parameter} must be "):
        getattr(daykit, name)(**{**GOOD[name], parameter: value})


def test_good_calls_pass():
    assert set(GOOD) == set(name for name in daykit.__all__ if hasattr(daykit.Library, name))
    for name, arguments in GOOD.items():
        if name not in ("calendar", "calculator"):
            getattr(daykit, name)(**arguments)


@pytest.mark.parametrize("call", [
    lambda: daykit.trim(b"Fri "),
    lambda: daykit.from_serial(1.5),
    lambda: daykit.load(edition="32"),
    lambda: daykit.load(edition=True),
    lambda: daykit.load(by_ordinal="no"),
    lambda: daykit.load(32),
])
def test_helpers_refuse_a_wrong_type(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("function", [daykit.dow, daykit.moy])
@pytest.mark.parametrize("style", ["A\0", "A\0B", "\0", "Ä"])
def test_a_style_the_library_would_misread_is_a_value_error(function, style):
    with pytest.raises(ValueError, match="style"):
        function(81457, style)


def test_numpy_whole_numbers_and_reals_are_accepted():
    numpy = pytest.importorskip("numpy")
    assert daykit.dow(numpy.int64(81457)) == daykit.dow(81457)
    assert daykit.bdate(numpy.int32(81458), numpy.int16(0)) == 81460
    assert daykit.round_off(numpy.float64(7.5), numpy.int64(5)) == 10.0


def weekend_moved(serial):
    """A Saturday on to Monday, a Sunday to Monday, by the floored weekday."""
    return serial + {6: 2, 0: 1}.get(serial % 7, 0)


def conv_hours_exact(hhmm):
    """The header's rule in exact arithmetic: hours toward zero, the minutes
    (with their sign) in hundredths rounded half away from zero."""
    hours = abs(hhmm) // 100 * (1 if hhmm >= 0 else -1)
    minutes = hhmm - hours * 100
    hundredths = Fraction(abs(minutes) * 100, 60)
    rounded = int(hundredths + Fraction(1, 2))
    return hours * 100 + (rounded if minutes >= 0 else -rounded)


def expect(call, exact, bits):
    low, high = -(1 << (bits - 1)), (1 << (bits - 1)) - 1
    if low <= exact <= high:
        assert call() == exact
    else:
        named = f" {exact} is outside the {bits}-bit range {low}..{high}$"
        with pytest.raises(OverflowError, match=named):
            call()


def test_results_that_would_wrap_raise_overflow_error(library):
    rng = random.Random(19)
    ends = [LOW, LOW + 1, LOW + 40000, -40000, 0, 81457, HIGH - 40000, HIGH - 1, HIGH]
    serials = ends + [rng.randint(LOW, HIGH) for _ in range(200)]
    near = [rng.randint(81457 - 40000, 81457 + 40000) for _ in range(200)]
    pairs = list(zip(serials, reversed(serials))) + list(zip(near, reversed(near)))
    for day, other in pairs:
        expect(lambda: library.days_between(day, other), day - other + 1, 16)
    for day in serials:
        for days, next_day in [(0, True), (0, False), (32767, False), (-32768, False),
                               (rng.randint(-32768, 32767), False)]:
            target = day + (1 if next_day else days)
            if LOW <= target <= HIGH:
                assert library.bdate(day, days, next_day) == weekend_moved(target)
            else:
                named = f"day number {target} is outside the 32-bit"
                with pytest.raises(OverflowError, match=named):
                    library.bdate(day, days, next_day)
    for hhmm in ends + [rng.randint(LOW, HIGH) for _ in range(200)] + list(range(-2400, 2400, 7)):
        expect(lambda: library.conv_hours(hhmm), conv_hours_exact(hhmm), 32)


def test_working_day_counts_that_would_wrap_raise_overflow_error(library):
    numpy = pytest.importorskip("numpy")
    rng = random.Random(10)
    origin = numpy.datetime64("1800-12-28")
    firsts = ([rng.randint(LOW, HIGH) for _ in range(100)]
              + [rng.randint(0, 110000) for _ in range(100)])
    # Spans about the one whose count is 32767, and longer ones.
    spans = ([rng.randint(-10, 45876) for _ in range(150)]
             + [rng.randint(0, 2**31) for _ in range(50)])
    for first, span in zip(firsts, spans):
        last = min(first + span, HIGH)
        exact = 0 if first > last else int(numpy.busday_count(
            origin + first, origin + last + 1, weekmask="0111110"))
        expect(lambda: library.work_days(first, last), exact, 16)


def test_the_c_result_still_wraps_where_python_refuses_it(library):
    day, other = datetime.date(2200, 1, 1), datetime.date(1900, 1, 1)
    named = r"day count 109574 is outside the 16-bit range -32768\.\.32767"
    with pytest.raises(OverflowError, match=named):
        library.days_between(day, other)
    serials = daykit.to_serial(day), daykit.to_serial(other)
    assert library._entries["DaysBetween"](*serials, 0) == -21498


def test_counts_from_today_raise_overflow_error_too():
    today = datetime.date.today()
    with pytest.raises(OverflowError, match="16-bit range"):
        daykit.days_between(today.replace(year=today.year + 100))
    with pytest.raises(OverflowError, match="16-bit range"):
        daykit.work_days(today.replace(year=today.year - 200))
    assert daykit.days_between(today) == 1
    assert daykit.work_days(today + datetime.timedelta(days=1)) == 0
