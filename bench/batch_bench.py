#!/usr/bin/env python3
"""Times daykit's batch mode against date(1) and dateutils on one file of dates.

usage: bench/batch_bench.py DAYKIT [--lines N] [--runs R] [--write RESULTS.md]

Each program reads the same generated dates (1801 to 2099) from a file on
standard input and writes to /dev/null; a command's time is the least CPU
time (user + system of the child) of R rounds, each of which runs every
program once: the figure least moved by the load of other processes. The
ratio is the fastest reference's time over daykit's: the goal is at least 3
on every command.
"""

import argparse
import datetime
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile

GOAL = 3.0


def write_inputs(folder, lines):
    """Writes the four input files and returns their paths by name."""
    rng = random.Random(20240105)
    first = datetime.date(1801, 1, 1).toordinal()
    last = datetime.date(2099, 12, 31).toordinal()
    days = [datetime.date.fromordinal(rng.randint(first, last)).isoformat()
            for _ in range(lines)]
    moves = [rng.randint(-30000, 30000) for _ in range(lines)]
    texts = {
        "dates": "".join(d + "\n" for d in days),
        # Spans of up to 30 000 days, whose counts daykit's 16-bit results hold.
        "pairs": "".join(f"{a} {datetime.date.fromisoformat(a) + datetime.timedelta(days=m)}\n"
                         for a, m in zip(days, moves)),
        "moves": "".join(f"{d} {m}\n" for d, m in zip(days, moves)),
        "moves_gnu": "".join(f"{d} {m:+d} days\n" for d, m in zip(days, moves)),
    }
    paths = {}
    for name, text in texts.items():
        paths[name] = os.path.join(folder, name + ".txt")
        with open(paths[name], "w", encoding="ascii") as out:
            out.write(text)
    return paths


def cpu_seconds(argv, stdin_path):
    """The child's user + system time for one run; raises when it fails."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        subprocess.run(argv, stdin=stdin, stdout=stdout, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("daykit")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--write", metavar="RESULTS_MD")
    args = parser.parse_args()
    for tool in ("date", "dateutils.dconv", "dateutils.ddiff", "dateutils.dadd"):
        if shutil.which(tool) is None:
            sys.exit(f"batch_bench: {tool} is not installed (Debian packages coreutils, dateutils)")

    with tempfile.TemporaryDirectory() as folder:
        paths = write_inputs(folder, args.lines)
        daykit = os.path.abspath(args.daykit)
        # (command, daykit's call and input, [(reference, call, input)])
        plan = [
            ("dow", [daykit, "dow", "-"], "dates", [
                ("date -f FILE +%A", ["date", "-f", paths["dates"], "+%A"], "dates"),
                ("dateutils.dconv -f %A", ["dateutils.dconv", "-f", "%A"], "dates"),
            ]),
            ("work-days", [daykit, "work-days", "-"], "pairs", [
                ("dateutils.ddiff 1801-01-01 -f %d",
                 ["dateutils.ddiff", "1801-01-01", "-f", "%d"], "dates"),
            ]),
            ("days-between", [daykit, "days-between", "-"], "pairs", [
                ("dateutils.ddiff 1801-01-01 -f %d",
                 ["dateutils.ddiff", "1801-01-01", "-f", "%d"], "dates"),
            ]),
            ("busday-count", [daykit, "busday-count", "-"], "pairs", [
                ("dateutils.ddiff 1801-01-01 -f %d",
                 ["dateutils.ddiff", "1801-01-01", "-f", "%d"], "dates"),
            ]),
            ("bdate", [daykit, "bdate", "-"], "moves", [
                ("date -f FILE +%F ('DATE +N days')",
                 ["date", "-f", paths["moves_gnu"], "+%F"], "moves_gnu"),
                ("dateutils.dadd +7d", ["dateutils.dadd", "+7d"], "dates"),
            ]),
        ]
        # Every program once per round, rounds interleaved, so that a busy
        # spell of the machine weighs on all of them alike.
        runs = [(argv, input_name) for _, argv, input_name, _ in plan]
        runs += [(ref, ref_input) for *_, references in plan for _, ref, ref_input in references]
        best = [float("inf")] * len(runs)
        for _ in range(args.runs):
            for k, (argv, input_name) in enumerate(runs):
                best[k] = min(best[k], cpu_seconds(argv, paths[input_name]))
        ours_by_command = best[:len(plan)]
        reference_times = iter(best[len(plan):])
        rows = []
        for (name, _, _, references), ours in zip(plan, ours_by_command):
            timed = [(label, next(reference_times)) for label, _, _ in references]
            fastest = min(seconds for _, seconds in timed)
            rows.append((name, ours, timed, fastest / ours))

        # What starting costs, apart from the lines: one query each.
        starts = {label: min(cpu_seconds(argv, os.devnull) for _ in range(20))
                  for label, argv in (("daykit", [daykit, "dow", "2024-01-05"]),
                                      ("dateutils.dconv", ["dateutils.dconv", "2024-01-05"]))}

    per_line = lambda seconds: seconds / args.lines * 1e9
    table = ["| command | daykit ns/line | reference | ns/line | x daykit |",
             "|---|---:|---|---:|---:|"]
    for name, ours, timed, _ in rows:
        for k, (label, seconds) in enumerate(timed):
            first = k == 0
            table.append(f"| {name if first else ''} | "
                         f"{f'{per_line(ours):.0f}' if first else ''} | {label} | "
                         f"{per_line(seconds):.0f} | {seconds / ours:.2f} |")
    verdicts = [f"- `daykit {name} -`: {ratio:.2f}x faster than the fastest reference "
                f"({'met' if ratio >= GOAL else 'not met'}, goal {GOAL:.0f}x)"
                for name, _, _, ratio in rows]
    start_note = (f"- Start-up, one query: daykit {starts['daykit'] * 1e3:.1f} ms, "
                  f"dateutils.dconv {starts['dateutils.dconv'] * 1e3:.1f} ms of CPU "
                  f"({(starts['daykit'] - starts['dateutils.dconv']) / args.lines * 1e9:.1f} ns "
                  f"per line of {args.lines} lines; daykit loads and binds the library)")
    report = "\n".join(table + [""] + verdicts + [start_note]) + "\n"
    print(report, end="")

    if args.write:
        write_section(args.write, args, report)
    return 0 if all(ratio >= GOAL for *_, ratio in rows) else 1


HEADING = "## The daykit program in batch mode"


def write_section(path, args, report):
    """Replaces this benchmark's section of the results file, or appends it."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        text = ""
    start = text.find(HEADING)
    if start >= 0:
        end = text.find("\n## ", start + len(HEADING))
        text = text[:start].rstrip("\n") + ("\n\n" + text[end + 1:] if end >= 0 else "")
    cpu = "unknown CPU"
    with open("/proc/cpuinfo", encoding="utf-8") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    load = " ".join(open("/proc/loadavg", encoding="ascii").read().split()[:3])
    section = (
        f"{HEADING}\n\n"
        f"Written by `bench/batch_bench.py` on {datetime.date.today().isoformat()}: "
        f"{cpu}, {os.cpu_count()} logical CPUs, load average {load}.\n"
        f"Command: `python3 bench/batch_bench.py {args.daykit} --lines {args.lines} "
        f"--runs {args.runs} --write {path}`\n\n"
        f"CPU time per input line (user + system, least of {args.runs} interleaved rounds) over the same "
        f"{args.lines} generated dates from 1801 to 2099, read from a file on standard input, "
        "output to /dev/null. `work-days`, `days-between` and `busday-count` (Monday to "
        "Friday, no holidays) read pairs of dates (spans up to 300 years) and "
        "`bdate` a date and a day count per line; `ddiff` takes one date per line against a "
        "fixed first date and `dadd` a fixed duration, as they read nothing else per line; "
        "`date -f` reads `DATE +N days`.\n\n" + report)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.rstrip("\n") + "\n\n" + section)


if __name__ == "__main__":
    sys.exit(main())
