"""Every source this tree builds is compiled with the project's settings.

usage: warning_flags.py COMPILE_COMMANDS SOURCE_DIR FLAG...

Each folder links daykit_build into the targets it makes; a target made
without it compiles with none of its warnings (nor, in a sanitized build, the
sanitizers). Every entry of the build's compile_commands.json for a file of
the source tree (generated sources in the build tree included; GoogleTest's
sources from the system are not the project's) must carry each FLAG as an
argument of its own. Exit 0 when all do, 1 naming those that do not, 77 when
the generator wrote no compile_commands.json. Standard library only.
"""

import json
import os
import shlex
import sys


def arguments(entry: dict) -> list[str]:
    if "arguments" in entry:
        return entry["arguments"]
    return shlex.split(entry["command"])


def main() -> int:
    commands_file, source_dir, *flags = sys.argv[1:]
    if not os.path.exists(commands_file):
        print(f"skipped: {commands_file} not written by this generator")
        return 77
    with open(commands_file, encoding="utf-8") as stream:
        entries = json.load(stream)
    top = os.path.realpath(source_dir) + os.sep
    checked = 0
    missing = []
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not source.startswith(top):
            continue
        checked += 1
        given = set(arguments(entry))
        lacking = [flag for flag in flags if flag not in given]
        if lacking:
            missing.append(f"{os.path.relpath(source, top)}: no {' '.join(lacking)}")
    for line in sorted(set(missing)):
        print(line)
    if missing:
        print(f"{len(missing)} of {checked} compilations lack the project's settings: "
              "link daykit_build into the target that compiles them")
        return 1
    if checked == 0:
        print(f"no source of {source_dir} in {commands_file}")
        return 1
    print(f"{checked} compilations, each with {' '.join(flags)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
