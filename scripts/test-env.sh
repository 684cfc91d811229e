#!/usr/bin/env bash
# Runs a command in a private desktop session, like a user's but disposable:
#  - HOME and XDG_RUNTIME_DIR are fresh temporary folders, so nothing touches the real user's data;
#  - a session bus with gnome-keyring unlocked (secure credential storage);
#  - PulseAudio with a pipe microphone "kav_pipe" fed through $KAV_TEST_MIC_FIFO;
#  - an X server (xvfb) with the Vulkan scene graph, since offscreen rendering drops effects and video.
# Exits with the command's status. Everything the session started (bus, keyring, sound server,
# X server) is stopped before it returns, also when a signal ends it.
# usage: scripts/test-env.sh COMMAND [ARGUMENTS...]
set -euo pipefail

root="$(mktemp -d)"
run="$root/run"
mkdir -p "$root/home" "$run"
chmod 700 "$run"
# The X server's authority file names this session's server alone: xvfb-run cannot stop its
# server when a signal ends it, so the clean-up finds the server by it.
xauthority="$run/Xauthority"
bus_pid=""

# Stops what the session started and waits for it, so that nothing writes into the session's
# folders once they are removed. The keyring daemon ends with its bus.
stop_session() {
  local pids=() pid stat
  [ -n "$bus_pid" ] && pids+=("$bus_pid")
  [ -s "$run/pulse/pid" ] && pids+=("$(cat "$run/pulse/pid")")
  # The bracket keeps pgrep's own command line from matching.
  mapfile -t -O "${#pids[@]}" pids < <(pgrep -f "[X]vfb .*-auth $xauthority" || true)
  if [ "${#pids[@]}" -gt 0 ]; then
    kill -TERM "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
      local running=()
      for pid in "${pids[@]}"; do
        # No pipe here: under pipefail a pipe's early reader can make a live process look gone.
        stat=$(ps -o stat= -p "$pid" 2>/dev/null) && [[ $stat != Z* ]] && running+=("$pid")
      done
      [ "${#running[@]}" -gt 0 ] || break
      pids=("${running[@]}")
      sleep 0.1
    done
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap stop_session EXIT

export HOME="$root/home" XDG_RUNTIME_DIR="$run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
unset DISPLAY

# Our own bus rather than dbus-run-session, so that its pid is known for the clean-up.
bus=$(dbus-daemon --session --fork --address="unix:path=$run/bus" --print-address=1 --print-pid=1 2>/dev/null) ||
  { echo "test-env: the session bus did not start" >&2; exit 1; }
bus_pid=$(sed -n 2p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
printf 'kavtest' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true

export KAV_TEST_MIC_FIFO="$run/kav.fifo"
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=stderr --log-level=error \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=kav_sink" \
  --load="module-pipe-source source_name=kav_pipe file=$KAV_TEST_MIC_FIFO format=s16le rate=48000 channels=1" \
  >/dev/null 2>&1 || echo "test-env: PulseAudio did not start; audio tests will say so" >&2

export QSG_RHI_BACKEND=vulkan
export QT_QUICK_CONTROLS_STYLE=Material
touch "$xauthority"
# A child, not exec: the clean-up above has to run after it. A TERM, INT or HUP meanwhile goes on
# to xvfb-run and its children (the command and the X server).
xvfb-run -a -f "$xauthority" -s "-screen 0 1920x1200x24" "$@" &
child=$!
trap 'pkill -TERM -P $child 2>/dev/null; kill -TERM $child 2>/dev/null' TERM INT HUP
status=0
wait "$child" || status=$?
# A trapped signal ends the wait early; the command's own end is what counts.
while kill -0 "$child" 2>/dev/null; do
  status=0
  wait "$child" || status=$?
done
exit "$status"
