#!/usr/bin/env bash
# Instructions counted by callgrind: figures that hold on a busy machine, unlike times.
# Needs a release build (scripts/play.sh makes one).
#   scripts/count-instructions.sh [logic] [build/release]   game logic per frame of play: 3600
#       headless frames (a minute) with an unbreakable submarine, less the cost of starting up
#   scripts/count-instructions.sh draw-list [build/release]   one frame's draw list, 30 s into
#       a run (the benchmark BM_DrawList)
set -euo pipefail
cd "$(dirname "$0")/.."
figure=${1:-logic}
build=${2:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
collected() {
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
case "$figure" in
logic)
    start='{"tap": "GUIManager.PlayTrigger"}
{"frames": 5}
{"set": {"type": "PlayerManager", "field": "playerVulnerability", "value": "Disabled"}}'
    printf '%s\n' "$start" > "$work/start.jsonl"
    printf '%s\n{"frames": 3600}\n' "$start" > "$work/play.jsonl"
    count() {
        valgrind --tool=callgrind --callgrind-out-file="$work/out" "$build/korvana" --headless \
            --memory-save --script "$1" 2>&1 >/dev/null | collected
    }
    base=$(count "$work/start.jsonl")
    total=$(count "$work/play.jsonl")
    echo "game logic, instructions per frame: $(( (total - base) / 3600 ))"
    ;;
draw-list)
    builds=2000
    total=$(valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        --toggle-collect='korvana::RenderList::Build(*' "$build/bench/korvana_bench" \
        --benchmark_filter="^BM_DrawList/iterations:$builds\$" 2>&1 >/dev/null |
        collected)
    echo "draw-list build, instructions per frame: $(( total / builds ))"
    ;;
*)
    echo "usage: $0 [logic|draw-list] [build folder]" >&2
    exit 2
    ;;
esac
