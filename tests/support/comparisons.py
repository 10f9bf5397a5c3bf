"""A tally of a differential test's comparisons: each run's answers against
the reference's, the first few differences printed where they start."""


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
