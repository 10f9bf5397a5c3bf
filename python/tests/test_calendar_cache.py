"""The calendars of the module-level calls: one per weekmask and holidays
(as their values stand at the call), kept up to a bound, shared by threads
that make, evict and query them at once, and answering as a calendar made
anew does.

Run by CTest with DAYKIT_TEST_BUSINESS naming the built libdaykit-business.
"""

import collections
import datetime
import os
import random
import threading

import numpy as np
import pytest

import daykit
from daykit import _business_library, _calendar_cache


@pytest.fixture(autouse=True)
def fresh_cache(monkeypatch):
    monkeypatch.setattr(_business_library, "_default",
                        daykit.load_business(os.environ["DAYKIT_TEST_BUSINESS"]))
    monkeypatch.setattr(_calendar_cache, "_cache", collections.OrderedDict())


def test_equal_weekmasks_and_holidays_share_a_calendar():
    cached = _calendar_cache._cached_calendar
    first = cached("1111100", ["2024-01-01", datetime.date(2024, 12, 25)])
    assert cached("1111100", ("2024-01-01", datetime.date(2024, 12, 25))) is first
    assert cached("1111100", ["2024-01-01"]) is not first
    assert cached("Mon Tue Wed Thu Fri", ["2024-01-01"]) is not first  # not the same text
    days = np.array(["2024-01-01", "2024-12-25"], "M8[D]")
    assert cached([1, 1, 1, 1, 1, 0, 0], days) is cached([1, 1, 1, 1, 1, 0, 0], days.copy())


def test_a_list_changed_after_a_call_is_read_anew():
    holidays = ["2024-01-05"]
    assert daykit.is_busday("2024-01-08", holidays=holidays) is True
    holidays.append("2024-01-08")
    assert daykit.is_busday("2024-01-08", holidays=holidays) is False
    holidays.clear()
    assert daykit.is_busday("2024-01-08", holidays=holidays) is True


def test_holidays_of_other_iterables_are_read_each_time():
    """Neither kept nor looked up: a generator is read once, by the calendar."""
    for _ in range(2):
        assert daykit.busday_count("2024-01-01", "2024-02-01",
                                   holidays=(d for d in ["2024-01-02"])) == 22
        assert daykit.busday_count(81453, 81484, holidays=range(81454, 81456)) == 21
    assert len(_calendar_cache._cache) == 0


def test_the_cache_is_bounded(monkeypatch):
    monkeypatch.setattr(_calendar_cache, "_CACHE_SIZE", 4)
    made = [_calendar_cache._cached_calendar("1111100", [f"2024-01-{day:02}"])
            for day in range(1, 11)]
    assert len(_calendar_cache._cache) == 4
    assert _calendar_cache._cached_calendar("1111100", ["2024-01-10"]) is made[-1]  # kept
    assert _calendar_cache._cached_calendar("1111100", ["2024-01-01"]) is not made[0]  # dropped


def test_threads_share_the_cache_while_it_turns_over(monkeypatch):
    """More calendars than the cache holds, asked for by eight threads in
    different orders: every answer is the one a calendar made anew gives."""
    monkeypatch.setattr(_calendar_cache, "_CACHE_SIZE", 5)
    rng = random.Random(29)
    names = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
    cases = []
    for _ in range(12):
        weekmask = " ".join(n for n in names if rng.random() < 0.7) or "Sun"
        holidays = [datetime.date(2024, 1, 1) + datetime.timedelta(days=rng.randrange(120))
                    for _ in range(rng.randrange(8))]
        day = datetime.date(2024, 1, 1) + datetime.timedelta(days=rng.randrange(120))
        calendar = daykit.BusinessCalendar(weekmask, holidays)
        expected = (calendar.is_busday(day), calendar.busday_count(day, "2024-06-01"),
                    calendar.busday_offset(day, 5, roll="forward"))
        cases.append((weekmask, holidays, day, expected))
    start = threading.Barrier(8)
    mismatches = [0] * 8

    def work(index):
        order = list(range(len(cases))) * 15
        random.Random(index).shuffle(order)
        start.wait()
        for k in order:
            weekmask, holidays, day, expected = cases[k]
            got = (daykit.is_busday(day, weekmask=weekmask, holidays=holidays),
                   daykit.busday_count(day, "2024-06-01", weekmask=weekmask, holidays=holidays),
                   daykit.busday_offset(day, 5, roll="forward", weekmask=weekmask,
                                        holidays=holidays))
            mismatches[index] += got != expected

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert mismatches == [0] * 8
    assert len(_calendar_cache._cache) <= 5
