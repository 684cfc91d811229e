#!/usr/bin/env bash
# Orchestration overhead of the engine: a 10-photo slideshow (3 s each, 1080x1920, soundtrack)
# through kavendum-cli against the identical ffmpeg command sequence from this script.
# Prints the median of the paired ratios cli / script (goal: at most 1.05).
# Usage: run.sh PATH/TO/kavendum-cli [REPEATS]
set -euo pipefail
source "$(dirname "$0")/../support/timing.sh"
cli="$1"
repeats="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/media"

for i in $(seq 0 9); do
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=1080x1920:rate=1" -frames:v 1 \
    -vf "hue=h=$((i * 36)),noise=alls=25:allf=t" -q:v 3 "$work/media/photo-$i.jpg"
done
ffmpeg -v error -y -f lavfi -i "sine=f=330:d=30" -c:a aac "$work/media/sound.m4a"
photos=("$work"/media/photo-*.jpg)
filter="scale=w=1080:h=1920:force_original_aspect_ratio=decrease,pad=1080:1920:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1"

script_run() {
  local dir="$work/script"
  rm -rf "$dir" && mkdir -p "$dir"
  : > "$dir/segments.txt"
  local i=0
  for photo in "${photos[@]}"; do
    ffmpeg -y -framerate 30 -i "$photo" -vf "$filter,tpad=stop_mode=clone:stop=89" -r 30 -an -c:v libx264 \
      -pix_fmt yuv420p -movflags +faststart "$dir/segment-$i.mp4" 2>/dev/null
    [ "$i" -gt 0 ] && printf '\n' >> "$dir/segments.txt"
    printf "file '%s'" "$dir/segment-$i.mp4" >> "$dir/segments.txt"
    i=$((i + 1))
  done
  ffmpeg -y -f concat -safe 0 -i "$dir/segments.txt" -c copy "$dir/timeline.mp4" 2>/dev/null
  ffmpeg -y -i "$dir/timeline.mp4" -stream_loop -1 -i "$work/media/sound.m4a" -t 30 -map 0:v:0 -map 1:a:0 \
    -c:v copy -c:a aac -shortest -movflags +faststart "$dir/out.mp4" 2>/dev/null
}

cli_run() {
  "$cli" slideshow --size 1080x1920 --durations 3,3,3,3,3,3,3,3,3,3 --audio "$work/media/sound.m4a" "${photos[@]}" \
    >/dev/null 2>&1
}

paired_rounds "$repeats" "script" script_run "cli" cli_run
