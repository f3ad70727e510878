#!/usr/bin/env bash
# Serves the browser version (build/web/site/, built first when missing) to phones on the same
# network, and prints the addresses to open on them. Port: the first argument, else 8080.
# The build's brotli and gzip copies are sent to browsers that take them; hashed files are
# cached for good, the page and its service worker are revalidated on every visit.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [ ! -f build/web/site/index.html ]; then
  scripts/web-build.sh
fi
echo "Korvana the Tidewarden is served on port $port. Open on a phone on this network:"
for address in $(hostname -I 2>/dev/null); do
  case "$address" in
    *:*) ;;  # IPv6 addresses are left out: phones type the short ones
    *) echo "  http://$address:$port/" ;;
  esac
done
echo "  (on this machine: http://localhost:$port/)   Ctrl+C stops."
exec node tests/web/serve.mjs build/web/site 0.0.0.0 "$port"
