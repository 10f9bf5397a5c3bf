#!/usr/bin/env bash
# Sets up, builds both editions and the daykit host program, and runs its demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target daykit daykit32 daykit16
exec build/release/bin/daykit demo
