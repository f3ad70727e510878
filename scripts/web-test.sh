#!/usr/bin/env bash
# The browser version's tests: installs what they need, brings build/web/ up to date, runs
# the page in headless Chromium (a phone held sideways, a desktop), keeps the screenshots in
# build/web-test-artifacts/ and prints the download size.
set -euo pipefail
cd "$(dirname "$0")/.."
KORVANA_WEB=1 scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

# The build is incremental: when nothing changed it only checks.
if [ ! -f build/web/CMakeCache.txt ]; then
  cmake --preset web >/dev/null
fi
cmake --build --preset web

rm -rf build/web-test-artifacts
status=0
(cd tests/web && node --test) || status=$?
echo "Screenshots: build/web-test-artifacts/"
node tests/web/download-size.mjs build/web/site || status=1
exit $status
