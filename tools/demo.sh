#!/usr/bin/env bash
# Sets up, builds what README's sections use and `cmake --install` installs
# (the libraries, the daykit host program, the examples, the Python wheel),
# and runs the program's demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target deliverables
exec build/release/bin/daykit demo
