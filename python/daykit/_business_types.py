"""The types of the business-day calls' arguments: the forms of days, working
weeks, holidays and offsets a caller may pass, and those the overloads tell
apart."""

from __future__ import annotations

import datetime
from collections.abc import Iterable, Sequence
from typing import TYPE_CHECKING, Any, Literal, SupportsIndex, TypeAlias, TypeVar

if TYPE_CHECKING:
    import numpy as np
    from numpy.typing import NDArray

BusinessDay: TypeAlias = datetime.date | int | str | None
"""A date, its day number or an ISO text; None for no date (numpy's NaT)."""
Days: TypeAlias = BusinessDay | Iterable[Any]
"""One day, or a sequence (nested or not) of days."""
Weekmask: TypeAlias = str | Sequence[int] | Iterable[Any]
""""1111100", "Mon Tue Wed Thu Fri", or seven flags from Monday (numpy's too)."""
Holidays: TypeAlias = Iterable[BusinessDay] | Iterable[Any] | None
"""Days in any order; a numpy array of dates too."""
Offsets: TypeAlias = SupportsIndex | Iterable[Any]
"""Whole numbers of business days (numpy's integers too), or sequences of them."""

# The forms of the overloads, for a checker only: numpy's types are named
# here and nowhere that runs.
_DayT = TypeVar("_DayT", datetime.date, int)  # a date gives a date, a day number a number
_OutT = TypeVar("_OutT", bound="NDArray[Any]")
_DayRoll: TypeAlias = Literal["raise", "forward", "following", "backward", "preceding",
                              "modifiedfollowing", "modifiedpreceding"]
"""The rolls that always give a day (or raise)."""
_DayList: TypeAlias = "Sequence[datetime.date | int | None] | _StrList"
"""A flat sequence of days (a str is one day, though a Sequence[str])."""
_StrList: TypeAlias = "list[str] | list[str | None] | tuple[str, ...]"
_AnyDays: TypeAlias = "BusinessDay | np.datetime64 | NDArray[Any] | Iterable[Any]"
_Whole: TypeAlias = "int | np.integer[Any]"  # an ndarray is a SupportsIndex too
_Wholes: TypeAlias = "Sequence[int | np.integer[Any]]"
