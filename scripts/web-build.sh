#!/usr/bin/env bash
# Builds the browser version into build/web/site/ (the page, the game under content-hashed
# names, the service worker, the manifest and icons, brotli and gzip copies) and prints what a
# player downloads, raw and compressed.
set -euo pipefail
cd "$(dirname "$0")/.."
KORVANA_WEB=1 scripts/install-deps.sh
# Emscripten 3.1.6's optimiser finds its JavaScript parser there (the preset says so too).
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
node tests/web/download-size.mjs build/web/site
