"""Prints where, relative to PREFIX, this python3 finds packages installed
under PREFIX.

    install_folder.py PREFIX

It asks the interpreter rather than assuming a layout: the purelib folder of
one of its install schemes that lies under PREFIX/lib and on its module
search path (Debian's python3 gives lib/python3/dist-packages for /usr and
lib/python3.N/dist-packages for /usr/local). For a prefix it does not search,
the folder its plain prefix scheme gives, which PYTHONPATH can then name.
"""

from __future__ import annotations

import site
import sys
import sysconfig
from pathlib import PurePosixPath


def install_folder(prefix: PurePosixPath) -> PurePosixPath:
    searched = {PurePosixPath(p) for p in [*sys.path, *site.getsitepackages()] if p}
    for scheme in sysconfig.get_scheme_names():
        for variables in ({}, {"base": str(prefix), "platbase": str(prefix)}):
            try:
                folder = PurePosixPath(sysconfig.get_path("purelib", scheme, variables))
            except KeyError:
                continue
            if folder in searched and folder.is_relative_to(prefix / "lib"):
                return folder.relative_to(prefix)
    plain = sysconfig.get_path("purelib", "posix_prefix",
                               {"base": str(prefix), "platbase": str(prefix)})
    return PurePosixPath(plain).relative_to(prefix)


if __name__ == "__main__":
    if len(sys.argv) != 2 or not sys.argv[1].startswith("/"):
        sys.exit("usage: install_folder.py PREFIX (an absolute path)")
    print(install_folder(PurePosixPath(sys.argv[1])))
