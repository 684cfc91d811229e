#!/usr/bin/env bash
# Silence removal and speed change on generated speech: ten minutes of espeak-ng sentences with
# pauses of 0.3 to 3 s under a 1280x720 picture (made here), through kavendum-cli, against the
# simplest single ffmpeg command that gives the same output:
#   silence: `trim`/`atrim` of the same kept ranges (from the cli's --dry-run) and `concat`, one pass;
#   speed:   2x of the first 60 s with `setpts=PTS/2,fps=30` and `atempo=2.0`, one pass;
#   analysis: the cli's --dry-run (its silencedetect run and the ranges) against silencedetect alone.
# Each round runs every pair with alternating order; the figures are medians of per-round ratios.
# Aims: silence at most 1.1x, speed at most 1.2x.
# Usage: run.sh PATH/TO/kavendum-cli [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../support/timing.sh"
cli="$1"
rounds="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/media"
media="$work/media"

# Ten minutes of sentences and pauses.
sentences=("Welcome back to the lecture on signal processing."
  "Today we look at how sound is sampled and stored."
  "A sample is one measurement of the pressure of the air."
  "Take forty eight thousand of them every second."
  "Now the question is how loud a pause really is."
  "Most rooms are never fully silent."
  "So we pick a threshold below the speaking voice."
  "Anything quieter than that for long enough is a pause.")
for i in "${!sentences[@]}"; do espeak-ng -s 150 -w "$media/s$i.wav" "${sentences[$i]}"; done
python3 - "$media" "${#sentences[@]}" <<'PY'
import random, subprocess, sys, wave
media, count = sys.argv[1], int(sys.argv[2])
random.seed(7)
parts, total = [], 0.0
while total < 600.0:
    i = random.randrange(count)
    with wave.open(f"{media}/s{i}.wav") as w:
        total += w.getnframes() / w.getframerate()
    parts.append(f"{media}/s{i}.wav")
    pause = round(random.uniform(0.3, 3.0), 2)
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", f"{media}/p{len(parts)}.wav", "trim", "0", str(pause)], check=True)
    parts.append(f"{media}/p{len(parts)}.wav")
    total += pause
subprocess.run(["sox", *parts, f"{media}/speech-long.wav"], check=True)
subprocess.run(["sox", f"{media}/speech-long.wav", f"{media}/speech.wav", "trim", "0", "600"], check=True)
PY
ffmpeg -v error -y -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=600" -i "$media/speech.wav" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$media/lecture.mp4"
ffmpeg -v error -y -i "$media/lecture.mp4" -t 60 -c copy "$media/clip.mp4"
video="$media/lecture.mp4"
clip="$media/clip.mp4"

# The kept ranges, as the cli finds them.
"$cli" silence --dry-run "$video" > "$work/plan.txt"
# The hand-written cut of the same ranges: trim/atrim per range and one concat, in a filter
# script (a select expression of 100+ ranges is more than ffmpeg's expression reader takes).
head -n 1 "$work/plan.txt" | python3 -c '
import json, sys
kept = json.load(sys.stdin)["kept"]
n = len(kept)
parts = ["[0:v]split=%d%s" % (n, "".join(f"[vs{i}]" for i in range(n))),
         "[0:a]asplit=%d%s" % (n, "".join(f"[as{i}]" for i in range(n)))]
for i, (a, b) in enumerate(kept):
    parts.append(f"[vs{i}]trim=start={a}:end={b},setpts=PTS-STARTPTS[v{i}]")
    parts.append(f"[as{i}]atrim=start={a}:end={b},asetpts=PTS-STARTPTS[a{i}]")
parts.append("".join(f"[v{i}][a{i}]" for i in range(n)) + f"concat=n={n}:v=1:a=1[v][a]")
print(";".join(parts))' > "$work/cut.txt"
echo "$(tail -n 1 "$work/plan.txt"); $(head -n 1 "$work/plan.txt" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["kept"]))') kept ranges"

encode=(-c:v libx264 -pix_fmt yuv420p -c:a aac -movflags +faststart)
silence_cli() { "$cli" silence --size 1280x720 "$video" >/dev/null 2>&1; }
silence_hand() {
  ffmpeg -v error -y -i "$video" -filter_complex_script "$work/cut.txt" -map "[v]" -map "[a]" "${encode[@]}" \
    "$work/hand-silence.mp4"
}
speed_cli() { "$cli" speed --speed 2 --size 1280x720 "$clip" >/dev/null 2>&1; }
speed_hand() {
  ffmpeg -v error -y -i "$clip" -filter_complex "[0:v]setpts=PTS/2,fps=30[v];[0:a]atempo=2.0[a]" \
    -map "[v]" -map "[a]" "${encode[@]}" "$work/hand-speed.mp4"
}
analysis_cli() { "$cli" silence --dry-run "$video" >/dev/null; }
analysis_alone() { ffmpeg -nostats -i "$video" -vn -af silencedetect=noise=-25.0dB:d=0.40 -f null - 2>/dev/null; }

echo "silence removal, 10 min 1280x720 speech:"
paired_rounds "$rounds" "one ffmpeg command" silence_hand "kavendum-cli" silence_cli | sed 's/^/  /'
echo "speed 2x, 60 s 1280x720:"
paired_rounds "$rounds" "one ffmpeg command" speed_hand "kavendum-cli" speed_cli | sed 's/^/  /'
echo "analysis (dry run), 10 min:"
paired_rounds "$rounds" "silencedetect alone" analysis_alone "kavendum-cli --dry-run" analysis_cli | sed 's/^/  /'
