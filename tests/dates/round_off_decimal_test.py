"""RoundOff against exact decimal arithmetic on the shortest texts.

usage: round_off_decimal_test.py LIBRARY NAME

Each double is read as repr() gives it (the shortest text that reads back as
the same double), the multiple is worked out with the decimal module, and
float() of its text is the double nearest to it. Random figures with up to
four decimals against the units people use, exact decimal halves of those
units, and random doubles of any magnitude.
"""

import ctypes
import math
import random
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext


def expected(value: float, unit: float) -> float:
    if unit == 0:
        return 0.0
    if math.isnan(value) or math.isinf(value) or math.isnan(unit):
        return value
    if math.isinf(unit):
        return 0.0
    with localcontext() as context:
        context.prec = 1000  # every quotient of two doubles' texts is whole to here
        v, u = Decimal(repr(value)), abs(Decimal(repr(unit)))
        k = (v / u).to_integral_value(rounding=ROUND_HALF_UP)
        multiple = float(k * u)
    return 0.0 if multiple == 0 else multiple


UNITS = [0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 1, 5, 10, 100, 1e-10, 0.3, 2.5]


def cases(rng: random.Random):
    for _ in range(60000):
        unit = rng.choice(UNITS)
        yield round(rng.uniform(-1e6, 1e6), rng.randint(0, 4)), unit
        half = (Decimal(rng.randint(-10**9, 10**9)) + Decimal("0.5")) * Decimal(repr(unit))
        yield float(half), unit
        yield math.copysign(2.0 ** rng.uniform(-80, 80), rng.random() - 0.5), rng.choice(
            UNITS + [2.0 ** rng.uniform(-40, 40)])
        a, b = (struct.unpack("d", struct.pack("Q", rng.getrandbits(64)))[0] for _ in range(2))
        if not (math.isnan(a) or math.isnan(b)):
            yield a, b


def same(a: float, b: float) -> bool:
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1, a) == math.copysign(1, b)


def main() -> int:
    library = ctypes.CDLL(sys.argv[1])
    round_off = getattr(library, sys.argv[2])
    round_off.restype = ctypes.c_double
    round_off.argtypes = [ctypes.c_double, ctypes.c_double]
    checked = wrong = 0
    for value, unit in cases(random.Random(20240105)):
        got, want = round_off(value, unit), expected(value, unit)
        checked += 1
        if not same(got, want):
            wrong += 1
            if wrong <= 10:
                print(f"RoundOff({value!r}, {unit!r}) = {got!r}, expected {want!r}")
    print(f"{checked} checked, {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
