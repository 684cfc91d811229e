#!/usr/bin/env bash
# Runs a command with a PostgreSQL server of its own: a fresh cluster in a temporary folder,
# reachable only through a Unix socket there (no TCP port, so runs never collide), owned by an
# unprivileged user when started as root. The command finds it in $KAV_TEST_POSTGRES_URL.
# The server is stopped and the folder removed on every exit. Exits 77 (skipped) when the
# PostgreSQL server programs are not installed.
# usage: scripts/with-postgres.sh COMMAND [ARGUMENTS...]
set -euo pipefail

bin=""
for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$candidate/initdb" ] && [ -x "$candidate/postgres" ] && { bin="$candidate"; break; }
done
if [ -z "$bin" ] && command -v initdb >/dev/null && command -v postgres >/dev/null; then
  bin="$(dirname "$(command -v initdb)")"
fi
if [ -z "$bin" ]; then
  echo "SKIPPED: the PostgreSQL server programs (initdb, postgres) are not installed; scripts/setup.sh installs them" >&2
  exit 77
fi

root="$(mktemp -d)"
# The server dies with this script, even when the script is killed outright: its parent is this
# shell, and it is told to take SIGKILL when that parent goes.
as_owner=(setpriv --pdeathsig KILL)
if [ "$(id -u)" -eq 0 ]; then
  owner="${KAV_POSTGRES_USER:-nobody}"
  chown "$owner" "$root"
  as_owner+=(--reuid "$owner" --regid "$(id -g "$owner")" --init-groups)
else
  owner="$(id -un)"
fi

server_pid=""
command_pid=""
stop_server() {
  set +e
  [ -n "$command_pid" ] && kill -TERM "$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
  # Immediate shutdown: the data is thrown away anyway.
  [ -n "$server_pid" ] && kill -QUIT "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$root"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The owning user need not be able to read the caller's working folder.
cd "$root"
"${as_owner[@]}" "$bin/initdb" -D "$root/data" -U "$owner" --auth=trust -E UTF8 --locale=C >"$root/initdb.log" 2>&1 ||
  { cat "$root/initdb.log" >&2; exit 1; }
# No TCP at all: the socket in the private folder is the only way in.
"${as_owner[@]}" "$bin/postgres" -D "$root/data" -c listen_addresses= -c unix_socket_directories="$root" \
  -c fsync=off -c full_page_writes=off >"$root/server.log" 2>&1 &
server_pid=$!
cd - >/dev/null
until "$bin/pg_isready" -q -h "$root" -d postgres -U "$owner"; do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "the PostgreSQL server did not start:" >&2
    cat "$root/server.log" >&2
    exit 1
  fi
  sleep 0.05
done

export KAV_TEST_POSTGRES_URL="postgresql://$owner@localhost/postgres?host=$root"
# In the background, so that a signal reaches the traps at once rather than after the command.
"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit "$status"
