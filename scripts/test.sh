#!/usr/bin/env bash
# Builds the sanitizer preset once (warnings are errors) and runs every test with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs"
