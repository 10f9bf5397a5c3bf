#!/usr/bin/env bash
# Sets up and runs every test, stage by stage; a failed stage fails the run,
# but the later stages still run.
#   1. the pure entry points from eight threads under ThreadSanitizer;
#   2. each fuzz target for FUZZ_SECONDS (30 by default) over its saved corpus;
#   3. the Windows DLLs cross-built and tested under Wine (DAYKIT_SKIP_WINDOWS=1
#      leaves this stage out);
#   4. both editions built with ASan + UBSan, every test;
#   5. the release build, every test (valgrind memcheck of the popups included);
#   6. the Debian packages built, checked with lintian, installed and used, as
#      root only: it installs them system-wide for the while, so it runs last.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1

jobs=$(nproc)
failed=()
passed=0
stage() {
  local name=$1 started=$SECONDS
  shift
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed+=("$name")
  fi
  echo "=== $name: $((SECONDS - started)) s"
}
preset() {
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs" --timeout 300
}

stage "threads" bash tests/threads/run.sh build/tsan
stage "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash fuzz/ci.sh build/fuzz
[ "${DAYKIT_SKIP_WINDOWS:-0}" = 1 ] || stage "windows" bash tools/windows-test.sh
stage "asan" preset asan
stage "release" preset release
stage "debian packages" bash tests/package/debian_packages.sh

echo "stages: $passed passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed stages: ${failed[*]}"
  exit 1
fi
