#!/usr/bin/env bash
# Sets up, builds both editions and runs every test in the release and the
# sanitizer (ASan + UBSan) configurations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)
status=0
for preset in asan release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 300 || status=1
done
exit $status
