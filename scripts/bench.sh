#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks (all, or the ones named), each inside the
# private desktop session, then prints one table of their ratio lines. Full outputs are kept in
# build-release/bench-results/.
#   bash scripts/bench.sh                       every benchmark
#   bash scripts/bench.sh startup slideshow_speed
set -euo pipefail
cd "$(dirname "$0")/.."

all=(startup editor_200_items library_memory library_scale convert_throughput engine_overhead slideshow_speed silence_speed html_render)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${all[@]}")

build=build-release
cli="$build/bin/kavendum-cli"

# The build target and the command of each benchmark.
target_of() {
  case "$1" in
    startup) echo kav-bench-startup ;;
    editor_200_items) echo editor_200_items_bench ;;
    library_memory) echo library_memory_bench ;;
    library_scale) echo bench_library_scale ;;
    convert_throughput) echo convert_throughput_bench ;;
    engine_overhead | slideshow_speed | silence_speed) echo kavendum-cli ;;
    html_render) echo html_render_bench ;;
    *) echo "unknown benchmark: $1 (known: ${all[*]})" >&2; return 1 ;;
  esac
}
command_of() {
  case "$1" in
    startup) echo "$build/bin/kav-bench-startup" ;;
    editor_200_items) echo "$build/bench/editor_200_items_bench" ;;
    library_memory) echo "$build/bench/library_memory_bench" ;;
    library_scale) echo "$build/bin/bench_library_scale" ;;
    convert_throughput) echo "$build/bench/convert_throughput_bench" ;;
    engine_overhead) echo "bash bench/engine_overhead/run.sh $cli" ;;
    slideshow_speed) echo "bash bench/slideshow_speed/run.sh $cli" ;;
    silence_speed) echo "bash bench/silence_speed/run.sh $cli" ;;
    html_render) echo "$build/bench/html_render_bench" ;;
  esac
}

targets=()
for name in "${names[@]}"; do targets+=(--target "$(target_of "$name")"); done

bash scripts/setup.sh
# ImageMagick and libvips are the convert benchmark's references.
for p in imagemagick libvips-tools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null; }
done
cmake --preset release >/dev/null
cmake --build --preset release "${targets[@]}"

results="$build/bench-results"
mkdir -p "$results"
table=()
for name in "${names[@]}"; do
  echo "== $name"
  status=0
  # shellcheck disable=SC2046
  bash scripts/test-env.sh $(command_of "$name") 2>&1 | tee "$results/$name.txt" || status=$?
  lines=$(grep -iw 'ratio' "$results/$name.txt" | sed 's/^[[:space:]]*//' || true)
  [ -n "$lines" ] || lines="(no ratio printed; exit $status)"
  while IFS= read -r line; do table+=("$name|$line"); done <<< "$lines"
done

echo
echo "benchmark            | result ($(date -u +%F), load $(cut -d' ' -f1-3 /proc/loadavg))"
echo "---------------------|-------------------------------------------------------------"
for row in "${table[@]}"; do printf '%-20s | %s\n' "${row%%|*}" "${row#*|}"; done
