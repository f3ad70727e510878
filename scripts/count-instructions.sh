#!/usr/bin/env bash
# Instructions per frame of play, counted by callgrind: a figure that holds on a busy machine,
# unlike a time. Plays 3600 headless frames (a minute) with an unbreakable submarine and
# subtracts the cost of starting up. Needs a release build (scripts/play.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/korvana}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start='{"tap": "GUIManager.PlayTrigger"}
{"frames": 5}
{"set": {"type": "PlayerManager", "field": "playerVulnerability", "value": "Disabled"}}'
printf '%s\n' "$start" > "$work/start.jsonl"
printf '%s\n{"frames": 3600}\n' "$start" > "$work/play.jsonl"
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$binary" --headless --memory-save \
    --script "$1" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
base=$(count "$work/start.jsonl")
total=$(count "$work/play.jsonl")
echo "instructions per frame: $(( (total - base) / 3600 ))"
