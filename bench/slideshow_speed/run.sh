#!/usr/bin/env bash
# Photo slideshow speed: ten 12-megapixel photos (with grain) at 1080x1920, 3 s each, through
# kavendum-cli, against (a) the same slideshow made with the per-frame "-loop 1" command sequence
# and (b) one ffmpeg process that decodes each photo once (concat filter, same encoder settings).
# Goals: at least 4x faster than (a), within 1.3x of (b).
# Usage: run.sh PATH/TO/kavendum-cli
set -euo pipefail
source "$(dirname "$0")/../support/timing.sh"
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/media"

for i in $(seq 0 9); do
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=4000x3000:rate=1" -frames:v 1 \
    -vf "hue=h=$((i * 36)),noise=alls=25:allf=t" -q:v 3 "$work/media/photo-$i.jpg"
done
photos=("$work"/media/photo-*.jpg)
filter="scale=w=1080:h=1920:force_original_aspect_ratio=decrease,pad=1080:1920:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1"
encode=(-r 30 -an -c:v libx264 -pix_fmt yuv420p -movflags +faststart)

looped_sequence() {
  local dir="$work/looped"
  rm -rf "$dir" && mkdir -p "$dir"
  : > "$dir/segments.txt"
  local i=0
  for photo in "${photos[@]}"; do
    ffmpeg -y -loop 1 -t 3 -i "$photo" -vf "$filter" "${encode[@]}" "$dir/segment-$i.mp4" 2>/dev/null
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
    graph+="[$i:v]$filter,tpad=stop_mode=clone:stop=89[v$i];"
    labels+="[v$i]"
    i=$((i + 1))
  done
  graph+="${labels}concat=n=$i:v=1:a=0[out]"
  ffmpeg -y "${inputs[@]}" -filter_complex "$graph" -map "[out]" "${encode[@]}" "$work/one.mp4" 2>/dev/null
}

cli_run() {
  "$cli" slideshow --size 1080x1920 --durations 3,3,3,3,3,3,3,3,3,3 "${photos[@]}" >/dev/null 2>&1
}

cli_time=$(seconds cli_run)
looped_time=$(seconds looped_sequence)
one_time=$(seconds one_process)

python3 - "$cli_time" "$looped_time" "$one_time" <<'PY'
import sys
cli, looped, one = (float(x) for x in sys.argv[1:])
print(f"kavendum-cli {cli:.2f} s, per-frame sequence {looped:.2f} s, one process {one:.2f} s")
print(f"speed-up over the per-frame sequence (looped / cli): {looped / cli:.2f}x")
print(f"cost against the one-process reference (cli / one): {cli / one:.2f}x")
PY
