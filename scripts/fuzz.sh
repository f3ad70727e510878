#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (the fuzz preset: clang 14, ASan + UBSan) and runs
# each on its corpus. New inputs the fuzzer finds interesting go to build/fuzz/corpus/, never
# into the committed seeds; a crash leaves its input in build/fuzz/findings/<target>/.
#
#   scripts/fuzz.sh                          every target briefly (what CI does): 2000 runs,
#                                            300 for those that load the shipped scene per input
#   scripts/fuzz.sh --runs 1000000           every target, a million runs each
#   scripts/fuzz.sh --seconds 600 save_file  ten minutes of one target
#   FUZZ_JOBS=4 scripts/fuzz.sh --seconds 3600 scene_file   four processes side by side
set -euo pipefail
cd "$(dirname "$0")/.."

runs=""
seconds=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene_file driver_script save_file profile_values stored_value)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-$(nproc)}"

# Inputs per target in the brief run: a scene load per input costs about 50 ms here.
declare -A brief=([scene_file]=2000 [stored_value]=2000 [save_file]=1000 [driver_script]=300
                  [profile_values]=300)
jobs=()
if [ -n "${FUZZ_JOBS:-}" ]; then jobs=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS"); fi

status=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  mkdir -p "$work" "$findings"
  limit=(-runs="${runs:-${brief[$target]}}")
  if [ -n "$seconds" ]; then limit=(-max_total_time="$seconds"); fi
  log=build/fuzz/$target.log
  echo "== fuzz_$target (whole log: $log)"
  # -max_len: a scene or a save file larger than this finds nothing that a smaller one misses.
  # The driver's refusals fill the log; its end holds the totals, and the report of a crash.
  if ! build/fuzz/fuzz/fuzz_"$target" "${limit[@]}" "${jobs[@]}" -max_len=65536 -timeout=30 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target found a problem: see $findings/" >&2
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done )" "$log" || tail -n 5 "$log"
  fi
done
exit $status
