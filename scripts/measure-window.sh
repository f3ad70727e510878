#!/usr/bin/env bash
# The window's figures and the headless memory, measured from outside on a virtual display
# of our own (Xvfb with Mesa's llvmpipe, so drawing is CPU work here). Needs a release build
# (scripts/play.sh makes one), hyperfine and GNU time (apt-get install hyperfine time).
#   scripts/measure-window.sh [build/release]
# Prints: start to first frame (the game quitting at its first frame; with the painted art
# in the cache as on a player's later starts, and without it as on the first), beside an
# empty GLFW window's one frame; CPU per frame in a run beside an empty clear+swap frame and
# beside SDL2's renderer drawing the same quads; peak memory of the window (beside the empty
# window, and the empty window drawing one triangle) and headless.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ "${KORVANA_INSIDE_XVFB:-}" != 1 ]; then
    KORVANA_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
game="$build/korvana --memory-save"
empty=$build/bench/korvana_empty_window
sdl=$build/bench/korvana_sdl_quads

echo '{"tap": "GUIManager.QuitGame"}' > "$work/quit.jsonl"
# A run in full swing with an unbreakable submarine; the window closes after so many seconds of game
# time (it writes a screenshot then, in the short and the long measurement alike). Frames are
# paced at 60 a second, so ten seconds more are 600 frames more. The run starts after the
# window's first frames: one tapped at once is paused as the window's focus settles on the
# virtual display, and the frames measured would be the pause screen's.
printf '%s\n' '{"frames": 10}' '{"tap": "GUIManager.PlayTrigger"}' '{"frames": 5}' \
    '{"set": {"type": "PlayerManager", "field": "playerVulnerability", "value": "Disabled"}}' \
    > "$work/run.jsonl"
short=60
long=660
echo "== start to first frame (ms)"
$game --script "$work/quit.jsonl" > /dev/null 2>&1  # paints once, filling the cache
# These machines have no sound card; OpenAL Soft's silent "null" device stands in for one,
# so that opening it and making the sound are counted as on a player's machine.
hyperfine -N --warmup 2 --runs 15 --style none --export-json "$work/start.json" \
    "$game --script $work/quit.jsonl" "$empty 1" \
    "env ALSOFT_DRIVERS=null $game --script $work/quit.jsonl" > /dev/null
hyperfine -N --runs 5 --style none --prepare "rm -rf $work/cache" --export-json "$work/first.json" \
    "$game --script $work/quit.jsonl" > /dev/null
python3 - "$work/start.json" "$work/first.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
first = json.load(open(sys.argv[2]))["results"][0]
print(f"window, art from the cache: {runs[0]['median'] * 1000:.0f}")
print(f"window, art painted (first start): {first['median'] * 1000:.0f}")
print(f"empty GLFW window: {runs[1]['median'] * 1000:.0f}")
print(f"window with a sound device, art from the cache: {runs[2]['median'] * 1000:.0f}")
PY

# CPU seconds (user + system) and peak memory (KB) of one command.
measure() {
    if [ "$1" = run_game ]; then
        set -- $game --script "$work/run.jsonl" --screenshot-after $(($2 / 60)) "$work/shot.png"
    fi
    /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" > /dev/null 2>&1
    read -r user system peak < "$work/time"
    echo "$user $system $peak"
}
per_frame() {  # microseconds of CPU per frame between the short and the long measurement
    python3 -c "import sys; a, b = sys.argv[1:3]; print(round(((float(b.split()[0]) + float(b.split()[1])) - (float(a.split()[0]) + float(a.split()[1]))) / $((long - short)) * 1e6))" "$1" "$2"
}
echo "== CPU per frame (us)"
game_short=$(measure run_game $short)
game_long=$(measure run_game $long)
empty_short=$(measure "$empty" $short)
empty_long=$(measure "$empty" $long)
sdl_short=$(measure "$sdl" $short)
sdl_long=$(measure "$sdl" $long)
g=$(per_frame "$game_short" "$game_long")
e=$(per_frame "$empty_short" "$empty_long")
s=$(per_frame "$sdl_short" "$sdl_long")
echo "window, a run: $g"
echo "empty clear+swap: $e"
echo "SDL2 renderer, same quads: $s"
python3 -c "print(f'window / empty: {$g / max($e, 1):.2f}x; window / SDL2: {$g / max($s, 1):.2f}x')"

echo "== peak memory (MB)"
python3 -c "print(f'window, a run: {${game_long##* } / 1024:.1f}; empty window: {${empty_long##* } / 1024:.1f}; above empty: +{(${game_long##* } - ${empty_long##* }) / 1024:.1f}')"
# The least any drawing takes: the empty window drawing one flat triangle a frame (llvmpipe
# compiles its shaders with LLVM). Once before, so that Mesa's shader cache holds its shaders
# as it holds the game's by now.
"$empty" 1 triangle > /dev/null 2>&1
triangle=$(measure "$empty" $long triangle)
python3 -c "print(f'empty window drawing one triangle: {${triangle##* } / 1024:.1f}; above empty: +{(${triangle##* } - ${empty_long##* }) / 1024:.1f}')"
sound=$(ALSOFT_DRIVERS=null measure run_game $long)
python3 -c "print(f'window with a sound device, a run: {${sound##* } / 1024:.1f}; above empty: +{(${sound##* } - ${empty_long##* }) / 1024:.1f}')"
printf '%s\n' '{"tap": "GUIManager.PlayTrigger"}' '{"frames": 5}' \
    '{"set": {"type": "PlayerManager", "field": "playerVulnerability", "value": "Disabled"}}' \
    '{"frames": 3600}' > "$work/headless.jsonl"
headless=$(measure "$build/korvana" --headless --memory-save --script "$work/headless.jsonl")
python3 -c "print(f'headless, a minute of a run: {${headless##* } / 1024:.1f}')"
