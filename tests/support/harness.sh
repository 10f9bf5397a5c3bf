# Sourced first by the test scripts: stop at the first error, a scratch
# folder $work removed at exit, and fail, which says why on stderr and ends
# the test with status 1.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
