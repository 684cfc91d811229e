#!/usr/bin/env bash
# Sets up, builds and starts Kavendum, with its backend (kavendum-server) on 127.0.0.1:8080 when
# nothing answers there yet; a backend that was already running is left alone. The local backend
# lets anyone on this machine create an account, so a new user can sign in from the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh dev

answers() { (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; }

server_pid=""
if ! answers; then
  build/bin/kavendum-server --listen 127.0.0.1:8080 --open-signup &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    answers && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: kavendum-server did not start" >&2; server_pid=""; break; }
    sleep 0.1
  done
fi

status=0
build/bin/kavendum "$@" || status=$?
exit $status
