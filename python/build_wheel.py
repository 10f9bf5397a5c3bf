"""Lays out the package daykit with its own libraries and writes it as a wheel.

    build_wheel.py --version V --tag py3-none-PLATFORM --stage DIR --dist DIR
                   [--license FILE] SOURCE=NAME...

Each SOURCE file is copied to NAME inside the package folder DIR/daykit
(made afresh, so nothing stale is left in it), _version.py is written beside
them, and the folder goes into DIR/daykit-V-TAG.whl with the wheel's
METADATA, WHEEL and RECORD files and the licence files. DIR/daykit-V.dist-info
gets the METADATA that an installed copy of the package carries. Standard library only, so that a build
needs no package index; the same inputs give the same bytes.
"""

from __future__ import annotations

import argparse
import base64
import hashlib
import shutil
import stat
import sys
import zipfile
from pathlib import Path

# Fixed, so that the wheel's bytes depend on its contents only.
_STAMP = (2024, 1, 5, 0, 0, 0)

_SUMMARY = "Date, clock-time and number utilities, with a month calendar and a calculator"


def _metadata(version: str) -> str:
    return (
        "Metadata-Version: 2.1\n"
        "Name: daykit\n"
        f"Version: {version}\n"
        f"Summary: {_SUMMARY}\n"
        "License: MIT\n"
        "Requires-Python: >=3.11\n"
        "Classifier: Operating System :: POSIX :: Linux\n"
        "Classifier: Typing :: Typed\n"
    )


def _wheel(tag: str) -> str:
    # Not purelib: the package carries shared libraries for one platform.
    return ("Wheel-Version: 1.0\n"
            "Generator: daykit build_wheel.py\n"
            "Root-Is-Purelib: false\n"
            f"Tag: {tag}\n")


def _digest(data: bytes) -> str:
    return "sha256=" + base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()


def _stage(stage: Path, files: list[tuple[Path, str]], version: str) -> Path:
    package = stage / "daykit"
    shutil.rmtree(package, ignore_errors=True)
    for source, name in files:
        target = package / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
        shutil.copymode(source, target)
    (package / "_version.py").write_text(
        f'"""The release of this package, written by the build."""\n\n__version__ = "{version}"\n')
    return package


def _installed_metadata(stage: Path, version: str) -> None:
    """The metadata an installed distribution carries beside its package, which
    `cmake --install` (and so the Debian package) installs with it, so that
    importlib.metadata knows the installed package."""
    for stale in stage.glob("daykit-*.dist-info"):
        shutil.rmtree(stale)
    info = stage / f"daykit-{version}.dist-info"
    info.mkdir(parents=True)
    (info / "METADATA").write_text(_metadata(version))


def _write_wheel(package: Path, wheel: Path, version: str, tag: str,
                 licenses: list[Path]) -> None:
    info = f"daykit-{version}.dist-info"
    entries: list[tuple[str, bytes, int]] = []
    for file in sorted(p for p in package.rglob("*") if p.is_file()):
        name = file.relative_to(package.parent).as_posix()
        entries.append((name, file.read_bytes(), stat.S_IMODE(file.stat().st_mode)))
    for license_file in licenses:
        entries.append((f"{info}/{license_file.name}", license_file.read_bytes(), 0o644))
    entries.append((f"{info}/METADATA", _metadata(version).encode(), 0o644))
    entries.append((f"{info}/WHEEL", _wheel(tag).encode(), 0o644))
    record = "".join(f"{name},{_digest(data)},{len(data)}\n" for name, data, _ in entries)
    record += f"{info}/RECORD,,\n"
    entries.append((f"{info}/RECORD", record.encode(), 0o644))

    wheel.parent.mkdir(parents=True, exist_ok=True)
    partial = wheel.with_name(wheel.name + ".part")
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data, mode in entries:
            member = zipfile.ZipInfo(name, _STAMP)
            member.external_attr = (stat.S_IFREG | mode) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(member, data)
    partial.replace(wheel)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--tag", required=True,
                        help="python-abi-platform, e.g. py3-none-linux_x86_64")
    parser.add_argument("--stage", required=True, type=Path)
    parser.add_argument("--dist", required=True, type=Path)
    parser.add_argument("--license", action="append", default=[], type=Path)
    parser.add_argument("files", nargs="+", metavar="SOURCE=NAME")
    options = parser.parse_args(argv)
    files = []
    for pair in options.files:
        source, separator, name = pair.partition("=")
        if not separator or not name:
            parser.error(f"{pair}: not SOURCE=NAME")
        files.append((Path(source), name))
    package = _stage(options.stage, files, options.version)
    _installed_metadata(options.stage, options.version)
    _write_wheel(package, options.dist / f"daykit-{options.version}-{options.tag}.whl",
                 options.version, options.tag, options.license)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
