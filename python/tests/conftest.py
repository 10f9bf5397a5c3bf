import pytest

import daykit
from support import LIBRARIES


@pytest.fixture(params=[(32, False), (32, True), (16, False), (16, True)],
                ids=["32-name", "32-ordinal", "16-name", "16-ordinal"])
def library(request):
    edition, by_ordinal = request.param
    return daykit.load(LIBRARIES[edition], edition=edition, by_ordinal=by_ordinal)
