#!/usr/bin/env bash
# Builds the sanitizer preset once (warnings are errors) and runs every test with it: unit,
# end-to-end and window tests (under Xvfb). Then the browser version: its build, its tests
# in headless Chromium and the download-size table. KORVANA_SKIP_WEB=1 leaves the browser
# part out. The leaderboard server's tests run on SQLite and on a PostgreSQL cluster made for
# this run (scripts/test-postgres.sh), stopped at the end. The fuzz targets (scripts/fuzz.sh)
# build with clang and run a short fixed number of inputs each; KORVANA_SKIP_FUZZ=1 leaves
# them out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j"$jobs"
source scripts/test-postgres.sh
ctest --preset debug -j"$jobs"
if [ "${KORVANA_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/fuzz.sh
fi
if [ "${KORVANA_SKIP_WEB:-0}" != 1 ]; then
  scripts/web-test.sh
fi
