#!/usr/bin/env bash
# Builds the optimised game and starts it in a window (arguments are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target korvana
exec build/release/korvana "$@"
