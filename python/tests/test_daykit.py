"""The Python module against the daykit program's answers.

Run by CTest with the package on PYTHONPATH (see support.py).
"""

import datetime
import importlib.util
import math
import random
import shutil
import sys
import sysconfig
from pathlib import Path

import pytest

import daykit
from support import (LIBRARIES, LOW, HIGH, as_c_result, overflowed_value, program_counts,
                     program_lines)


def random_serials(rng, count):
    """Day numbers over the whole int32 range, its ends and the years people use."""
    ends = [LOW, LOW + 1, -1, 0, 1, 81457, HIGH - 1, HIGH]
    near = [rng.randint(0, 110000) for _ in range(count)]
    wide = [rng.randint(LOW, HIGH) for _ in range(count)]
    return ends + near + wide


def test_every_pure_function_answers_as_the_program(library):
    rng = random.Random(20240105)
    serials = random_serials(rng, 150)
    others = random_serials(rng, 150)
    rng.shuffle(others)
    highs = [s + rng.randint(-5, 400) for s in serials]
    highs = [min(max(h, LOW), HIGH) for h in highs]
    moves = [rng.randint(-32768, 32767) for _ in serials]
    edition = library.edition
    cases = [
        ("dow", [str(s) for s in serials], [], lambda s: library.dow(s)),
        ("dow", [str(s) for s in serials], ["--abbreviate"], lambda s: library.dow(s, abbreviate=True)),
        ("moy", [str(s) for s in serials], [], lambda s: library.moy(s)),
        ("moy", [str(s) for s in serials], ["--style", "A"], lambda s: library.moy(s, style="A")),
        ("cadate", [str(s) for s in serials], [], lambda s: library.cadate(s)),
        ("since-boy", [str(s) for s in serials], [], lambda s: str(library.since_boy(s))),
        ("days-eoy", [str(s) for s in serials], [], lambda s: str(library.days_eoy(s))),
    ]
    for command, lines, options, ours in cases:
        expected = program_lines(edition, command, lines, *options)
        assert [ours(int(line)) for line in lines] == expected, (command, options)

    pairs = list(zip(serials, others))
    spans = list(zip(serials, highs))

    # Where the 16-bit count would wrap, the program refuses the line naming
    # the count that Python's OverflowError names.
    def count_or_refused(call):
        try:
            return str(call())
        except OverflowError as error:
            return f"refused {overflowed_value(error)[0]}"

    counts = [
        ("days-between", pairs, lambda a, b: count_or_refused(lambda: library.days_between(a, b))),
        ("work-days", spans + pairs, lambda a, b: count_or_refused(lambda: library.work_days(a, b))),
    ]
    for command, rows, ours in counts:
        expected = program_counts(edition, command, [f"{a} {b}" for a, b in rows])
        assert [ours(a, b) for a, b in rows] == expected, command

    binary = [
        ("quarter", pairs + [(s, max(s - 100, LOW)) for s in serials],
         lambda a, b: str(library.quarter(a, b))),
        # A step past the ends raises OverflowError (see test_arguments.py).
        ("bdate", [(s, m) for s, m in zip(serials, moves) if LOW <= s + m <= HIGH],
         lambda a, b: str(library.bdate(a, b))),
    ]
    for command, rows, ours in binary:
        expected = program_lines(edition, command, [f"{a} {b}" for a, b in rows])
        assert [ours(a, b) for a, b in rows] == expected, command

    ranges = [(s, min(s, h), max(s, h)) for s, h in zip(serials, highs)] + list(
        zip(serials, others, highs))
    expected = program_lines(edition, "in-range", [f"{d} {lo} {hi}" for d, lo, hi in ranges])
    assert [str(int(library.in_range(*row))) for row in ranges] == expected

    times = [rng.randint(0, 2359) for _ in range(100)] + [LOW, -930, 1075, HIGH]
    expected = program_lines(edition, "conv-hours", [str(t) for t in times])
    assert [str(as_c_result(lambda: library.conv_hours(t))) for t in times] == expected

    reals = [(rng.uniform(-1e6, 1e6), rng.choice([0.01, 0.05, 0.25, 1, 5, 1e-10, 0]))
             for _ in range(100)]
    expected = program_lines(edition, "round-off", [f"{v!r} {u!r}" for v, u in reals])
    for (value, unit), text in zip(reals, expected):
        assert math.isclose(library.round_off(value, unit), float(text), rel_tol=1e-14), text


def test_dates_in_dates_out_serials_in_serials_out(library):
    rng = random.Random(7)
    first, last = datetime.date(1, 1, 1).toordinal(), datetime.date(9999, 12, 31).toordinal()
    for _ in range(300):
        day = datetime.date.fromordinal(rng.randint(first, last))
        serial = daykit.to_serial(day)
        assert daykit.from_serial(serial) == day
        assert serial == day.toordinal() - daykit.ORIGIN.toordinal()
        assert library.dow(day) == library.dow(serial)
        assert library.days_between(day, day) == 1
    assert daykit.to_serial(datetime.date(2024, 1, 5)) == 81457
    assert daykit.to_serial(datetime.datetime(2024, 1, 5, 23, 59)) == 81457
    assert library.bdate(datetime.date(2024, 1, 6)) == datetime.date(2024, 1, 8)
    assert library.bdate(81458) == 81460  # a Saturday moves to Monday
    assert library.bdate(datetime.date(2024, 1, 5), next_day=True) == datetime.date(2024, 1, 8)


def test_texts_keep_their_blanks(library):
    day = datetime.date(2024, 1, 5)
    assert library.dow(day) == "Friday   "
    assert library.moy(datetime.date(2024, 2, 10)) == "Feburary "
    assert library.cadate(day) == "5-Jan-2024 "
    assert daykit.trim(library.cadate(day)) == "5-Jan-2024"
    assert library.dow(day, style="A  ") == "Fri"
    assert len(library.cadate()) == 11  # today


@pytest.mark.parametrize("call", [
    lambda: daykit.to_serial(HIGH + 1),
    lambda: daykit.to_serial(LOW - 1),
    lambda: daykit.from_serial(HIGH),
    lambda: daykit.default().dow(2**40),
    lambda: daykit.default().bdate(81457, 32768),
    lambda: daykit.default().bdate(81457, -32769),
    lambda: daykit.default().conv_hours(2**31),
    lambda: daykit.default().bdate(datetime.date(9999, 12, 31), 7),
    lambda: daykit.load(LIBRARIES[32], edition=17),
], ids=["serial above", "serial below", "date of year 5881411", "dow beyond int32",
        "days above", "days below", "hhmm above", "date result past 9999", "edition"])
def test_values_outside_their_c_types_raise_value_error(call):
    with pytest.raises(ValueError):
        call()


def test_wrong_types_raise_type_error():
    with pytest.raises(TypeError):
        daykit.to_serial("2024-01-05")
    with pytest.raises(TypeError):
        daykit.to_serial(True)


def test_popups_give_their_defined_results_without_a_display(monkeypatch, library):
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.delenv("WAYLAND_DISPLAY", raising=False)
    assert library.calendar(datetime.date(2024, 1, 5)) == datetime.date(2024, 1, 5)
    assert library.calculator() == 0.0


def test_load_errors_name_the_file():
    with pytest.raises(OSError, match="nonexistent"):
        daykit.load("/nonexistent/libdaykit32.so")
    # The 16-bit file lacks the 32-bit names.
    with pytest.raises(OSError, match="ConvHours"):
        daykit.load(LIBRARIES[16], edition=32)


# (folder holding the package, folder of the library, its files in tmp_path);
# the first file is the one to load: the soname before the development link.
LAYOUTS = {
    "inside": ("bin", "bin/daykit", ["libdaykit32.so"]),
    "beside": ("bin", "bin", ["libdaykit32.so"]),
    "../lib": ("bin", "lib", ["libdaykit32.so"]),
    "prefix": ("lib/python3/dist-packages", "lib", ["libdaykit32.so.1", "libdaykit32.so"]),
}
MULTIARCH = sysconfig.get_config_var("MULTIARCH")
if MULTIARCH:  # Debian's interpreters; the system's libraries in lib/<multiarch>
    LAYOUTS["multiarch"] = ("usr/lib/python3/dist-packages", f"usr/lib/{MULTIARCH}",
                            ["libdaykit32.so.1", "libdaykit32.so"])
    LAYOUTS["runtime only"] = ("usr/lib/python3/dist-packages", f"usr/lib/{MULTIARCH}",
                               ["libdaykit32.so.1"])


@pytest.mark.parametrize("layout", LAYOUTS)
def test_finds_the_library_as_the_program_does(tmp_path, layout):
    module_part, library_part, files = LAYOUTS[layout]
    module_dir = tmp_path / module_part
    library_dir = tmp_path / library_part
    module_dir.mkdir(parents=True)
    library_dir.mkdir(parents=True, exist_ok=True)
    package = module_dir / "daykit"
    shutil.copytree(Path(daykit.__file__).parent, package, dirs_exist_ok=True,
                    ignore=shutil.ignore_patterns("__pycache__", "*.so*", "daykit"))
    for file in files:
        shutil.copy(LIBRARIES[32], library_dir / file)
    spec = importlib.util.spec_from_file_location(
        "daykit_copy", package / "__init__.py", submodule_search_locations=[str(package)])
    copy = importlib.util.module_from_spec(spec)
    sys.modules["daykit_copy"] = copy
    try:
        spec.loader.exec_module(copy)
    finally:
        del sys.modules["daykit_copy"]
    found = copy.load()
    assert Path(found.path) == library_dir.resolve() / files[0]
    assert found.dow(81457) == "Friday   "


def test_every_function_has_a_docstring():
    for name in daykit.__all__:
        item = getattr(daykit, name)
        if callable(item):
            assert item.__doc__, name
    for name, item in vars(daykit.Library).items():
        if callable(item) and not name.startswith("__"):
            assert item.__doc__, name
