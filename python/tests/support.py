"""What the module's tests share: the build's program and libraries, named by
CTest in DAYKIT_TEST_PROGRAM and DAYKIT_TEST_LIBRARY32/16, ways to ask the
program, and the business-day tests' rolls and random working weeks."""

import os
import re
import subprocess

import daykit

PROGRAM = os.environ["DAYKIT_TEST_PROGRAM"]
LIBRARIES = {32: os.environ["DAYKIT_TEST_LIBRARY32"], 16: os.environ["DAYKIT_TEST_LIBRARY16"]}
LOW, HIGH = daykit.SERIAL_MIN, daykit.SERIAL_MAX
ROLLS = ["raise", "nat", "forward", "following", "backward", "preceding",
         "modifiedfollowing", "modifiedpreceding"]
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
# A working week in the forms numpy takes, from seven flags from Monday:
# "1111100", "Mon Tue Wed Thu Fri", [1, 1, 1, 1, 1, 0, 0].
WEEKMASK_FORMS = (
    lambda flags: "".join("1" if f else "0" for f in flags),
    lambda flags: " ".join(name for name, f in zip(WEEKDAYS, flags) if f),
    lambda flags: [int(f) for f in flags],
)


def random_weekmask(rng, forms=WEEKMASK_FORMS):
    """A random working week with a working day at least, in one of forms."""
    flags = [rng.random() < 0.7 for _ in range(7)]
    if not any(flags):
        flags[rng.randrange(7)] = True
    return forms[rng.randrange(len(forms))](flags)


def program_lines(edition, command, lines, *options):
    """The program's output lines for one query per line, in one batch run."""
    argv = [PROGRAM, "--edition", str(edition), "--library", LIBRARIES[edition], "--serial",
            command, *options, "-"]
    done = subprocess.run(argv, input="".join(line + "\n" for line in lines),
                          capture_output=True, text=True, check=True,
                          env={**os.environ, "LC_ALL": "C"})
    return done.stdout.split("\n")[:-1]


def program_counts(edition, command, lines):
    """The program's answers to a 16-bit count's queries, one batch run: the
    count printed, or "refused N" for a line refused as naming the count N."""
    argv = [PROGRAM, "--edition", str(edition), "--library", LIBRARIES[edition], "--serial",
            command, "-"]
    done = subprocess.run(argv, input="".join(line + "\n" for line in lines),
                          capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    refused = {int(number): count for number, count in
               re.findall(r"line (\d+): the count is (-?\d+), outside", done.stderr)}
    answers = done.stdout.split("\n")[:-1]
    assert done.returncode == (2 if refused else 0), done.stderr
    return [f"refused {refused[k]}" if k in refused else answer
            for k, answer in enumerate(answers, 1)]


def wrapped(value, bits):
    """value reduced modulo 2**bits to a signed number, as the C result types do."""
    half = 1 << (bits - 1)
    return (value + half) % (1 << bits) - half


def overflowed_value(error):
    """The true result an OverflowError names."""
    found = re.search(r"(-?\d+) is outside the (\d+)-bit range", str(error))
    assert found, str(error)
    return int(found.group(1)), int(found.group(2))


def as_c_result(call):
    """What the C entry point answers for a call: its result, or where the call
    raises OverflowError, the true result it names wrapped to the C type."""
    try:
        return call()
    except OverflowError as error:
        value, bits = overflowed_value(error)
        return wrapped(value, bits)
