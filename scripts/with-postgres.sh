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
  [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ] && { bin="$candidate"; break; }
done
if [ -z "$bin" ] && command -v initdb >/dev/null && command -v pg_ctl >/dev/null; then
  bin="$(dirname "$(command -v initdb)")"
fi
if [ -z "$bin" ]; then
  echo "SKIPPED: the PostgreSQL server programs (initdb, pg_ctl) are not installed; scripts/setup.sh installs them" >&2
  exit 77
fi

root="$(mktemp -d)"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  owner="${KAV_POSTGRES_USER:-nobody}"
  chown "$owner" "$root"
  as_owner=(runuser -u "$owner" --)
else
  owner="$(id -un)"
fi

stop_server() {
  if [ -f "$root/data/postmaster.pid" ]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$root"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The owning user need not be able to read the caller's working folder.
cd "$root"
"${as_owner[@]}" "$bin/initdb" -D "$root/data" -U "$owner" --auth=trust -E UTF8 --locale=C >"$root/initdb.log" 2>&1 ||
  { cat "$root/initdb.log" >&2; exit 1; }
"${as_owner[@]}" "$bin/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 120 \
  -o "-c listen_addresses='' -c unix_socket_directories='$root' -c fsync=off" start >/dev/null ||
  { cat "$root/server.log" >&2; exit 1; }
cd - >/dev/null

export KAV_TEST_POSTGRES_URL="postgresql://$owner@localhost/postgres?host=$root"
status=0
"$@" || status=$?
exit "$status"
