#!/usr/bin/env bash
# Loads a fresh kavendum-server with mixed traffic (cheap requests, renders, hang-ups during
# renders, oversized and malformed requests, slowloris) for DURATION seconds, then prints
# requests/s, p99, renders/s and the server's memory before and after, and checks that no
# process of its renders is left.
# usage: scripts/soak-server.sh [DURATION_SECONDS=300] [BUILD_DIR=build]   (SOAK_SERVER=PROGRAM: soak another binary)
set -euo pipefail
cd "$(dirname "$0")/.."
duration="${1:-300}"
build="${2:-build}"
server="${SOAK_SERVER:-$build/bin/kavendum-server}"
[ -x "$server" ] || { echo "soak-server.sh: build $server first (bash scripts/build.sh dev)" >&2; exit 2; }

work=$(mktemp -d /tmp/kavendum-soak-XXXXXX)
# A server started as root becomes nobody, who must reach its data folder.
chmod 755 "$work"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$server" --listen 127.0.0.1:0 --data "$work/data" --jobs 2 --queue 4 --request-timeout 2 --idle-timeout 5 \
  --connections-per-address 256 >"$work/out" 2>"$work/log" &
pid=$!
for _ in $(seq 1 100); do
  grep -q 'listening on' "$work/out" 2>/dev/null && break
  sleep 0.1
done
url=$(sed -n 's/^listening on //p' "$work/out")
[ -n "$url" ] || { echo "soak-server.sh: the server did not start" >&2; cat "$work/log" >&2; exit 2; }

status=0
python3 scripts/soak_server.py --url "$url" --pid "$pid" --duration "$duration" --renders "$work/data/renders/" || status=$?
kill -TERM "$pid"
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: the server did not stop on SIGTERM"; status=1; fi
server_status=0
wait "$pid" 2>/dev/null || server_status=$?
if [ "$server_status" -ne 0 ]; then echo "FAIL: the server's exit status was $server_status"; tail -5 "$work/log"; status=1; fi
stray=0
for cmdline in /proc/[0-9]*/cmdline; do
  [ -r "$cmdline" ] || continue
  case "$(tr '\0' ' ' 2>/dev/null <"$cmdline")" in *"--user-data-dir=$work/data/renders/"*) stray=$((stray + 1)) ;; esac
done
echo "stray processes after the stop: $stray"
[ "$stray" -eq 0 ] || status=1
echo "access log lines: $(grep -c 'Z ' "$work/log" || true)"
exit $status
