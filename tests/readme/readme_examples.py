"""Runs README's shell examples as written, in order, and compares what they
print with what README shows.

    readme_examples.py README BUILD_DIR

An example is a line of a code block that starts with "$ " (a line ending in
a backslash goes on on the next one); its output is the block's lines after
it, up to the next "$ " line or the end of the block. A person at a terminal
sees standard output and standard error together, so both are compared, in
the order they were written. Trailing blanks are not compared: a terminal and
a Markdown page show none. An output line "..." stands for any lines, none
included: README writes it for what depends on the day or on a display, and
for lines it leaves out.

The examples run one after another in one bash, so that a variable or a
change of folder carries to the next, from the top of a tree that looks like
a fresh clone after tools/demo.sh: the source tree's folders linked, a copy of
examples/ (which the C# example compiles into) and build/release the build
under test. No display is named and no library path is set: what README says
must hold without them. Standard library only.
"""

from __future__ import annotations

import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

# Bounds the whole run: a popup that found a display would wait for a person.
_TIMEOUT_SECONDS = 120
_MARK = "\x1e"  # written before each example's output; no example prints it
_FENCE = re.compile(r"^ {0,3}(```|~~~)")


@dataclass
class Example:
    line: int  # README's line of the "$ " line
    command: str
    output: list[str] = field(default_factory=list)


def _code_lines(text: str) -> list[tuple[int, str | None]]:
    """README's lines as (number, code): the code of a line inside a fenced
    block or indented by four blanks, else None (the line ends a block)."""
    lines: list[tuple[int, str | None]] = []
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if _FENCE.match(line):
            fenced = not fenced
            lines.append((number, None))
        elif fenced:
            lines.append((number, line))
        elif line.startswith("    ") and line.strip():
            lines.append((number, line[4:]))
        else:
            lines.append((number, None))
    return lines


def examples_of(text: str) -> list[Example]:
    found: list[Example] = []
    current: Example | None = None
    continued = False
    for number, code in _code_lines(text):
        if code is None:
            current, continued = None, False
        elif continued and current is not None:
            current.command += "\n" + code
            continued = code.endswith("\\")
        elif code.startswith("$ "):
            current = Example(number, code[2:])
            found.append(current)
            continued = code.endswith("\\")
        elif current is not None:
            current.output.append(code)
    return found


def matches(expected: list[str], got: list[str]) -> bool:
    """Whether `got` reads as `expected`, each "..." standing for any lines."""
    if not expected:
        return not got
    if expected[0] == "...":
        return any(matches(expected[1:], got[k:]) for k in range(len(got) + 1))
    return bool(got) and got[0] == expected[0] and matches(expected[1:], got[1:])


def _fresh_clone(source: Path, build: Path, root: Path) -> Path:
    clone = root / "clone"
    clone.mkdir()
    for entry in source.iterdir():
        if entry.name in (".git", "build", "examples"):
            continue
        (clone / entry.name).symlink_to(entry)
    shutil.copytree(source / "examples", clone / "examples", symlinks=True)
    (clone / "build").mkdir()
    (clone / "build" / "release").symlink_to(build.resolve())
    return clone


def _script(examples: list[Example]) -> str:
    parts = ["exec 2>&1"]
    for k, example in enumerate(examples):
        parts.append(f"printf '{_MARK}%d\\n' {k}")
        parts.append(example.command)
    return "\n".join(parts) + "\n"


def _outputs(text: str, count: int) -> list[list[str]]:
    outputs: list[list[str]] = [[] for _ in range(count)]
    for chunk in text.split(_MARK)[1:]:
        number, _, printed = chunk.partition("\n")
        outputs[int(number)] = [line.rstrip() for line in printed.splitlines()]
    return outputs


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print(__doc__.splitlines()[2].strip(), file=sys.stderr)
        return 2
    readme, build = Path(argv[0]).resolve(), Path(argv[1]).resolve()
    examples = examples_of(readme.read_text())
    if not examples:
        print(f"FAIL: no '$ ' example in {readme}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="daykit-readme-") as scratch:
        root = Path(scratch)
        clone = _fresh_clone(readme.parent, build, root)
        (root / "home").mkdir()
        environment = {
            name: value for name, value in os.environ.items()
            if name not in ("DISPLAY", "WAYLAND_DISPLAY", "LD_LIBRARY_PATH", "PYTHONPATH",
                            "CDPATH", "BASH_ENV", "ENV")
        }
        environment.update(HOME=str(root / "home"), PWD=str(clone), LC_ALL="C.UTF-8")
        timed_out = False
        try:
            run = subprocess.run(["bash", "--noprofile", "--norc", "-s"], input=_script(examples),
                                 capture_output=True, text=True, errors="replace", cwd=clone,
                                 env=environment, timeout=_TIMEOUT_SECONDS)
            printed = run.stdout
        except subprocess.TimeoutExpired as expired:
            printed = expired.stdout.decode(errors="replace") if expired.stdout else ""
            timed_out = True
            print(f"FAIL: the examples did not finish within {_TIMEOUT_SECONDS} s",
                  file=sys.stderr)
    failures = 0
    for example, got in zip(examples, _outputs(printed, len(examples))):
        expected = [line.rstrip() for line in example.output]
        if matches(expected, got):
            continue
        failures += 1
        shown = "\n".join(f"    {line}" for line in expected) or "    (nothing)"
        printed_lines = "\n".join(f"    {line}" for line in got) or "    (nothing)"
        print(f"FAIL: {readme.name}:{example.line}: $ {example.command}\n"
              f"  README shows:\n{shown}\n  it printed:\n{printed_lines}", file=sys.stderr)
    print(f"{len(examples) - failures} of {len(examples)} README examples print what README shows")
    return 1 if failures or timed_out else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
