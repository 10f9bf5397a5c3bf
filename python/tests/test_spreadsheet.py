"""networkdays and workday: against LibreOffice Calc's NETWORKDAYS.INTL and
WORKDAY.INTL on random cases (skipped without soffice), the kinds of days
they give back, and their refusals.

Run by CTest with DAYKIT_TEST_BUSINESS naming the built libdaykit-business.
"""

import datetime
import random
import sys
from pathlib import Path

import pytest

import daykit

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "support"))
import libreoffice  # noqa: E402

SHEET_ZERO = datetime.date(1899, 12, 30)  # a sheet's serial 0


pytestmark = pytest.mark.usefixtures("built_business")


@pytest.mark.skipif(libreoffice.soffice() is None, reason="soffice is not installed")
def test_against_libreoffice():
    rng = random.Random(26)
    cases = []
    for _ in range(1500):
        start = SHEET_ZERO + datetime.timedelta(days=rng.randrange(20000, 80000))
        end = start + datetime.timedelta(days=rng.choice([0, 1, -1, rng.randrange(-400, 401)]))
        days = rng.choice([0, 1, -1, rng.randrange(-300, 301)])
        weekend = rng.choice([rng.choice([1, 2, 7, 11, 17]),
                              "".join(rng.choice("0001") for _ in range(6)) + "0"])
        holidays = [start + datetime.timedelta(days=rng.randrange(-50, 51))
                    for _ in range(rng.choice([0, 2, 15]))]
        cases.append((start, end, days, weekend, holidays))

    def serial(day):
        return (day - SHEET_ZERO).days

    rows = []
    for start, end, days, weekend, holidays in cases:
        argument = f'"{weekend}"' if isinstance(weekend, str) else str(weekend)
        held = ";{" + ";".join(str(serial(h)) for h in holidays) + "}" if holidays else ""
        rows.append([
            f"COM.MICROSOFT.NETWORKDAYS.INTL({serial(start)};{serial(end)};{argument}{held})",
            f"COM.MICROSOFT.WORKDAY.INTL({serial(start)};{days};{argument}{held})*1"])
    sheet = libreoffice.calculate(rows)
    wrong = []
    for (start, end, days, weekend, holidays), (count, day) in zip(cases, sheet):
        ours = (str(daykit.networkdays(start, end, weekend, holidays)),
                str(serial(daykit.workday(start, days, weekend, holidays))))
        if ours != (count, day):
            wrong.append(((start, end, days, weekend, holidays), (count, day), ours))
    assert not wrong[:5], f"{len(wrong)} of {len(cases)} differ"


def test_worked_examples():
    january = datetime.date(2024, 1, 1), datetime.date(2024, 1, 31)
    assert daykit.networkdays(*january) == 23
    assert daykit.networkdays(*reversed(january)) == -23
    assert daykit.networkdays(*january, weekend=11, holidays=[datetime.date(2024, 1, 1)]) == 26
    assert daykit.networkdays("2024-01-06", "2024-01-06") == 0
    saturday = datetime.date(2024, 1, 6)
    assert daykit.workday(saturday, 0) == saturday
    assert daykit.workday(saturday, 1) == datetime.date(2024, 1, 8)
    assert daykit.workday(saturday, -1) == datetime.date(2024, 1, 5)
    assert daykit.workday("2024-01-04", 1, weekend="0000110") == datetime.date(2024, 1, 7)
    # Day numbers in, day numbers out; a date-time counts as its date.
    assert daykit.workday(81458, 1) == 81460
    assert daykit.workday(datetime.datetime(2024, 1, 6, 9), 1) == datetime.date(2024, 1, 8)


@pytest.mark.parametrize("call,error", [
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend=0), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend=8), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend=2**40), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend="11"), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend="000011"), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend="1111111"), ValueError),
    (lambda: daykit.workday("2024-01-01", 1, weekend="1111111"), ValueError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend=True), TypeError),
    (lambda: daykit.networkdays("2024-01-01", "2024-01-31", weekend=1.0), TypeError),
    (lambda: daykit.networkdays(None, "2024-01-31"), ValueError),
    (lambda: daykit.networkdays("2024-02-30", "2024-01-31"), ValueError),
    (lambda: daykit.workday("2024-01-01", 1.5), TypeError),
    (lambda: daykit.workday("2024-01-01", True), TypeError),
    (lambda: daykit.workday("2024-01-01", 2**63), ValueError),
    (lambda: daykit.workday(daykit.SERIAL_MAX, 1, weekend=11), ValueError),
    (lambda: daykit.workday("2024-01-01", 2**40), ValueError),
    (lambda: daykit.workday("9999-12-31", 1), ValueError),  # no datetime.date for it
])
def test_refusals(call, error):
    with pytest.raises(error):
        call()
