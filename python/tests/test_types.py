"""The package under mypy --strict, as CI checks it: the package itself, and
a user's annotated code (typed_use.py), whose every call has exactly the type
it names; planted wrong annotations and types fail, each on its own line.
About 5 s with a cold mypy cache (numpy's stubs), 1 s warm."""

import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import daykit

PACKAGE = Path(daykit.__file__).resolve().parent
TYPED_USE = Path(__file__).resolve().parent / "typed_use.py"

# Lines a checker must refuse, each followed by the error it reports.
PLANTED = [
    ('wrong_kind: int = daykit.bdate(friday, 3)', "Incompatible types in assignment"),
    ('maybe_none: datetime.date = daykit.busday_offset(friday, 1, roll="nat")',
     "Incompatible types in assignment"),
    ('not_a_list: list[int] = daykit.busday_count(friday, friday)',
     "Incompatible types in assignment"),
    ('assert_type(daykit.is_busday(days), list[bool])', "Expression is of type"),
    ('assert_type(calendar.busday_count(days, days), int)', "Expression is of type"),
    ('daykit.busday_offset(friday, 1.5)', "No overload variant"),
]


@pytest.fixture(scope="module")
def mypy(tmp_path_factory):
    """mypy --strict of paths, seeing the package's sources as a copy on its
    MYPYPATH (mypy takes no path inside site-packages, where a venv has it)."""
    work = tmp_path_factory.mktemp("mypy")
    (work / "daykit").mkdir()
    for source in [*PACKAGE.glob("*.py"), PACKAGE / "py.typed"]:
        shutil.copy(source, work / "daykit")

    def run(*paths):
        return subprocess.run(
            [sys.executable, "-m", "mypy", "--strict", "--cache-dir", str(work / "cache"),
             "--no-error-summary", *map(str, paths)],
            capture_output=True, text=True, timeout=240, cwd=work,
            env={"MYPYPATH": str(work), "PATH": "/usr/bin:/bin"})
    run.package = work / "daykit"
    return run


def test_the_package_is_strictly_typed(mypy):
    done = mypy(mypy.package)
    assert done.returncode == 0, done.stdout + done.stderr


def test_a_users_annotations_and_types_hold(mypy):
    done = mypy(TYPED_USE)
    assert done.returncode == 0, done.stdout + done.stderr


def test_planted_wrong_annotations_fail(mypy, tmp_path):
    text = TYPED_USE.read_text()
    first = text.count("\n") + 1
    planted = tmp_path / "typed_use_planted.py"
    planted.write_text(text + "".join(line + "\n" for line, _ in PLANTED))
    done = mypy(planted)
    assert done.returncode == 1, done.stdout + done.stderr
    errors = {}
    for line in done.stdout.splitlines():
        place, _, message = line.partition(": error: ")
        if message:
            errors.setdefault(int(place.rsplit(":", 1)[1]), []).append(message)
    assert sorted(errors) == list(range(first, first + len(PLANTED))), done.stdout
    for (line, wanted), number in zip(PLANTED, range(first, first + len(PLANTED))):
        assert any(wanted in message for message in errors[number]), (line, errors[number])
