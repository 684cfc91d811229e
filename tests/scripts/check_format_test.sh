#!/usr/bin/env bash
# The format check in a scratch repository: a clone of main passes, a branch whose changed lines
# are formatted passes even beside old lines that are not, and a badly formatted changed line,
# committed or not, fails with its file named.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

repo=$work/repo
mkdir -p "$repo/scripts" "$repo/src"
cp "$project/scripts/check-format.sh" "$repo/scripts/"
cp "$project/.clang-format" "$repo/"
cd "$repo"
git init -q -b main
git config user.email test@example.invalid
git config user.name test
printf 'int old(int a)   { return a; }\n\nint kept(int b) { return b; }\n' > src/old.cpp
git add -A
git commit -qm base

failures=0
expect() {  # expect pass|fail DESCRIPTION [TEXT THE OUTPUT NAMES]
  local want=$1 what=$2 names=${3:-}
  local got=pass
  bash scripts/check-format.sh > "$work/out" 2>&1 || got=fail
  if [ "$got" != "$want" ]; then
    echo "$what: expected $want, got $got"; cat "$work/out"; failures=$((failures + 1))
  elif [ -n "$names" ] && ! grep -qF "$names" "$work/out"; then
    echo "$what: the output does not name $names"; cat "$work/out"; failures=$((failures + 1))
  fi
}

expect pass "a clean checkout of main"
git checkout -q -b work
sed -i 's/return b;/return b + 1;/' src/old.cpp
git commit -qam "formatted change beside an old unformatted line"
expect pass "a formatted change"
printf 'int added(int c){return c;}\n' > src/added.cpp
git add src/added.cpp
git commit -qm "unformatted new file"
expect fail "an unformatted committed line" "src/added.cpp"
git reset -q --hard HEAD~1
sed -i 's/return b + 1;/return   b + 1;/' src/old.cpp
expect fail "an unformatted uncommitted line" "src/old.cpp"

[ "$failures" -eq 0 ] && echo "format check test: ok"
exit "$failures"
