"""What the differential tests share: their command line, and a tally of
their comparisons, each run's answers against the reference's, the first few
differences printed where they start."""

import argparse
import random


def arguments(program: str, cases: int | None = None) -> tuple[argparse.Namespace, random.Random]:
    """The test's command line: the program it runs (args.<program>), --seed N
    (26 unless told) and, for a test that takes a number of cases, --cases N
    (`cases` unless told); and the random numbers of the seed."""
    parser = argparse.ArgumentParser()
    parser.add_argument(program)
    parser.add_argument("--seed", type=int, default=26)
    if cases is not None:
        parser.add_argument("--cases", type=int, default=cases)
    args = parser.parse_args()
    return args, random.Random(args.seed)


class Tally:
    def __init__(self, reference: str, shown: int = 15):
        self.reference, self.shown = reference, shown
        self.compared = self.wrong = 0

    def __call__(self, what: str, expected: list, got: list) -> None:
        """Counts one run of answers; prints it from its first difference."""
        self.compared += len(expected)
        if expected == got:
            return
        self.wrong += 1
        if self.wrong <= self.shown:
            first = next((k for k, (a, b) in enumerate(zip(expected, got)) if a != b),
                         min(len(expected), len(got)))
            print(f"{what}: from answer {first}:\n  {self.reference:12} {expected[first:first + 5]}"
                  f"\n  {'daykit':12} {got[first:first + 5]}")

    def status(self) -> int:
        """Prints the summary line; the exit status of the test, 1 for any difference."""
        print(f"{self.compared} comparisons with {self.reference}, {self.wrong} runs differ")
        return 1 if self.wrong else 0
