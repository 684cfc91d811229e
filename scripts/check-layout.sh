#!/usr/bin/env bash
# Checks that the source folders depend downwards, app > features > shared > engine > core: core
# and the engine include nothing above them, the shared modules no feature and not the app, a
# feature never another feature or the app, and no include cycle exists between areas. What two
# features share belongs in a shared module (or in core when it needs no engine). Prints each
# offending include and exits 1 on any.
set -euo pipefail
cd "$(dirname "$0")/.."

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

# Every quoted include, resolved to a file under src/: beside the including file, from src/, or
# (a bare name) through a linked library's include folder. Each include between two areas is
# printed as "from to file name".
grep -rH --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
  sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1 \2/' |
  awk -v files="$(find src -name '*.h' -o -name '*.cpp')" '
    function area(p,  a) {
      split(p, a, "/")
      if (a[2] == "core" || a[2] == "shared" || a[2] == "features") return a[2] "/" a[3]
      if (a[2] == "video_engine") return a[3] == "ffmpeg" ? "video_engine/ffmpeg" : "video_engine"
      return a[2]
    }
    BEGIN {
      n = split(files, list, "\n")
      for (i = 1; i <= n; i++) {
        exists[list[i]] = 1
        base = list[i]; sub(/.*\//, "", base)
        if (!(base in byName)) byName[base] = list[i]
      }
    }
    {
      file = $1; name = $2; dir = file; sub(/\/[^\/]*$/, "", dir)
      if ((dir "/" name) in exists) target = dir "/" name
      else if (("src/" name) in exists) target = "src/" name
      else if (name !~ /\// && name in byName) target = byName[name]
      else next
      from = area(file); to = area(target)
      if (from != to) print from, to, file, name
    }' > "$edges"

failures=0
while read -r from to file name; do
  problem=""
  case "$from>$to" in
    core/*\>video_engine* | core/*\>shared/* | core/*\>features/* | core/*\>app | \
    video_engine*\>shared/* | video_engine*\>features/* | video_engine*\>app | \
    shared/*\>features/* | shared/*\>app | features/*\>app)
      problem="upward include" ;;
    features/*\>features/*)
      problem="include between features" ;;
  esac
  if [ -n "$problem" ]; then
    echo "$problem: $file includes $name"
    failures=$((failures + 1))
  fi
done < "$edges"

# tsort names a loop on its standard error when the area graph has one.
cycle=$(cut -d' ' -f1,2 "$edges" | sort -u | tsort 2>&1 >/dev/null || true)
if [ -n "$cycle" ]; then
  echo "include cycle between areas:"
  echo "$cycle"
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "layout check: $failures problem(s)"
  exit 1
fi
echo "layout check: ok ($(cut -d' ' -f1,2 "$edges" | sort -u | wc -l) area dependencies)"
