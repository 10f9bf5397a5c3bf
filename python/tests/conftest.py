import os

import pytest

import daykit
from daykit import _business_library
from support import LIBRARIES


@pytest.fixture(params=[(32, False), (32, True), (16, False), (16, True)],
                ids=["32-name", "32-ordinal", "16-name", "16-ordinal"])
def library(request):
    edition, by_ordinal = request.param
    return daykit.load(LIBRARIES[edition], edition=edition, by_ordinal=by_ordinal)


@pytest.fixture
def built_business(monkeypatch):
    """The build's libdaykit-business (DAYKIT_TEST_BUSINESS) as the package's
    default, for the business-day tests (pytestmark = usefixtures)."""
    monkeypatch.setattr(_business_library, "_default",
                        daykit.load_business(os.environ["DAYKIT_TEST_BUSINESS"]))
