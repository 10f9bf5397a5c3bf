"""read_holidays: the business library's reader from Python.

Run by CTest with DAYKIT_TEST_BUSINESS naming the built libdaykit-business.
"""

import datetime
import os

import pytest

import daykit
from daykit import _holidays

D = datetime.date
CALENDAR = ("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\n"
            "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nDTSTART:20240110T090000\r\nSUMMARY:a meeting\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n")


@pytest.fixture(autouse=True)
def built_library(monkeypatch):
    monkeypatch.setattr(_holidays, "_default", daykit.load_business(os.environ["DAYKIT_TEST_BUSINESS"]))


def write(tmp_path, name, data):
    path = tmp_path / name
    path.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
    return path


@pytest.mark.parametrize("mark", [b"", b"\xef\xbb\xbf"], ids=["plain", "byte-order mark"])
def test_reads_both_forms(tmp_path, mark):
    iso = write(tmp_path, "h.txt", mark + b"# ours\n2024-12-25\n2024-01-01  # new year\n")
    assert daykit.read_holidays(iso) == [D(2024, 1, 1), D(2024, 12, 25)]
    ics = write(tmp_path, "h.ics", mark + CALENDAR.encode())
    assert daykit.read_holidays(str(ics), D(2024, 1, 1), D(2026, 6, 1)) == \
        [D(2024, 1, 1), D(2025, 1, 1), D(2026, 1, 1)]
    # Without a span: every date a datetime.date holds, to 9999.
    days = daykit.read_holidays(ics)
    assert days[0] == D(2024, 1, 1) and days[-1] == D(9999, 1, 1) and len(days) == 7976


def test_utf16_with_a_mark_is_read(tmp_path):
    path = write(tmp_path, "h.txt", "2024-01-01\r\n".encode("utf-16"))
    assert daykit.read_holidays(path) == [D(2024, 1, 1)]


def test_refusals_say_file_line_and_reason(tmp_path):
    bad = write(tmp_path, "bad.ics", CALENDAR.replace("20240101", "2024013x"))
    with pytest.raises(ValueError) as error:
        daykit.read_holidays(bad)
    assert str(error.value) == (f"{bad}:3: DTSTART '2024013x' is not a date YYYYMMDD or a "
                                "date-time YYYYMMDDTHHMMSS")
    with pytest.raises(ValueError, match=r"h.txt:2: '2024-02-30' is not a day of the calendar"):
        daykit.read_holidays(write(tmp_path, "h.txt", "2024-01-01\n2024-02-30\n"))
    with pytest.raises(OSError, match="missing.txt: cannot be read: No such file or directory"):
        daykit.read_holidays(tmp_path / "missing.txt")
    with pytest.raises(ValueError, match="NUL"):
        daykit.read_holidays("h\0.txt")
    with pytest.raises(TypeError):
        daykit.read_holidays(write(tmp_path, "h.txt", "2024-01-01\n"), "2024-01-01")


def test_the_days_make_a_calendar(tmp_path):
    days = daykit.read_holidays(write(tmp_path, "h.ics", CALENDAR))
    assert daykit.busday_count("2024-01-01", "2024-02-01", holidays=days) == 22
    assert daykit.is_busday(D(2025, 1, 1), holidays=days) is False
