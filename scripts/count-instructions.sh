#!/usr/bin/env bash
# Instructions counted by callgrind: figures that hold on a busy machine, unlike times.
# Needs a release build (scripts/play.sh makes one).
#   scripts/count-instructions.sh [logic] [build/release]   game logic per frame of play: 3600
#       headless frames (a minute) with an unbreakable submarine, less the cost of starting up
#   scripts/count-instructions.sh draw-list [build/release]   one frame's draw list, 30 s into
#       a run (the benchmark BM_DrawList)
#   scripts/count-instructions.sh window [build/release]   one window frame of that run drawn by
#       the game's renderer (bench/window/GameFrames.cpp), beside SDL2's renderer drawing the
#       same quads and an empty clear+swap frame: on a virtual display (Xvfb), with Mesa's
#       llvmpipe drawing on the calling thread so that callgrind counts the drawing too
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
window)
    if [ "${KORVANA_INSIDE_XVFB:-}" != 1 ]; then
        KORVANA_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    # The painted atlas is cached by a first, uncounted start; shaders compile afresh in both
    # counts, so that the difference is frames alone.
    export XDG_CACHE_HOME=$work/cache LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
    few=2
    more=5
    per_frame() {
        "$1" 1 > /dev/null 2>&1
        local counts=()
        for frames in $few $more; do
            # SDL2 may start a helper process; its count is part of the frame's.
            counts+=("$(valgrind --tool=callgrind --callgrind-out-file="$work/out.%p" "$1" "$frames" \
                2>&1 >/dev/null | collected | awk '{ total += $1 } END { print total }')")
        done
        echo $(((counts[1] - counts[0]) / (more - few)))
    }
    game=$(per_frame "$build/bench/korvana_game_frames")
    sdl=$(per_frame "$build/bench/korvana_sdl_quads")
    empty=$(per_frame "$build/bench/korvana_empty_window")
    echo "window frame, instructions: game $game, SDL2 renderer $sdl, empty clear+swap $empty"
    python3 -c "print(f'game / SDL2: {$game / $sdl:.2f}x; game / empty: {$game / $empty:.1f}x')"
    ;;
*)
    echo "usage: $0 [logic|draw-list|window] [build folder]" >&2
    exit 2
    ;;
esac
