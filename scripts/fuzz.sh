#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer) and runs every fuzz target for SECONDS each
# (default 60). Prints one line per target and a summary line; exits non-zero when a target
# crashed. The input of a crash is kept under build-fuzz/fuzz-artifacts/ and added to the
# target's corpus in tests/fuzz/corpus/, which the normal build's tests replay: commit it with
# the fix. Not part of CI's test command.
# usage: scripts/fuzz.sh [SECONDS]
set -uo pipefail
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-fuzz"
bash scripts/setup.sh --fuzz || { echo "fuzz: installing clang and libFuzzer failed" >&2; exit 2; }

# Builds on this machine queue behind one lock, so they do not starve each other.
lock=()
command -v flock >/dev/null && lock=(flock /tmp/kav-build.lock)
if [ ! -f "$build/build.ninja" ]; then
  "${lock[@]}" cmake --preset fuzz >/dev/null || { echo "fuzz: configuring the fuzz preset failed" >&2; exit 2; }
fi
"${lock[@]}" cmake --build "$build" -j2 --target kav_fuzzers >"$build/fuzz-build.log" 2>&1 ||
  { tail -30 "$build/fuzz-build.log" >&2; echo "fuzz: building the fuzz targets failed" >&2; exit 2; }

mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts" "$build/fuzz-logs"
targets=0
crashed=0
total_runs=0
for binary in "$build"/fuzz/fuzz_*; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary")
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  log="$build/fuzz-logs/$name.log"
  # New inputs go to the working corpus; the committed seeds are only read.
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total_runs=$((total_runs + runs))
  targets=$((targets + 1))
  if [ "$status" -eq 0 ]; then
    printf '%-24s ok     %10s runs in %ss, corpus %s inputs\n' "$name" "$runs" "$seconds" "$(ls "$corpus" | wc -l)"
  else
    crashed=$((crashed + 1))
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    kept="?"
    if [ -n "$artifact" ] && [ -f "$artifact" ]; then
      kept="$root/tests/fuzz/corpus/$name/$(basename "$artifact" | sed "s/^$name-//")"
      cp "$artifact" "$kept"
    fi
    printf '%-24s CRASH  %10s runs; input %s; log %s\n' "$name" "$runs" "$kept" "$log"
  fi
done
printf 'fuzz: %d targets, %d crashed, %d runs, %ss each\n' "$targets" "$crashed" "$total_runs" "$seconds"
[ "$targets" -gt 0 ] || exit 2
[ "$crashed" -eq 0 ]
