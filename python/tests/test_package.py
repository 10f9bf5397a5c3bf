"""The package as a Python user meets it: its signatures and type hints, its
version, python -m daykit, its own copies of the libraries, and its table of
entry points against the one in daykit.h."""

import ctypes
import datetime
import inspect
import os
import random
import re
import subprocess
import sys
import threading
import typing
from pathlib import Path

import pytest

import daykit
import daykit.__main__

# The module-level functions, each the Library method of the same name.
FUNCTIONS = [name for name in daykit.__all__ if hasattr(daykit.Library, name)]
PURE = ["conv_hours", "dow", "in_range", "moy", "cadate", "since_boy", "days_eoy", "quarter",
        "days_between", "work_days", "bdate", "round_off"]


def test_module_functions_show_their_methods_signatures():
    assert len(FUNCTIONS) == 14
    assert list(inspect.signature(daykit.dow).parameters) == ["day", "style", "abbreviate"]
    for name in FUNCTIONS:
        function, method = getattr(daykit, name), getattr(daykit.Library, name)
        assert function.__name__ == name and function.__doc__ == method.__doc__
        ours, theirs = inspect.signature(function), inspect.signature(method)
        assert list(theirs.parameters)[0] == "self"
        assert list(ours.parameters.values()) == list(theirs.parameters.values())[1:], name
        assert ours.return_annotation == theirs.return_annotation, name


def test_every_parameter_and_result_has_a_type_hint():
    public = [getattr(daykit, name) for name in daykit.__all__
              if inspect.isfunction(getattr(daykit, name))]
    methods = [item for name, item in vars(daykit.Library).items()
               if inspect.isfunction(item) and name != "__repr__"]
    assert len(public) >= 18 and len(methods) == 15
    for function in public + methods:
        hints = typing.get_type_hints(function)  # also proves that every hint resolves
        wanted = [p for p in inspect.signature(function).parameters if p != "self"]
        missing = [p for p in wanted + ["return"] if p not in hints]
        assert not missing, (function.__qualname__, missing)
    assert (Path(daykit.__file__).parent / "py.typed").is_file()


# Each run in a fresh interpreter with the built business library: the
# business calls without numpy, and numpy imported by none of them.
WITHOUT_NUMPY = """
import datetime, sys
{prelude}
import daykit
from daykit import _business_library
_business_library._default = daykit.load_business(sys.argv[1])
calendar = daykit.BusinessCalendar("Mon Tue Wed Thu Fri", ["2024-01-01"])
assert daykit.busday_count("2024-01-01", "2024-02-01", holidays=["2024-01-01"]) == 22
assert daykit.is_busday(["2024-01-05", "2024-01-06"]) == [True, False]
assert daykit.busday_offset(datetime.date(2024, 1, 6), [0, 1], roll="nat") == [None, None]
assert calendar.busday_offset(81453, 0, roll="forward") == 81454
assert daykit.is_busday(81457, busdaycal=calendar) is True
try:
    daykit.is_busday("2024-01-05", busdaycal=object())
except TypeError:
    pass
{check}
"""


@pytest.mark.parametrize("prelude, check", [
    ("sys.modules['numpy'] = None  # import numpy fails", ""),
    ("", "assert 'numpy' not in sys.modules, 'numpy was imported'"),
], ids=["numpy missing", "numpy not imported"])
def test_business_days_need_no_numpy(prelude, check):
    code = WITHOUT_NUMPY.format(prelude=prelude, check=check)
    done = subprocess.run([sys.executable, "-c", code, os.environ["DAYKIT_TEST_BUSINESS"]],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr


def test_version_is_the_projects():
    assert daykit.__version__ == os.environ["DAYKIT_TEST_VERSION"]
    assert re.fullmatch(r"\d+\.\d+\.\d+", daykit.__version__)


@pytest.mark.skipif("DAYKIT_TEST_PACKAGE" not in os.environ, reason="not a laid-out package")
def test_the_package_loads_its_own_copies_first():
    package = Path(os.environ["DAYKIT_TEST_PACKAGE"])
    assert Path(daykit.__file__).parent == package
    for edition in (32, 16):
        assert daykit.load(edition=edition).path == str(package / f"libdaykit{edition}.so.1")
    assert daykit.default().path == str(package / "libdaykit32.so.1")
    assert (package / "daykit" / "libdaykit-fltk.so.1").is_file()


def test_threads_share_one_default_library_and_get_the_same_answers(monkeypatch):
    monkeypatch.setattr(daykit, "_default", None)
    rng = random.Random(5)
    serials = [rng.randint(daykit.SERIAL_MIN, daykit.SERIAL_MAX) for _ in range(2000)]
    start = threading.Barrier(8)
    results = [None] * 8

    def work(index):
        start.wait()
        library = daykit.default()
        answers = [(daykit.cadate(s), daykit.dow(s, abbreviate=index % 2 == 0)) for s in serials]
        results[index] = (library, answers)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    alone = daykit.load(os.environ["DAYKIT_TEST_LIBRARY32"])
    for index, (library, answers) in enumerate(results):
        assert library is results[0][0]
        assert answers == [(alone.cadate(s), alone.dow(s, abbreviate=index % 2 == 0))
                           for s in serials]


def test_python_m_daykit_prints_what_it_loaded_and_todays_answers():
    done = subprocess.run([sys.executable, "-m", "daykit"], capture_output=True, text=True,
                          env={**os.environ, "LC_ALL": "C"}, timeout=60)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert lines[0] == f"daykit {daykit.__version__}"
    assert lines[1] == f"library {daykit.default().path} (the ConvHours edition)"
    assert [line.split("(")[0] for line in lines[2:]] == PURE
    # Each line is a call and its result: make the call here and compare.
    namespace = {name: getattr(daykit, name) for name in PURE}
    for line in lines[2:]:
        call, shown = line.split(" = ")
        call = re.sub(r"(\d{4}-\d\d-\d\d)", r"date('\1')", call)
        result = eval(call, {"date": datetime.date.fromisoformat, **namespace})
        expected = result.isoformat() if isinstance(result, datetime.date) else repr(result)
        assert shown == expected, line


def test_python_m_daykit_fails_without_a_library(monkeypatch, capsys):
    def no_library():
        raise OSError("cannot load libdaykit32.so: not found")

    monkeypatch.setattr(daykit, "default", no_library)
    assert daykit.__main__.main() == 1
    out, err = capsys.readouterr()
    assert out == f"daykit {daykit.__version__}\n"
    assert err == "daykit: cannot load libdaykit32.so: not found\n"


# The ctypes form of each C type of the export table.
C_TYPES = {
    "int32_t": ctypes.c_int32, "int16_t": ctypes.c_int16, "uint8_t": ctypes.c_uint8,
    "double": ctypes.c_double, "DaykitDateSerial": ctypes.c_int32,
    "const char*": ctypes.c_char_p, "DaykitText": daykit._Text,
}


def header_export_table():
    """The rows of DAYKIT_EXPORT_TABLE in daykit.h: (ordinal, 32-bit name,
    16-bit name, result type, [parameter types])."""
    text = Path(os.environ["DAYKIT_TEST_HEADER"]).read_text()
    start = text.index("#define DAYKIT_EXPORT_TABLE(X)")
    lines = []
    for line in text[start:].splitlines():
        lines.append(line.rstrip("\\ "))
        if not line.endswith("\\"):
            break
    body = " ".join(lines)
    row = r"X\(\s*(\d+),\s*(\w+),\s*(\w+),\s*\w+,\s*\w+,\s*(\w+),\s*\(([^)]*)\)\s*\)"
    rows = re.findall(row, body)
    assert len(rows) == body.count("X(")  # every row was read
    count = int(re.search(r"#define DAYKIT_EXPORT_COUNT (\d+)", text).group(1))
    assert [int(row[0]) for row in rows] == list(range(1, count + 1))
    table = []
    for ordinal, name32, name16, result, parameters in rows:
        # Each parameter is a type and a name: "const char* style".
        types = [re.fullmatch(r"(.*?\S)\s*\b\w+", p.strip()).group(1)
                 for p in parameters.split(",")]
        table.append((int(ordinal), name32, name16, result, types))
    return table


def test_entry_table_matches_the_headers():
    header = header_export_table()
    ours = daykit._ENTRIES
    assert len(ours) == len(header)
    for row, (ordinal, name32, name16, result, parameters) in zip(ours, header):
        assert row[:3] == (ordinal, name32, name16), row
        assert row[3] is C_TYPES[result], (name32, row[3], result)
        assert row[4] == [C_TYPES[p] for p in parameters], (name32, row[4], parameters)


def test_entry_table_check_sees_a_swapped_row(monkeypatch):
    header = header_export_table()
    swapped = list(daykit._ENTRIES)
    swapped[5], swapped[6] = (6,) + swapped[6][1:], (7,) + swapped[5][1:]  # names, same types
    assert [row[:3] for row in swapped] != [row[:3] for row in header]
    monkeypatch.setattr(daykit, "_ENTRIES", swapped)
    with pytest.raises(AssertionError):
        test_entry_table_matches_the_headers()
