#!/usr/bin/env bash
# CI's bounded fuzz run: builds every target with clang, libFuzzer, ASan and
# UBSan (reports fatal) and runs each for FUZZ_SECONDS (45 by default), all at
# once. Installs nothing: clang and libclang-rt-14-dev must be there. Exits 1
# when a target fails; its input is then in <build-dir>/artifacts/<target>/.
#
#   fuzz/ci.sh [build-dir]      (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in clang clang++ cmake ninja; do
  command -v "$tool" >/dev/null || { echo "fuzz/ci.sh: $tool is missing" >&2; exit 1; }
done
exec fuzz/run.sh "${FUZZ_SECONDS:-45}" "${1:-build-fuzz}"
