#!/usr/bin/env bash
# Builds both shipped libraries, the business calendars and the thread tests
# with ThreadSanitizer in a build directory of their own, and runs the tests:
# eight threads calling every pure entry point at once, and eight querying one
# business calendar, with no race reported and identical results.
#
#   tests/threads/run.sh [build-dir]      (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-tsan}
flags="-fsanitize=thread -fno-omit-frame-pointer -g"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" --target pure_threads_test32 pure_threads_test16 business_threads_test
# Any race report fails the run (ThreadSanitizer exits 66 after reporting).
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
for edition in 32 16; do
  "$build/tests/threads/pure_threads_test$edition"
done
"$build/tests/threads/business_threads_test"
