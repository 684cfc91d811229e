#!/usr/bin/env bash
# Checks that the C++ lines changed since the merge base with main follow .clang-format; lines
# nobody touched are left as they are. Prints the reformatting it wants and exits 1 when a changed
# line differs from it. KAV_FORMAT_BASE names another base (a branch or a commit).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout, nothing to compare"
  exit 0
fi
if ! command -v git-clang-format >/dev/null || ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

base_ref=${KAV_FORMAT_BASE:-}
if [ -z "$base_ref" ]; then
  for candidate in main origin/main; do
    if git rev-parse --verify -q "$candidate^{commit}" >/dev/null; then base_ref=$candidate; break; fi
  done
fi
if [ -z "$base_ref" ]; then
  echo "check-format: no main branch to compare with"
  exit 0
fi
base=$(git merge-base HEAD "$base_ref")

# Committed and uncommitted changes since the base, C++ sources only. git clang-format exits 1
# when it would change something, above 1 when it cannot run.
status=0
diff=$(git clang-format --quiet --diff --extensions cpp,h "$base" -- src tools tests bench) || status=$?
if [ "$status" -gt 1 ]; then
  echo "check-format: git clang-format failed" >&2
  exit "$status"
fi
if [ -n "$diff" ]; then
  printf '%s\n' "$diff"
  echo "check-format: changed lines differ from .clang-format (fix with: git clang-format $base)" >&2
  exit 1
fi
echo "check-format: changed lines follow .clang-format"
