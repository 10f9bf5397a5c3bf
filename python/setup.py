"""The version for pip install ./python: the project's, from the CMakeLists.txt
beside this folder, written into the built package as daykit/_version.py."""

import re
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = Path(__file__).resolve().parent


def project_version() -> str:
    text = (HERE.parent / "CMakeLists.txt").read_text()
    found = re.search(r"^project\(DayKit\s+VERSION\s+([0-9.]+)", text, re.MULTILINE)
    if found is None:
        raise SystemExit("no project(DayKit VERSION ...) line in ../CMakeLists.txt")
    return found.group(1)


class BuildWithVersion(build_py):
    def run(self) -> None:
        super().run()
        target = Path(self.build_lib) / "daykit" / "_version.py"
        target.write_text(f'"""The release of this package, written by the build."""\n\n'
                          f'__version__ = "{self.distribution.get_version()}"\n')


setup(version=project_version(), cmdclass={"build_py": BuildWithVersion})
