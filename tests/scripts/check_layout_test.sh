#!/usr/bin/env bash
# The layout check over a copy of the sources: the tree as it is passes, and each kind of upward
# or sideways include planted in it fails with the include named.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp "$project/scripts/check-layout.sh" "$work/tree/scripts/"
  cp -r "$project/src" "$work/tree/src"
}

failures=0
fresh_copy
if ! bash "$work/tree/scripts/check-layout.sh" > "$work/out" 2>&1; then
  echo "the tree as it is fails the check:"; cat "$work/out"; failures=$((failures + 1))
fi

# "including file|included file|the problem the check names"
cases=(
  "features/speed/speed_state.cpp|app/composition_root.h|upward include"
  "features/speed/speed_state.cpp|features/silence/silence_state.h|include between features"
  "shared/video_tools/video_tool_support.cpp|features/library/gallery_controller.h|upward include"
  "shared/media/editor_format.cpp|app/composition_root.h|upward include"
  "core/jobs/background_job_toasts.cpp|shared/media/editor_format.h|upward include"
  "core/navigation/router.cpp|video_engine/engine_error.h|upward include"
  "video_engine/engine_error.cpp|shared/media/editor_format.h|upward include"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r from to problem <<< "$entry"
  fresh_copy
  echo "#include \"$to\"" >> "$work/tree/src/$from"
  if bash "$work/tree/scripts/check-layout.sh" > "$work/out" 2>&1; then
    echo "passed with src/$from including $to"; failures=$((failures + 1))
  elif ! grep -qF "$problem: src/$from includes $to" "$work/out"; then
    echo "src/$from including $to was not named as \"$problem\":"; cat "$work/out"; failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "layout check test: ok (${#cases[@]} planted includes refused)"
exit "$failures"
