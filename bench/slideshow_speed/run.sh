#!/usr/bin/env bash
# Photo slideshow speed: four 3000x2000 photos (with grain), 2 s each at 540x960, through
# kavendum-cli, against (a) the literal per-segment sequence ("-loop 1" per photo, one run after
# another, a stream-copy join and a copy) and (b) one ffmpeg process that reads each photo once
# ("-framerate 30 -i photo ... tpad ... concat", same encoder settings). Each round runs all
# three; the figures are the medians of the per-round ratios. Aim: cli / one-process <= 1.1.
# Each round also takes the CPU seconds (user + sys) of the CLI and of the one process, which
# depend less on what else the machine runs.
# Usage: run.sh PATH/TO/kavendum-cli [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../support/timing.sh"
cli="$1"
rounds="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/media"

for i in $(seq 0 3); do
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=3000x2000:rate=1" -frames:v 1 \
    -vf "hue=h=$((i * 90)),noise=alls=25:allf=t" -q:v 3 "$work/media/photo-$i.jpg"
done
photos=("$work"/media/photo-*.jpg)
seconds_each=2
frames=$((seconds_each * 30))
filter="scale=w=540:h=960:force_original_aspect_ratio=decrease,pad=540:960:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1"
encode=(-r 30 -an -c:v libx264 -pix_fmt yuv420p -movflags +faststart)

literal_sequence() {
  local dir="$work/literal"
  rm -rf "$dir" && mkdir -p "$dir"
  : > "$dir/segments.txt"
  local i=0
  for photo in "${photos[@]}"; do
    ffmpeg -y -loop 1 -t "$seconds_each" -i "$photo" -vf "$filter" "${encode[@]}" "$dir/segment-$i.mp4" 2>/dev/null
    [ "$i" -gt 0 ] && printf '\n' >> "$dir/segments.txt"
    printf "file '%s'" "$dir/segment-$i.mp4" >> "$dir/segments.txt"
    i=$((i + 1))
  done
  ffmpeg -y -f concat -safe 0 -i "$dir/segments.txt" -c copy "$dir/timeline.mp4" 2>/dev/null
  cp "$dir/timeline.mp4" "$dir/out.mp4"
}

one_process() {
  local inputs=() graph="" labels="" i=0
  for photo in "${photos[@]}"; do
    inputs+=(-framerate 30 -i "$photo")
    graph+="[$i:v]$filter,tpad=stop_mode=clone:stop=$((frames - 1))[v$i];"
    labels+="[v$i]"
    i=$((i + 1))
  done
  graph+="${labels}concat=n=$i:v=1:a=0[out]"
  ffmpeg -y "${inputs[@]}" -filter_complex "$graph" -map "[out]" "${encode[@]}" "$work/one.mp4" 2>/dev/null
}

cli_output=""
cli_run() {
  cli_output=$("$cli" slideshow --size 540x960 --durations "$seconds_each,$seconds_each,$seconds_each,$seconds_each" \
    "${photos[@]}" 2>/dev/null | tail -n 1)
}


# One unmeasured pass of each so all three meet the same file cache.
cli_run; literal_sequence; one_process
frames_cli=$(ffmpeg -v error -i "$cli_output" -map 0:v -f framemd5 - | grep -v '^#' | awk -F, '{print $NF}')
frames_literal=$(ffmpeg -v error -i "$work/literal/out.mp4" -map 0:v -f framemd5 - | grep -v '^#' | awk -F, '{print $NF}')
if [ "$frames_cli" = "$frames_literal" ]; then identical=yes; else identical=NO; fi

# CPU seconds (user + sys) of a command and every process it started, from the shell's `times`.
cpu_seconds() {
  ( "$@" >/dev/null; times ) | tail -n 1 | python3 -c '
import re, sys
parts = [float(m) * 60 + float(s) for m, s in re.findall(r"(\d+)m([\d.]+)s", sys.stdin.read())]
print(sum(parts))'
}

results=()
cpu=()
for round in $(seq 1 "$rounds"); do
  cli_time=$(seconds cli_run)
  literal_time=$(seconds literal_sequence)
  one_time=$(seconds one_process)
  results+=("$cli_time $literal_time $one_time")
  cpu+=("$(cpu_seconds cli_run) $(cpu_seconds one_process)")
done

printf '%s\n' "${results[@]}" | python3 -c '
import sys, statistics
rows = [tuple(float(x) for x in line.split()) for line in sys.stdin if line.strip()]
cli = statistics.median(r[0] for r in rows)
lit = statistics.median(r[1] for r in rows)
one = statistics.median(r[2] for r in rows)
print(f"slideshow of four 3000x2000 photos, 2 s each at 540x960, median of {len(rows)} paired rounds:")
print(f"  kavendum-cli {cli:.2f} s, literal per-segment sequence {lit:.2f} s, one ffmpeg process {one:.2f} s")
print(f"  cli against the literal per-segment sequence (cli / literal): ratio {statistics.median(r[0] / r[1] for r in rows):.2f}")
print(f"  cli against the one-process command (cli / one, aim: at most 1.1): ratio {statistics.median(r[0] / r[2] for r in rows):.2f}")
'
printf '%s\n' "${cpu[@]}" | python3 -c '
import sys, statistics
rows = [tuple(float(x) for x in line.split()) for line in sys.stdin if line.strip()]
print(f"  cpu seconds (user+sys, medians): kavendum-cli {statistics.median(r[0] for r in rows):.2f}, one ffmpeg process {statistics.median(r[1] for r in rows):.2f}")
print(f"  cli cpu against the one-process cpu (cli / one): ratio {statistics.median(r[0] / r[1] for r in rows):.2f}")
'
echo "  frames of the cli output identical to the literal sequence: $identical"
